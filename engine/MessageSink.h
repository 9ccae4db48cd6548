#pragma once
// How the engine reports a failure to the user: a modal message, then a failure result.
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class MessageIcon { None, Information, Warning, Critical };

// A text the window translates whole: its English template, marked with ZELVANE_TR_NOOP in the
// "Engine" context, and what its %1, %2... stand for, each a text of the same kind. A verbatim text is
// not translated (a file name, SQLite's or the system's text, or the glue between translated lines);
// its own %N are still filled in.
struct MessageText {
    std::string textTemplate;
    std::vector<MessageText> arguments = {};
    bool verbatim = false;
};
inline MessageText verbatimText(std::string text) {
    return MessageText{std::move(text), {}, true};
}
// The English text: each %1 to %99 that has an argument replaced by it, in one pass.
std::string englishText(const MessageText& text);
// `text` with each %1 to %99 replaced by its argument, in one pass, so an argument that holds "%2"
// stays as it is. A number without an argument is left as written.
std::string withArguments(const std::string& text, const std::vector<std::string>& arguments);

// `title` and `text` are the English texts, final. The window shows them translated: the title and a
// text without a template as they are, a text with one through its template (marked with
// ZELVANE_TR_NOOP in the "Engine" context), with %1, %2... replaced by `arguments`.
struct Message {
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    std::string textTemplate = {};
    std::vector<std::string> arguments = {};
    // When set, the text as the window shows it, in place of textTemplate and arguments.
    std::optional<MessageText> body = {};
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void show(const Message& message) = 0;
};
