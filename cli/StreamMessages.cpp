#include "cli/StreamMessages.h"

#include "cli/CommandLineOptions.h"
#include "engine/QuotedText.h"

void StreamMessages::show(const Message& message) {
    std::string text = message.text;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    // A message can hold text from outside, such as SQLite's report on a damaged schema.
    const EscapeRules rules{.keepLineBreaks = true, .maxCharacters = 0};
    err_ << kCommandName << ": " << escapedText(message.title, rules) << ": " << escapedText(text, rules)
         << '\n';
}
