#include "cli/StreamMessages.h"

#include "cli/CommandLineOptions.h"
#include "engine/QuotedText.h"

namespace {
const EscapeRules kLines{.keepLineBreaks = true, .maxCharacters = 0};

// The message's own text: its line breaks kept, as LF.
std::string escapedLines(std::string_view part) {
    std::string text(part);
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    return escapedText(text, kLines);
}
} // namespace

void StreamMessages::show(const Message& message) {
    // A message can hold text from outside, such as SQLite's report on a damaged schema, and the
    // names of the user's files, which are escaped whole.
    std::string shown;
    std::string_view rest = message.text;
    while (!rest.empty()) {
        std::size_t at = std::string_view::npos;
        std::size_t length = 0;
        for (const std::string& name : namedFiles_) {
            const std::size_t found = name.empty() ? std::string_view::npos : rest.find(name);
            if (found < at || (found == at && found != std::string_view::npos && name.size() > length)) {
                at = found;
                length = name.size();
            }
        }
        shown += escapedLines(rest.substr(0, at));
        if (at == std::string_view::npos) {
            break;
        }
        shown += escapedText(rest.substr(at, length));
        rest.remove_prefix(at + length);
    }
    err_ << kCommandName << ": " << escapedText(message.title, kLines) << ": " << shown << '\n';
}
