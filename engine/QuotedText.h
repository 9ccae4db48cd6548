#pragma once
// Text from outside the program (a flag's value, a file name, an error text out of a database) made
// safe to show on a terminal. Bytes a terminal would act on, and bytes that are not UTF-8, are shown
// as escapes, so a message can neither move the cursor, change colours or reorder its own line, nor
// hide which bytes were given.
#include <cstddef>
#include <string>
#include <string_view>

struct EscapeRules {
    // Line feeds stay line breaks rather than becoming \n: for a message of several lines.
    bool keepLineBreaks = false;
    // The most characters shown; a longer text is cut after that many and "…" added. 0: never cut.
    std::size_t maxCharacters = 0;
};

// The text with each whole, printable UTF-8 character kept as it is and everything else escaped:
// \n, \r and \t for those, \xNN for every other control byte (C0, DEL and the C1 controls), for the
// bytes of the characters that reorder text on a line (bidirectional marks, embeddings and
// isolates) or break it (line and paragraph separators), and for every byte that is not part of a
// valid UTF-8 character. A backslash is shown as \\, so every backslash shown starts an escape. A
// cut falls between characters, never inside one or inside an escape.
std::string escapedText(std::string_view text, const EscapeRules& rules = {});

// The most characters of a value that quotedText() shows.
inline constexpr std::size_t kQuotedCharacters = 40;

// An outside value for a one-line message: in double quotes, escaped as above with \" for a double
// quote, and cut after kQuotedCharacters characters. For example "ab\x01c" or "\xF0ABLE".
std::string quotedText(std::string_view value);

// The first character of the text: a whole valid UTF-8 character, or else its first byte alone.
// Empty for an empty text.
std::string_view leadingCharacter(std::string_view text);
