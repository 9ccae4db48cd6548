#pragma once
// The engine's messages, which the window shows in a box, as lines on a stream.
#include "engine/MessageSink.h"

#include <ostream>
#include <string>
#include <vector>

class StreamMessages final : public MessageSink {
public:
    // `namedFiles` are the file names the user gave, which messages repeat: a line break in one is
    // shown as \n, so a name cannot add a line of its own to a message.
    explicit StreamMessages(std::ostream& err, std::vector<std::string> namedFiles = {})
        : err_(err), namedFiles_(std::move(namedFiles)) {}
    // "zelvane-cli: <title>: <text>", with the text's CR LF line breaks as LF, and its control
    // bytes and bytes that are not UTF-8 escaped (escapedText()), the line breaks excepted.
    void show(const Message& message) override;

private:
    std::ostream& err_;
    std::vector<std::string> namedFiles_;
};
