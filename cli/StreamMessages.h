#pragma once
// The engine's messages, which the window shows in a box, as lines on a stream.
#include "engine/MessageSink.h"

#include <ostream>

class StreamMessages final : public MessageSink {
public:
    explicit StreamMessages(std::ostream& err) : err_(err) {}
    // "zelvane-cli: <title>: <text>", with the text's CR LF line breaks as LF, and its control
    // bytes and bytes that are not UTF-8 escaped (escapedText()), the line breaks excepted.
    void show(const Message& message) override;

private:
    std::ostream& err_;
};
