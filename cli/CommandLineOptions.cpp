#include "cli/CommandLineOptions.h"

#include "cli/ExitCodes.h"
#include "engine/CharacterSets.h"
#include "engine/QuotedText.h"
#include "engine/generator/CharacterDraws.h"
#include "engine/rules/PasswordRulesText.h"

#include "BuildInfo.h"
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <type_traits>
#include <utility>

namespace {
// What --no-lookalikes adds to the omit list: a letter goes in both cases, so these stand for
// I l 1 | O o 0, and i and L with them.
constexpr std::string_view kLookalikes = "ilo01|";

// The three kinds of non-letter, by the name that --group takes and that names the password flag
// converting letters to it (--numeric, --special, --mixed), with that flag's help.
struct NamedOption {
    std::string_view name;
    SpecialOption option;
    std::string_view conversionHelp;
};
constexpr std::array<NamedOption, 3> kGroups = {
    NamedOption{"numeric", SpecialOption::NumericMix,
                "Turn K letters of each password into digits (K below L; never the first letter)"},
    NamedOption{"special", SpecialOption::SpecialCharMix, "Turn K letters into special characters"},
    NamedOption{"mixed", SpecialOption::NumericAndSpecial,
                "Turn K letters into digits or special characters"}};

const char* const kDescription =
    "Makes random passwords or passphrases, as the Zelvane window does, and writes them to standard output.";
const char* const kFooter =
    "Output is plain ASCII, one password or passphrase per line, each line ending in LF (\\n). With "
    "--columns it is the window's layout instead, every line ending in CR LF; with --json one JSON document "
    "of the results, their settings and their strength.\n"
    "Exit status: 0 on success; 1 when the random source or the word database cannot be read or the output "
    "cannot be written; 2 for a flag or value that is not allowed, even beside --help; 141 (SIGPIPE, nothing "
    "said) when the reader of the output goes away first.";

// The help fits a terminal of the traditional width.
constexpr std::size_t kHelpWidth = 80;
// Where the flags' descriptions start.
constexpr std::size_t kFlagColumn = 24;

// Each line of the text broken at spaces into lines of at most `width` characters; a word longer
// than that stands on a line of its own.
std::string wrapped(std::string_view text, std::size_t width) {
    std::string result;
    for (std::size_t lineStart = 0;;) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        std::size_t column = 0;
        for (std::size_t start = lineStart; start < lineEnd;) {
            const std::size_t end = std::min(text.find(' ', start), lineEnd);
            const std::size_t size = end - start;
            if (column > 0 && column + 1 + size > width) {
                result += '\n';
                column = 0;
            } else if (column > 0) {
                result += ' ';
                ++column;
            }
            result += text.substr(start, size);
            column += size;
            start = end + 1;
        }
        if (lineEnd == text.size()) {
            return result;
        }
        result += '\n';
        lineStart = lineEnd + 1;
    }
}

// CLI11's layout with the descriptions wrapped to the help's width.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter() { column_width(kFlagColumn); }
    std::string make_option_desc(const CLI::Option* option) const override {
        return wrapped(option->get_description(), kHelpWidth - kFlagColumn);
    }
};

// Decimal digits only: no sign, no spaces, no other base; any number of leading zeros. A value too
// large for an int is read as the largest one, which every range refuses.
std::optional<int> wholeNumber(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigitChar)) {
        return std::nullopt;
    }
    int value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
        return std::numeric_limits<int>::max();
    }
    return value;
}

std::string notAllowed(std::string_view value, std::string_view allowed) {
    return quotedText(value) + " is not allowed; use " + std::string(allowed);
}

std::string wholeNumbers(int low, int high) {
    return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

template <int Low, int High> bool isNumberIn(std::string_view value) {
    const std::optional<int> number = wholeNumber(value);
    return number && *number >= Low && *number <= High;
}

template <int Low, int High> CLI::Validator numberIn() {
    return CLI::Validator(
        [](std::string& value) {
            return isNumberIn<Low, High>(value) ? std::string() : notAllowed(value, wholeNumbers(Low, High));
        },
        "");
}

constexpr bool isAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A separator is printable ASCII of at most kMostSeparatorCharacters, so the output stays one phrase a
// line; whether it may hold letters, or nothing, depends on the words it stands between (conflicts).
CLI::Validator separatorCheck() {
    return CLI::Validator(
        [](std::string& value) {
            if (value.size() > kMostSeparatorCharacters) {
                return quotedText(value) + " is not allowed: a separator holds at most " +
                       std::to_string(kMostSeparatorCharacters) + " characters";
            }
            for (std::string_view rest = value; !rest.empty();) {
                const std::string_view c = leadingCharacter(rest);
                const auto code = static_cast<unsigned char>(c[0]);
                if (c.size() == 1 && code >= ' ' && code <= '~') {
                    rest.remove_prefix(1);
                    continue;
                }
                return quotedText(c) +
                       " is not allowed: the output is printable ASCII, one passphrase a line; use "
                       "spaces, digits or special characters";
            }
            return std::string();
        },
        "");
}

// The separator's first letter, or "".
std::string_view firstLetter(std::string_view separator) {
    const auto letter = std::find_if(separator.begin(), separator.end(),
                                     [](char c) { return isAsciiLetter(static_cast<unsigned char>(c)); });
    return letter == separator.end() ? std::string_view() : std::string_view(&*letter, 1);
}

// "a, b or c".
template <typename Names> std::string listed(const Names& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += i == 0 ? "" : i + 1 < names.size() ? ", " : " or ";
        text += names[i];
    }
    return text;
}

// The case styles by name, the default marked when one is given.
std::string caseChoices(std::optional<CaseStyle> fallback = std::nullopt) {
    std::vector<std::string> names;
    for (const auto style : {CaseStyle::Lower, CaseStyle::Upper, CaseStyle::Proper, CaseStyle::Mixed}) {
        names.emplace_back(caseStyleName(style));
        if (style == fallback) {
            names.back() += " (default)";
        }
    }
    return listed(names);
}

std::string groupChoices(std::string_view prefix = "") {
    std::vector<std::string> names;
    for (const NamedOption& group : kGroups) {
        names.push_back(std::string(prefix) + std::string(group.name));
    }
    return listed(names);
}

// The word lengths the database's tables hold, or, with a word list, the lengths its table may keep.
struct LengthLimits {
    int low;
    int high;
};
constexpr LengthLimits kDatabaseLengths{kMinWordLength, kMaxWordLength};
constexpr LengthLimits kListLengths{kShortestListWord, kLongestListWord};

std::string wordLengthChoices(const LengthLimits& limits) {
    const std::string low = std::to_string(limits.low);
    const std::string high = std::to_string(limits.high);
    return "a length from " + low + " to " + high + ", or a range A-B with " + low + " <= A < B <= " + high;
}

// "L to H (default D)", as a help text says a number's range.
std::string rangeWithDefault(int low, int high, int fallback) {
    return std::to_string(low) + " to " + std::to_string(high) + " (default " + std::to_string(fallback) +
           ")";
}

// A value that `parse` reads; anything else is refused with the values allowed.
template <typename Parse> CLI::Validator choiceOf(Parse parse, std::string allowed) {
    return CLI::Validator(
        [parse, allowed = std::move(allowed)](std::string& value) {
            return parse(value) ? std::string() : notAllowed(value, allowed);
        },
        "");
}

std::optional<SpecialOption> parseGroup(std::string_view name) {
    for (const NamedOption& group : kGroups) {
        if (group.name == name) {
            return group.option;
        }
    }
    return std::nullopt;
}

struct WordLengths {
    int shortest = 0;
    int longest = 0; // 0 for a single length
};

std::optional<WordLengths> parseWordLengths(std::string_view text,
                                            const LengthLimits& limits = kDatabaseLengths) {
    const std::size_t dash = text.find('-');
    const std::optional<int> low = wholeNumber(text.substr(0, dash));
    if (!low || *low < limits.low || *low > limits.high) {
        return std::nullopt;
    }
    if (dash == std::string_view::npos) {
        return WordLengths{*low, 0};
    }
    const std::optional<int> high = wholeNumber(text.substr(dash + 1));
    if (!high || *high <= *low || *high > limits.high) {
        return std::nullopt;
    }
    return WordLengths{*low, *high};
}

std::optional<WordLengths> parseListWordLengths(std::string_view text) {
    return parseWordLengths(text, kListLengths);
}

// The special characters of the list, each once, in order; a character that is not one of them is
// refused rather than dropped, so a mistyped list does not pass unnoticed. The message shows the
// whole character, not the first byte of it.
std::string omitProblem(std::string_view value) {
    for (std::string_view rest = value; !rest.empty();) {
        const std::string_view c = leadingCharacter(rest);
        if (c.size() != 1 || !isSpecialChar(static_cast<unsigned char>(c[0]))) {
            return quotedText(c) + " cannot be omitted; use only the special characters " +
                   std::string(kSpecialCharacters);
        }
        rest.remove_prefix(c.size());
    }
    return {};
}

bool isOmitList(std::string_view value) {
    return omitProblem(value).empty();
}

CLI::Validator omitList() {
    return CLI::Validator([](std::string& value) { return omitProblem(value); }, "");
}

// What CLI11 holds for a flag given without a value. Any other value (--columns=yes, --passphrase=0),
// which CLI11 would read as true or false, is refused, as GNU tools refuse a value for a flag; only
// "=true" cannot be told from the flag alone.
constexpr std::string_view kFlagGiven = "true";

CLI::Validator noValue() {
    return CLI::Validator(
        [](std::string& value) {
            return value == kFlagGiven ? std::string() : notAllowed(value, "the flag alone, without a value");
        },
        "");
}

std::string uniqueCharacters(std::string_view text) {
    std::string unique;
    for (const char c : text) {
        if (unique.find(c) == std::string::npos) {
            unique += c;
        }
    }
    return unique;
}

// A flag that takes a value, bound to CLI11 once: the text as typed, or its default until then. Each
// value is checked, alone or with the others, before it becomes a setting.
class ValueFlag {
public:
    ValueFlag(CLI::App& app, const std::string& names, std::string initial, const std::string& help,
              const std::string& typeName, std::optional<CLI::Validator> check = std::nullopt)
        : value(std::move(initial)), option(app.add_option(names, value, help)->type_name(typeName)) {
        if (check) {
            option->check(std::move(*check));
        }
    }
    // CLI11 writes to `value` through its address.
    ValueFlag(const ValueFlag&) = delete;
    ValueFlag& operator=(const ValueFlag&) = delete;

    bool given() const { return option->count() > 0; }
    std::string name() const { return option->get_name(); }

    std::string value;
    CLI::Option* option;
};

// A flag without a value.
class SwitchFlag {
public:
    SwitchFlag(CLI::App& app, const std::string& names, const std::string& help)
        : option(app.add_flag(names, on, help)->check(noValue())) {}
    SwitchFlag(const SwitchFlag&) = delete;
    SwitchFlag& operator=(const SwitchFlag&) = delete;

    bool given() const { return option->count() > 0; }
    std::string name() const { return option->get_name(); }

    bool on = false;
    CLI::Option* option;
};

// Every flag, each bound once, in the order the help lists them; the values start from `defaults`,
// the window's.
class Flags {
public:
    // `listNamed`: whether --wordlist seems to be given, which widens the word lengths; conflicts()
    // holds them to the database's once it is known not to be.
    Flags(CLI::App& app, const Settings& defaults, bool listNamed)
        : app_(app), defaults_(defaults), listNamed_(listNamed) {}
    Flags(const Flags&) = delete;
    Flags& operator=(const Flags&) = delete;

private:
    CLI::App& app_;
    const Settings& defaults_;
    bool listNamed_;

    // K is checked once the length is known: it must be below it.
    ValueFlag conversion(std::size_t kind) {
        return ValueFlag(app_, "--" + std::string(kGroups[kind].name), "",
                         std::string(kGroups[kind].conversionHelp), "K");
    }

public:
    // CLI11's own help and version flags act as soon as they are read; these wait for the whole
    // command line, so its usage errors come first.
    SwitchFlag help{app_, "-h,--help", "Print this help message and exit"};
    SwitchFlag version{app_, "--version", "Print the version and exit"};
    ValueFlag count{app_,
                    "-n,--count",
                    std::to_string(defaults_.quantity),
                    "How many passwords, " +
                        rangeWithDefault(kMinQuantity, kCommandLineLimits.maxQuantity, defaults_.quantity) +
                        "; with --passphrase, how many phrases",
                    "N",
                    numberIn<kMinQuantity, kCommandLineLimits.maxQuantity>()};
    ValueFlag length{app_,
                     "-l,--length",
                     std::to_string(defaults_.passwordLength),
                     "Password length, " + rangeWithDefault(kMinPasswordLength,
                                                            kCommandLineLimits.maxPasswordLength,
                                                            defaults_.passwordLength),
                     "L",
                     numberIn<kMinPasswordLength, kCommandLineLimits.maxPasswordLength>()};
    // Each of kGroups, as --numeric, --special and --mixed.
    std::array<ValueFlag, 3> conversions{conversion(0), conversion(1), conversion(2)};
    ValueFlag caseName{app_,
                       "--case",
                       std::string(caseStyleName(defaults_.caseStyle)),
                       "Letter case: " + caseChoices(defaults_.caseStyle),
                       "STYLE",
                       choiceOf(parseCaseStyle, caseChoices())};
    ValueFlag omit{app_,    "--omit",  "", "Special characters never to produce, for example '#$%'",
                   "CHARS", omitList()};
    ValueFlag rules{app_, "--rules", "",
                    "Make passwords that a site's password rules accept, written as sites publish them, for "
                    "example 'minlength: 8; required: digit; allowed: lower, upper': the rules choose the "
                    "case, the conversion and the omit list, and the strength given is a lower bound",
                    "TEXT"};
    SwitchFlag noLookalikes{app_, "--no-lookalikes",
                            "Leave out of passwords the characters easily misread for others: I l 1 | O o 0, "
                            "and i and L with them (a letter goes in both cases)"};
    SwitchFlag passphrase{app_, "-p,--passphrase", "Make passphrases instead of passwords"};
    ValueFlag words{app_,
                    "-w,--words",
                    std::to_string(defaults_.words),
                    "Words per phrase, " + rangeWithDefault(kMinWords, kMaxWords, defaults_.words),
                    "N",
                    numberIn<kMinWords, kMaxWords>()};
    ValueFlag wordLength{
        app_,
        "--word-length",
        std::to_string(defaults_.minWordLength),
        "Word length, " + rangeWithDefault(kMinWordLength, kMaxWordLength, defaults_.minWordLength) +
            ", or a range such as " + std::to_string(kMinWordLength) + "-" + std::to_string(kMaxWordLength) +
            "; with --wordlist, the words of the list to use, " + std::to_string(kShortestListWord) + " to " +
            std::to_string(kLongestListWord) + " letters (default: all)",
        "A|A-B",
        listNamed_ ? choiceOf(parseListWordLengths, wordLengthChoices(kListLengths))
                   : choiceOf([](std::string_view text) { return parseWordLengths(text); },
                              wordLengthChoices(kDatabaseLengths))};
    ValueFlag group{app_,   "--group",
                    "",     "A group of digits or special characters in place of one word: " + groupChoices(),
                    "KIND", choiceOf(parseGroup, groupChoices())};
    ValueFlag separator{
        app_,
        "-d,--separator",
        " ",
        "Join the words of each passphrase with TEXT instead of one space: printable ASCII "
        "(at most " +
            std::to_string(kMostSeparatorCharacters) +
            "); beside words of a range of lengths, spaces, digits or special characters only",
        "TEXT",
        separatorCheck()};
    ValueFlag database{app_, "--database", "",
                       "The word database for passphrases (default: Vocabrix.mdb beside the program, or in "
                       "../share/zelvane from it)",
                       "PATH"};
    ValueFlag wordList{app_, "--wordlist", "",
                       "Take the words from FILE instead of the word database: a text file of one word a "
                       "line, or a diceware list, whose words of 1 to 32 letters make one table; the lines "
                       "it cannot use are counted on standard error",
                       "FILE"};
    SwitchFlag columns{app_, "--columns",
                       "The window's column layout, with CR LF line ends; only within the window's limits, "
                       "a count up to " +
                           std::to_string(kWindowLimits.maxQuantity) + " and a length up to " +
                           std::to_string(kWindowLimits.maxPasswordLength)};
    ValueFlag threads{app_,
                      "--threads",
                      "",
                      "Make many passphrases on N threads, 1 to " + std::to_string(kMaxThreads) +
                          " (default: one a processor); the output is the same, and 1 makes them one after "
                          "another",
                      "N",
                      numberIn<1, kMaxThreads>()};
    SwitchFlag strength{
        app_, "--strength",
        "Print the strength of one result (entropy and min-entropy in bits) on standard error"};
    SwitchFlag json{app_, "--json",
                    "Write one JSON document instead: the results, their settings and their strength (with "
                    "--strength, nothing more on standard error)"};
};

// The flags as the common form reads them, without CLI11 (parseCommonForm): the same members as
// Flags, each with its value (or its default) and whether it was given.
struct PlainValue {
    std::string_view longName;
    std::string value;
    // The value's own check, as its ValueFlag has it; none for a value checked with the others.
    bool (*accepts)(std::string_view) = nullptr;
    bool isGiven = false;

    bool given() const { return isGiven; }
    std::string name() const { return std::string(longName); }
};

struct PlainSwitch {
    std::string_view longName;
    bool on = false;

    bool given() const { return on; }
    std::string name() const { return std::string(longName); }
};

bool isCaseStyle(std::string_view value) {
    return parseCaseStyle(value).has_value();
}
bool isWordLengths(std::string_view value) {
    return parseWordLengths(value).has_value();
}
bool isGroup(std::string_view value) {
    return parseGroup(value).has_value();
}

// The defaults are the window's, as Flags has them.
struct PlainFlags {
    explicit PlainFlags(const Settings& defaults)
        : count{"--count", std::to_string(defaults.quantity),
                isNumberIn<kMinQuantity, kCommandLineLimits.maxQuantity>},
          length{"--length", std::to_string(defaults.passwordLength),
                 isNumberIn<kMinPasswordLength, kCommandLineLimits.maxPasswordLength>},
          caseName{"--case", std::string(caseStyleName(defaults.caseStyle)), isCaseStyle},
          words{"--words", std::to_string(defaults.words), isNumberIn<kMinWords, kMaxWords>},
          wordLength{"--word-length", std::to_string(defaults.minWordLength), isWordLengths} {}

    PlainValue count;
    PlainValue length;
    std::array<PlainValue, 3> conversions{PlainValue{"--numeric", ""}, PlainValue{"--special", ""},
                                          PlainValue{"--mixed", ""}};
    PlainValue caseName;
    PlainValue omit{"--omit", "", isOmitList};
    PlainSwitch passphrase{"--passphrase"};
    PlainValue words;
    PlainValue wordLength;
    PlainValue group{"--group", "", isGroup};
    PlainValue separator{"--separator", " "};
    PlainValue database{"--database", ""};
    PlainValue wordList{"--wordlist", ""};
    PlainSwitch columns{"--columns"};
    PlainValue threads{"--threads", "", isNumberIn<1, kMaxThreads>};
    PlainSwitch strength{"--strength"};
    PlainSwitch json{"--json"};
    PlainSwitch noLookalikes{"--no-lookalikes"};
    // Never given here: a run to a site's rules is read by CLI11.
    PlainValue rules{"--rules", ""};
};

// The flags --rules leaves no room for: the rules choose what they would.
template <typename FlagSet> std::string rulesConflict(const FlagSet& f) {
    if (!f.rules.given()) {
        return {};
    }
    const std::string with = ": not allowed with " + f.rules.name();
    if (f.passphrase.given()) {
        return f.passphrase.name() + with + ", which makes passwords";
    }
    if (f.columns.given()) {
        return f.columns.name() + with + ", whose passwords are each made apart, not as the window's batch";
    }
    for (const auto& flag : f.conversions) {
        if (flag.given()) {
            return flag.name() + with + "; the rules choose which letters are converted, and to what";
        }
    }
    if (f.caseName.given()) {
        return f.caseName.name() + with + "; the rules choose the letter case";
    }
    if (f.omit.given()) {
        return f.omit.name() + with + "; the rules' allowed classes say which characters may appear";
    }
    if (f.noLookalikes.given()) {
        return f.noLookalikes.name() + with + "; the rules' allowed classes say which characters may appear";
    }
    return {};
}

// Whether two different phrases could print the same text once their words are joined with the
// separator. Words are the runs of letters and the group a run of other characters, as long as the
// longest word. Words of one length sit at fixed places, so any separator comes off again; a phrase
// that prints one word (one word, or one beside its group) has nothing to run together. Only beside
// words of several lengths can a letter, or nothing, move where one word ends and the next begins.
template <typename FlagSet> std::string separatorConflict(const FlagSet& f) {
    // A list without --word-length keeps words of every length.
    const bool everyListLength = f.wordList.given() && !f.wordLength.given();
    const WordLengths lengths =
        everyListLength
            ? WordLengths{kListLengths.low, kListLengths.high}
            : *parseWordLengths(f.wordLength.value, f.wordList.given() ? kListLengths : kDatabaseLengths);
    const int words = *wholeNumber(f.words.value);
    const bool group =
        !f.group.value.empty() &&
        nonLetterKind(*parseGroup(f.group.value), uniqueCharacters(f.omit.value)) != NonLetterKind::None;
    if (lengths.longest == 0 || words == 1 || (words == 2 && group)) {
        return {};
    }
    const std::string& separator = f.separator.value;
    const std::string_view letter = firstLetter(separator);
    if (!separator.empty() && letter.empty()) {
        return {};
    }
    std::string message = f.separator.name() + ": " + quotedText(letter) + " is not allowed with " +
                          (everyListLength ? std::string("--wordlist and no single --word-length")
                                           : "--word-length " + quotedText(f.wordLength.value)) +
                          ": ";
    message += separator.empty()
                   ? "words of different lengths run together let two different passphrases print the same "
                     "text; use a separator or a single word length"
                   : "a letter between words of different lengths lets two different passphrases print the "
                     "same text; use spaces, digits or special characters, or a single word length";
    return message;
}

// The rules between flags, which no single value shows; the first broken one, or "".
template <typename FlagSet> std::string conflicts(const FlagSet& f) {
    using Value = std::remove_cvref_t<decltype(f.count)>;
    if (std::string problem = rulesConflict(f); !problem.empty()) {
        return problem;
    }
    if (f.passphrase.on && f.noLookalikes.given()) {
        return f.noLookalikes.name() + ": not allowed with --passphrase, whose words are read whole";
    }
    if (!f.wordList.given() && !parseWordLengths(f.wordLength.value)) {
        return f.wordLength.name() + ": " +
               notAllowed(f.wordLength.value, wordLengthChoices(kDatabaseLengths));
    }
    if (f.passphrase.on) {
        for (const Value* flag : {&f.length, &f.conversions[0], &f.conversions[1], &f.conversions[2]}) {
            if (flag->given()) {
                return flag->name() +
                       ": not allowed with --passphrase; use --words, --word-length and --group";
            }
        }
    } else {
        for (const Value* flag :
             {&f.words, &f.wordLength, &f.group, &f.separator, &f.database, &f.wordList, &f.threads}) {
            if (flag->given()) {
                return flag->name() + ": allowed only with --passphrase";
            }
        }
    }
    if (f.wordList.given() && f.database.given()) {
        return f.wordList.name() + ": not allowed with --database; the words come from one of them";
    }
    if (f.separator.given() && f.columns.given()) {
        return f.separator.name() + ": not allowed with --columns, which keeps the window's layout";
    }
    if (f.columns.given()) {
        // The layout is the window's, and the window makes no more and no longer results.
        const int count = *wholeNumber(f.count.value);
        if (count > kWindowLimits.maxQuantity) {
            return f.columns.name() + ": not allowed with " + f.count.name() + " " + std::to_string(count) +
                   "; the window's layout holds at most " + std::to_string(kWindowLimits.maxQuantity) +
                   " results";
        }
        const int length = *wholeNumber(f.length.value);
        if (!f.passphrase.on && length > kWindowLimits.maxPasswordLength) {
            return f.columns.name() + ": not allowed with " + f.length.name() + " " + std::to_string(length) +
                   "; the window's layout holds passwords of at most " +
                   std::to_string(kWindowLimits.maxPasswordLength) + " characters";
        }
    }
    if (f.json.given() && f.columns.given()) {
        return f.json.name() + ": not allowed with --columns; the document lists each result apart";
    }
    if (std::string problem = separatorConflict(f); !problem.empty()) {
        return problem;
    }
    const Value* first = nullptr;
    for (const Value& flag : f.conversions) {
        if (!flag.given()) {
            continue;
        }
        if (first) {
            return flag.name() + ": not allowed with " + first->name() + "; use one of " + groupChoices("--");
        }
        first = &flag;
        const int length = *wholeNumber(f.length.value);
        const std::optional<int> k = wholeNumber(flag.value);
        if (!k || *k < 1 || *k >= length) {
            return flag.name() + ": " +
                   notAllowed(flag.value,
                              wholeNumbers(1, length - 1) + ", below the length " + std::to_string(length));
        }
    }
    return {};
}

template <typename FlagSet> Settings settingsOf(const FlagSet& f) {
    Settings s;
    s.product = f.passphrase.on ? Product::Passphrase : Product::Passwords;
    s.caseStyle = *parseCaseStyle(f.caseName.value);
    s.omit = uniqueCharacters(f.omit.value + (f.noLookalikes.on ? std::string(kLookalikes) : std::string()));
    s.quantity = *wholeNumber(f.count.value);
    s.passwordLength = *wholeNumber(f.length.value);
    for (std::size_t kind = 0; kind < kGroups.size(); ++kind) {
        if (const std::string& value = f.conversions[kind].value; !value.empty()) {
            s.passwordSpecial = kGroups[kind].option;
            s.lettersToConvert = *wholeNumber(value);
        }
    }
    s.words = *wholeNumber(f.words.value);
    // With a word list the lengths choose its words, and set only the group's length here, kept to
    // the database's: the longest of them, 3 to 8.
    const WordLengths lengths = *parseListWordLengths(f.wordLength.value);
    s.minWordLength = std::clamp(lengths.shortest, kMinWordLength, kMaxWordLength);
    s.maxWordLength = lengths.longest == 0 ? 0 : std::clamp(lengths.longest, kMinWordLength, kMaxWordLength);
    if (s.maxWordLength == s.minWordLength) {
        s.maxWordLength = 0;
    }
    if (!f.group.value.empty()) {
        s.phraseSpecial = *parseGroup(f.group.value);
    }
    return s;
}

// Reads --rules and plans the passwords that meet them into the request; what is wrong, or "".
template <typename FlagSet> std::string planRules(const FlagSet& f, CommandLineRequest& request) {
    std::string error;
    const std::optional<PasswordRules> rules = readPasswordRules(f.rules.value, &error);
    if (!rules) {
        return f.rules.name() + ": " + error;
    }
    const std::optional<LengthRange> range = rulesLengthRange(*rules, &error);
    if (!range) {
        return f.rules.name() + ": " + error;
    }
    int length = rulesDefaultLength(*range);
    if (f.length.given()) {
        length = *wholeNumber(f.length.value);
        if (length < range->shortest || length > range->longest) {
            return f.length.name() + ": " +
                   notAllowed(f.length.value,
                              "a length the rules allow, " + wholeNumbers(range->shortest, range->longest));
        }
    }
    const std::optional<RulesPlan> plan = planPasswords(*rules, length, &error);
    if (!plan) {
        return f.rules.name() + ": " + error;
    }
    const int count = request.settings.quantity;
    request.settings = plan->settings;
    request.settings.quantity = count;
    request.rules = RulesRequest{*rules, passwordRulesText(*rules), *plan};
    return {};
}

ParsedCommandLine usageError(std::string message) {
    ParsedCommandLine parsed;
    parsed.error = std::move(message);
    parsed.exitCode = kExitUsage;
    return parsed;
}

// What a flag of another generator asks for, said with this program's flags.
struct PeerFlag {
    std::string_view flag;
    std::string_view answer;
    // The answer names a flag a passphrase run refuses, so such a run gets none.
    bool passwordsOnly;
};
constexpr std::array<PeerFlag, 4> kPeerFlags = {
    PeerFlag{"-s",
             "every password here is drawn at random, as pwgen -s makes them, so leave it out; for "
             "special characters (keepassxc-cli -s) use --special K, for example --special 2",
             true},
    PeerFlag{"-y",
             "did you mean --special 1? pwgen -y asks for a special character; --special K turns K "
             "letters of each password into them",
             true},
    PeerFlag{"-B", "did you mean --no-lookalikes, as pwgen -B?", true},
    PeerFlag{"-1", "every result is on a line of its own already, as pwgen -1 prints them, so leave it out",
             false}};

// pwgen's operands: the length, then the count.
std::string pwgenForm(const std::vector<std::string>& extras) {
    if (extras.empty() || extras.size() > 2 ||
        !std::all_of(extras.begin(), extras.end(), [](const std::string& e) { return wholeNumber(e); })) {
        return {};
    }
    std::string typed = std::string(kCommandName) + " " + extras[0];
    std::string ours = "-l " + extras[0];
    if (extras.size() == 2) {
        typed += " " + extras[1];
        ours += " -n " + extras[1];
    }
    return "\"" + typed + "\" is pwgen's form; here it is \"" + ours + "\"";
}

// What one of the arguments may have meant, or "". pwgen's operands are a password's, so a passphrase
// run gets no answer for them, nor for a flag answered with one of the password flags.
std::string hintFor(const std::vector<std::string>& extras, bool passphrase) {
    if (std::string form = passphrase ? std::string() : pwgenForm(extras); !form.empty()) {
        return form;
    }
    for (const std::string& extra : extras) {
        for (const PeerFlag& peer : kPeerFlags) {
            if (extra == peer.flag && !(passphrase && peer.passwordsOnly)) {
                return std::string(peer.answer);
            }
        }
    }
    return {};
}

// The most arguments a message about unexpected ones names.
constexpr std::size_t kNamedExtras = 3;

// The arguments that are no flag and no flag's value, in the order given; "" when there are none.
// The first "--" is the mark that ends the flags, not an argument of its own.
std::string unexpected(std::vector<std::string> extras, bool passphrase) {
    if (const auto mark = std::find(extras.begin(), extras.end(), "--"); mark != extras.end()) {
        extras.erase(mark);
    }
    if (extras.empty()) {
        return {};
    }
    std::string message = "not expected: ";
    for (std::size_t i = 0; i < extras.size() && i < kNamedExtras; ++i) {
        message += (i == 0 ? "" : ", ") + quotedText(extras[i]);
    }
    if (extras.size() > kNamedExtras) {
        message += " and " + std::to_string(extras.size() - kNamedExtras) + " more";
    }
    if (const std::string hint = hintFor(extras, passphrase); !hint.empty()) {
        message += "; " + hint;
    }
    return message;
}

// The request the flags make, once their rules between them are checked.
template <typename FlagSet> ParsedCommandLine checkedRequest(const FlagSet& flags) {
    if (std::string problem = conflicts(flags); !problem.empty()) {
        return usageError(std::move(problem));
    }
    CommandLineRequest request;
    request.settings = settingsOf(flags);
    request.columns = flags.columns.on;
    request.strength = flags.strength.on;
    request.json = flags.json.on;
    request.separator = flags.separator.value;
    if (flags.database.given()) {
        request.database = flags.database.value;
    }
    if (flags.wordList.given()) {
        request.wordList = flags.wordList.value;
        if (flags.wordLength.given()) {
            const WordLengths lengths = *parseListWordLengths(flags.wordLength.value);
            request.wordListLengths = {lengths.shortest,
                                       lengths.longest == 0 ? lengths.shortest : lengths.longest};
        }
    }
    if (!flags.threads.value.empty()) {
        request.threads = static_cast<unsigned>(*wholeNumber(flags.threads.value));
    }
    if (flags.rules.given()) {
        if (std::string problem = planRules(flags, request); !problem.empty()) {
            return usageError(std::move(problem));
        }
    }
    // Every value has passed its own check; this one guards what the window itself would refuse.
    if (std::string problem = settingsProblem(request.settings, kCommandLineLimits); !problem.empty()) {
        return usageError(std::move(problem));
    }
    return ParsedCommandLine{std::move(request), {}, {}, kExitSuccess};
}

// The value flag of the common form that the argument names, or none.
PlainValue* commonValueFlag(PlainFlags& f, std::string_view arg) {
    for (auto [shortName, flag] :
         {std::pair{"-n", &f.count}, std::pair{"-l", &f.length}, std::pair{"-w", &f.words}}) {
        if (arg == shortName || arg == flag->longName) {
            return flag;
        }
    }
    for (PlainValue* flag : {&f.conversions[0], &f.conversions[1], &f.conversions[2], &f.caseName, &f.omit,
                             &f.wordLength, &f.group, &f.threads}) {
        if (arg == flag->longName) {
            return flag;
        }
    }
    return nullptr;
}

// The switch of the common form that the argument names, or none.
PlainSwitch* commonSwitch(PlainFlags& f, std::string_view arg) {
    if (arg == "-p") {
        return &f.passphrase;
    }
    for (PlainSwitch* flag : {&f.passphrase, &f.columns, &f.strength, &f.json}) {
        if (arg == flag->longName) {
            return flag;
        }
    }
    return nullptr;
}

// The command line read without CLI11, whose set-up of every flag costs more than the rest of a
// password run: only for the form most runs take, each flag at most once, apart from its value, and
// every value one its flag accepts. Anything else (help, a separator, a file, "--name=value", a value
// that starts with '-' or is refused, a flag given twice, an argument that is no flag) is none, and
// CLI11 reads it, and words what is wrong.
std::optional<ParsedCommandLine> parseCommonForm(const std::vector<std::string>& args) {
    const Settings defaults;
    PlainFlags flags(defaults);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (PlainSwitch* flag = commonSwitch(flags, args[i])) {
            if (flag->on) {
                return std::nullopt;
            }
            flag->on = true;
            continue;
        }
        PlainValue* flag = commonValueFlag(flags, args[i]);
        // A list widens the word lengths a value may name; CLI11's reader knows that.
        if (!flag || flag == &flags.wordList || flag->isGiven || i + 1 == args.size()) {
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (value.empty() || value.front() == '-' || (flag->accepts && !flag->accepts(value))) {
            return std::nullopt;
        }
        flag->value = value;
        flag->isGiven = true;
    }
    return checkedRequest(flags);
}
} // namespace

std::optional<std::string_view> conversionName(SpecialOption option) {
    for (const NamedOption& group : kGroups) {
        if (group.option == option) {
            return group.name;
        }
    }
    return std::nullopt;
}

// The whole command line is read and checked before anything is done: a usage error wins over
// --help and --version, and --help over --version.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    if (std::optional<ParsedCommandLine> parsed = parseCommonForm(args)) {
        return std::move(*parsed);
    }
    return parseEveryForm(args);
}

ParsedCommandLine parseEveryForm(const std::vector<std::string>& args) {
    CLI::App app(wrapped(kDescription, kHelpWidth) + "\n", kCommandName);
    app.footer(wrapped(kFooter, kHelpWidth));
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_help_flag();
    app.allow_extras();
    const Settings defaults;
    const bool listNamed = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return arg == "--wordlist" || arg.starts_with("--wordlist=");
    });
    const Flags flags(app, defaults, listNamed);

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ValidationError& error) {
        // The flag's name and this program's own message, which quotes the value.
        return usageError(error.what());
    } catch (const CLI::ParseError& error) {
        return usageError(escapedText(error.what()));
    }
    if (std::string problem = unexpected(app.remaining(), flags.passphrase.on); !problem.empty()) {
        return usageError(std::move(problem));
    }
    ParsedCommandLine parsed = checkedRequest(flags);
    if (!parsed.request) {
        return parsed;
    }
    if (flags.help.on) {
        return ParsedCommandLine{std::nullopt, app.help(), {}, kExitSuccess};
    }
    if (flags.version.on) {
        const std::string version = std::string(kCommandName) + " " + std::to_string(BuildInfo::kMajor) +
                                    "." + std::to_string(BuildInfo::kMinor) + "\n";
        return ParsedCommandLine{std::nullopt, version, {}, kExitSuccess};
    }
    return parsed;
}
