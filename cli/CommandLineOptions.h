#pragma once
// The command line's flags and what they ask for: parsing and checking only, nothing is made.
#include "engine/Settings.h"
#include "engine/rules/PasswordRules.h"
#include "engine/rules/RulesPlanner.h"
#include "engine/words/WordList.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kCommandName = "zelvane-cli";
// The most threads --threads asks for; more would only cost memory and start-up time.
inline constexpr int kMaxThreads = 256;
// The longest separator: a window's count of the longest phrases still fits one output buffer, so it
// is written whole or not at all (cli/ResultStream.h).
inline constexpr std::size_t kMostSeparatorCharacters = 32;

// --rules: a site's rules as read, their canonical text, and the settings that meet them.
struct RulesRequest {
    PasswordRules rules;
    std::string text;
    RulesPlan plan;
};

struct CommandLineRequest {
    Settings settings;
    // The window's layout with CR LF rather than one result a line with LF.
    bool columns = false;
    // The strength figure of the settings, on standard error; nothing more with json, which holds it.
    bool strength = false;
    // One JSON document of the results, the settings and their strength; never with columns.
    bool json = false;
    // What a passphrase's words are joined with in place of the engine's single space; never with
    // columns, whose layout is the window's.
    std::string separator = " ";
    // How many threads make passphrases; 0 for one a processor. The output is the same for any number.
    unsigned threads = 0;
    // The word database named on the command line; otherwise the program looks for its own.
    std::optional<std::string> database;
    // The word list named on the command line, read in place of the word database; never with database.
    std::optional<std::string> wordList;
    // Passwords that meet these rules, made with the plan's settings (which `settings` then holds,
    // with the count); never with passphrases, columns, a conversion, a case or an omit list.
    std::optional<RulesRequest> rules;
    // The word lengths of the list that its table keeps: --word-length's, or all.
    ListLengths wordListLengths;
};

// Either a run to make, or an answer to give at once: help or version text, or a usage error.
struct ParsedCommandLine {
    std::optional<CommandLineRequest> request;
    std::string output; // for standard output, complete with its line ends
    std::string error;  // one line for standard error, without the program name or line end
    int exitCode = 0;
};

// The name the flags give a kind of non-letter (--numeric or --group numeric, ...); none for
// AlphabeticOnly.
std::optional<std::string_view> conversionName(SpecialOption option);

// args are the arguments after the program name. The whole command line is checked first: a usage
// error wins over --help and --version, and --help over --version. A value that a message repeats
// is quoted with quotedText() (engine/QuotedText.h).
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
// The same, every form of the flags read by CLI11; parseCommandLine reads the common ones without it,
// which sets up every flag first.
ParsedCommandLine parseEveryForm(const std::vector<std::string>& args);
