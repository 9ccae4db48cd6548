#pragma once
// The --json document: the results, the settings that made them and their strength. It is written as
// the results are made: its opening, each result as a string of the array, then the rest.
#include "engine/Settings.h"
#include "engine/strength/EntropyMath.h"
#include "engine/words/WordList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct JsonStrength {
    Bits bits;
    // Both figures exact, or both lower bounds (strengthIsExact).
    bool exact = false;
};

// With --rules: the rules as read, in their canonical text, and how often the settings meet them.
struct JsonRules {
    std::string text;
    double acceptance = 0;  // at least
    std::int64_t tries = 0; // at most, for one password
};

// The document up to its first result.
inline constexpr std::string_view kJsonOpening = R"({"results":[)";

// What appendJsonString adds for the value.
std::size_t jsonStringSize(std::string_view value);
// The value as a JSON string. Results are printable ASCII, so only quotes and backslashes are escaped,
// as the JSON library escapes them.
void appendJsonString(std::string& text, std::string_view value);

// What a passphrase's words are joined with and where they come from: "database" or "wordlist", and
// the file's name.
struct JsonWords {
    std::string separator = " ";
    std::string source;
    std::string file;
    // The lengths a word list keeps in its one table; a database's are the settings'.
    std::optional<ListLengths> listLengths;
};

// The document after its last result: the end of the array, the settings and the strength, and a line
// end. It holds no result, so it is made with the JSON library.
std::string jsonClosing(const Settings& settings, const JsonWords& words, const JsonStrength& strength,
                        const JsonRules* rules = nullptr);
