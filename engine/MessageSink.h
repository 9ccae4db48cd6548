#pragma once
// How the engine reports a failure to the user: a modal message, then a failure result.
#include <string>
#include <vector>

enum class MessageIcon { None, Information, Warning, Critical };

// `title` and `text` are the English texts, final. The window shows them translated: the title and a
// text without a template as they are, a text with one through its template (marked with
// ZELVANE_TR_NOOP in the "Engine" context), with %1, %2... replaced by `arguments`.
struct Message {
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    std::string textTemplate = {};
    std::vector<std::string> arguments = {};
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void show(const Message& message) = 0;
};
