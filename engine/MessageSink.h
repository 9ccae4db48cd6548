#pragma once
// How the engine reports a failure to the user: a modal message, then a failure result.
#include <string>

enum class MessageIcon { None, Information, Warning, Critical };

struct Message {
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::None;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void show(const Message& message) = 0;
};
