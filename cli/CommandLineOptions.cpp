#include "cli/CommandLineOptions.h"

#include "cli/ExitCodes.h"
#include "engine/CharacterSets.h"
#include "engine/QuotedText.h"

#include "BuildInfo.h"
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

namespace {
struct NamedOption {
    std::string_view name;
    SpecialOption option;
};
constexpr std::array<NamedOption, 3> kGroups = {NamedOption{"numeric", SpecialOption::NumericMix},
                                                NamedOption{"special", SpecialOption::SpecialCharMix},
                                                NamedOption{"mixed", SpecialOption::NumericAndSpecial}};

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

CLI::Validator numberIn(int low, int high) {
    return CLI::Validator(
        [low, high](std::string& value) {
            const std::optional<int> number = wholeNumber(value);
            return number && *number >= low && *number <= high ? std::string()
                                                               : notAllowed(value, wholeNumbers(low, high));
        },
        "");
}

constexpr bool isAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A separator holds spaces, digits and special characters only. A letter could join two words into
// other words, so two different phrases would print the same text and the strength figure would
// claim too much; the output stays printable ASCII, one phrase a line. Digits and special characters
// are safe even beside a group of them: the words are the runs of letters, and a gap between two
// words that holds the group is longer than one that does not, so each text has one phrase.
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
                if (c.size() == 1 && code >= ' ' && code <= '~' && !isAsciiLetter(code)) {
                    rest.remove_prefix(1);
                    continue;
                }
                std::string why = quotedText(c) + " is not allowed: ";
                why += c.size() == 1 && isAsciiLetter(code)
                           ? "with a letter in it, two different passphrases could print the same text"
                           : "the output is printable ASCII, one passphrase a line";
                why += "; use spaces, digits or special characters";
                return why;
            }
            return std::string();
        },
        "");
}

constexpr std::string_view kCaseChoices = "lower, upper, proper or mixed";
constexpr std::string_view kGroupChoices = "numeric, special or mixed";
constexpr std::string_view kWordLengths = "a length from 3 to 8, or a range A-B with 3 <= A < B <= 8";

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

std::optional<WordLengths> parseWordLengths(std::string_view text) {
    const std::size_t dash = text.find('-');
    const std::optional<int> low = wholeNumber(text.substr(0, dash));
    if (!low || *low < kMinWordLength || *low > kMaxWordLength) {
        return std::nullopt;
    }
    if (dash == std::string_view::npos) {
        return WordLengths{*low, 0};
    }
    const std::optional<int> high = wholeNumber(text.substr(dash + 1));
    if (!high || *high <= *low || *high > kMaxWordLength) {
        return std::nullopt;
    }
    return WordLengths{*low, *high};
}

// The special characters of the list, each once, in order; a character that is not one of them is
// refused rather than dropped, so a mistyped list does not pass unnoticed. The message shows the
// whole character, not the first byte of it.
CLI::Validator omitList() {
    return CLI::Validator(
        [](std::string& value) {
            for (std::string_view rest = value; !rest.empty();) {
                const std::string_view c = leadingCharacter(rest);
                if (c.size() != 1 || !isSpecialChar(static_cast<unsigned char>(c[0]))) {
                    return quotedText(c) + " cannot be omitted; use only the special characters " +
                           std::string(kSpecialCharacters);
                }
                rest.remove_prefix(c.size());
            }
            return std::string();
        },
        "");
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

// The values as typed, starting from the window's defaults; each is checked, alone or with the
// others, before it becomes a setting.
struct FlagValues {
    explicit FlagValues(const Settings& defaults)
        : count(std::to_string(defaults.quantity)), length(std::to_string(defaults.passwordLength)),
          caseName(caseStyleName(defaults.caseStyle)), words(std::to_string(defaults.words)),
          wordLength(std::to_string(defaults.minWordLength)) {}

    std::string count;
    std::string length;
    std::string numeric, special, mixed;
    std::string caseName;
    std::string omit;
    bool passphrase = false;
    std::string words;
    std::string wordLength;
    std::string group;
    std::string separator = " ";
    bool columns = false;
    bool strength = false;
    bool json = false;
    std::string database;
    std::string wordList;
    std::string threads;
    bool help = false;
    bool version = false;
};

struct Flags {
    CLI::Option* count;
    CLI::Option* length;
    CLI::Option* numeric;
    CLI::Option* special;
    CLI::Option* mixed;
    CLI::Option* words;
    CLI::Option* wordLength;
    CLI::Option* group;
    CLI::Option* separator;
    CLI::Option* database;
    CLI::Option* wordList;
    CLI::Option* threads;
    CLI::Option* columns;
    CLI::Option* json;
};

Flags addFlags(CLI::App& app, FlagValues& v) {
    // CLI11's own help and version flags act as soon as they are read; these wait for the whole
    // command line, so its usage errors come first.
    app.add_flag("-h,--help", v.help, "Print this help message and exit")->check(noValue());
    app.add_flag("--version", v.version, "Print the version and exit")->check(noValue());
    Flags flags{};
    flags.count = app.add_option("-n,--count", v.count,
                                 "How many passwords, 1 to 1000000 (default 1); with --passphrase, how "
                                 "many phrases")
                      ->type_name("N")
                      ->check(numberIn(kMinQuantity, kCommandLineLimits.maxQuantity));
    flags.length = app.add_option("-l,--length", v.length, "Password length, 3 to 128 (default 8)")
                       ->type_name("L")
                       ->check(numberIn(kMinPasswordLength, kCommandLineLimits.maxPasswordLength));
    // K is checked once the length is known: it must be below it.
    const auto conversion = [&](const char* name, std::string& value, const char* help) {
        return app.add_option(name, value, help)->type_name("K");
    };
    flags.numeric =
        conversion("--numeric", v.numeric,
                   "Turn K letters of each password into digits (K below L; never the first letter)");
    flags.special = conversion("--special", v.special, "Turn K letters into special characters");
    flags.mixed = conversion("--mixed", v.mixed, "Turn K letters into digits or special characters");
    app.add_option("--case", v.caseName, "Letter case: lower (default), upper, proper or mixed")
        ->type_name("STYLE")
        ->check(CLI::Validator(
            [](std::string& value) {
                return parseCaseStyle(value) ? std::string() : notAllowed(value, kCaseChoices);
            },
            ""));
    app.add_option("--omit", v.omit, "Special characters never to produce, for example '#$%'")
        ->type_name("CHARS")
        ->check(omitList());
    app.add_flag("-p,--passphrase", v.passphrase, "Make passphrases instead of passwords")->check(noValue());
    flags.words = app.add_option("-w,--words", v.words, "Words per phrase, 1 to 14 (default 5)")
                      ->type_name("N")
                      ->check(numberIn(kMinWords, kMaxWords));
    flags.wordLength =
        app.add_option("--word-length", v.wordLength,
                       "Word length, 3 to 8 (default 5), or a range such as 3-8")
            ->type_name("A|A-B")
            ->check(CLI::Validator(
                [](std::string& value) {
                    return parseWordLengths(value) ? std::string() : notAllowed(value, kWordLengths);
                },
                ""));
    flags.group =
        app.add_option(
               "--group", v.group,
               "A group of digits or special characters in place of one word: numeric, special or mixed")
            ->type_name("KIND")
            ->check(CLI::Validator(
                [](std::string& value) {
                    return parseGroup(value) ? std::string() : notAllowed(value, kGroupChoices);
                },
                ""));
    flags.separator =
        app.add_option("-d,--separator", v.separator,
                       "Join the words of each passphrase with TEXT instead of one space: spaces, digits "
                       "or special characters (at most 32), or nothing with a single word length")
            ->type_name("TEXT")
            ->check(separatorCheck());
    flags.database = app.add_option("--database", v.database,
                                    "The word database for passphrases (default: Vocabrix.mdb beside the "
                                    "program, or in ../share/zelvane from it)")
                         ->type_name("PATH");
    flags.wordList = app.add_option("--wordlist", v.wordList,
                                    "Take the words from FILE instead of the word database: a text file of "
                                    "one word a line, or a diceware list; the lines it cannot use are "
                                    "counted on standard error")
                         ->type_name("FILE");
    flags.columns = app.add_flag("--columns", v.columns,
                                 "The window's column layout, with CR LF line ends; only within the "
                                 "window's limits, a count up to 1000 and a length up to 20")
                        ->check(noValue());
    flags.threads =
        app.add_option("--threads", v.threads,
                       "Make many passphrases on N threads, 1 to " + std::to_string(kMaxThreads) +
                           " (default: one a processor); the output is the same, and 1 makes them one after "
                           "another")
            ->type_name("N")
            ->check(numberIn(1, kMaxThreads));
    app.add_flag("--strength", v.strength,
                 "Print the strength of one result (entropy and min-entropy in bits) on standard error")
        ->check(noValue());
    flags.json =
        app.add_flag("--json", v.json,
                     "Write one JSON document instead: the results, their settings and their strength "
                     "(with --strength, nothing more on standard error)")
            ->check(noValue());
    return flags;
}

// The rules between flags, which no single value shows; the first broken one, or "".
std::string conflicts(const Flags& f, const FlagValues& v) {
    const auto given = [](const CLI::Option* option) { return option->count() > 0; };
    if (v.passphrase) {
        for (const CLI::Option* option : {f.length, f.numeric, f.special, f.mixed}) {
            if (given(option)) {
                return option->get_name() +
                       ": not allowed with --passphrase; use --words, --word-length and --group";
            }
        }
    } else {
        for (const CLI::Option* option :
             {f.words, f.wordLength, f.group, f.separator, f.database, f.wordList, f.threads}) {
            if (given(option)) {
                return option->get_name() + ": allowed only with --passphrase";
            }
        }
    }
    if (given(f.wordList) && given(f.database)) {
        return f.wordList->get_name() + ": not allowed with --database; the words come from one of them";
    }
    if (given(f.separator) && given(f.columns)) {
        return f.separator->get_name() + ": not allowed with --columns, which keeps the window's layout";
    }
    if (given(f.columns)) {
        // The layout is the window's, and the window makes no more and no longer results.
        const int count = *wholeNumber(v.count);
        if (count > kWindowLimits.maxQuantity) {
            return f.columns->get_name() + ": not allowed with " + f.count->get_name() + " " +
                   std::to_string(count) + "; the window's layout holds at most " +
                   std::to_string(kWindowLimits.maxQuantity) + " results";
        }
        const int length = *wholeNumber(v.length);
        if (!v.passphrase && length > kWindowLimits.maxPasswordLength) {
            return f.columns->get_name() + ": not allowed with " + f.length->get_name() + " " +
                   std::to_string(length) + "; the window's layout holds passwords of at most " +
                   std::to_string(kWindowLimits.maxPasswordLength) + " characters";
        }
    }
    if (given(f.json) && given(f.columns)) {
        return f.json->get_name() + ": not allowed with --columns; the document lists each result apart";
    }
    // Words of one length run together can be told apart again; words of several lengths cannot.
    if (v.separator.empty() && parseWordLengths(v.wordLength)->longest != 0) {
        std::string message = f.separator->get_name() + ": \"\" is not allowed with --word-length ";
        message += quotedText(v.wordLength);
        message += ": words of different lengths run together let two different passphrases print the "
                   "same text; use a separator or a single word length";
        return message;
    }
    const std::array<std::pair<const CLI::Option*, const std::string*>, 3> conversions = {
        std::pair{f.numeric, &v.numeric}, std::pair{f.special, &v.special}, std::pair{f.mixed, &v.mixed}};
    const CLI::Option* first = nullptr;
    for (const auto& [option, value] : conversions) {
        if (!given(option)) {
            continue;
        }
        if (first) {
            return option->get_name() + ": not allowed with " + first->get_name() +
                   "; use one of --numeric, --special or --mixed";
        }
        first = option;
        const int length = *wholeNumber(v.length);
        const std::optional<int> k = wholeNumber(*value);
        if (!k || *k < 1 || *k >= length) {
            return option->get_name() + ": " +
                   notAllowed(*value,
                              wholeNumbers(1, length - 1) + ", below the length " + std::to_string(length));
        }
    }
    return {};
}

Settings settingsOf(const FlagValues& v) {
    Settings s;
    s.product = v.passphrase ? Product::Passphrase : Product::Passwords;
    s.caseStyle = *parseCaseStyle(v.caseName);
    s.omit = uniqueCharacters(v.omit);
    s.quantity = *wholeNumber(v.count);
    s.passwordLength = *wholeNumber(v.length);
    const std::array<std::pair<const std::string*, SpecialOption>, 3> conversions = {
        std::pair{&v.numeric, SpecialOption::NumericMix},
        std::pair{&v.special, SpecialOption::SpecialCharMix},
        std::pair{&v.mixed, SpecialOption::NumericAndSpecial}};
    for (const auto& [value, option] : conversions) {
        if (!value->empty()) {
            s.passwordSpecial = option;
            s.lettersToConvert = *wholeNumber(*value);
        }
    }
    s.words = *wholeNumber(v.words);
    const WordLengths lengths = *parseWordLengths(v.wordLength);
    s.minWordLength = lengths.shortest;
    s.maxWordLength = lengths.longest;
    if (!v.group.empty()) {
        s.phraseSpecial = *parseGroup(v.group);
    }
    return s;
}

ParsedCommandLine usageError(std::string message) {
    ParsedCommandLine parsed;
    parsed.error = std::move(message);
    parsed.exitCode = kExitUsage;
    return parsed;
}

// The most arguments a message about unexpected ones names.
constexpr std::size_t kNamedExtras = 3;

// The arguments that are no flag and no flag's value, in the order given; "" when there are none.
// The first "--" is the mark that ends the flags, not an argument of its own.
std::string unexpected(std::vector<std::string> extras) {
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
    return message;
}
} // namespace

// The whole command line is read and checked before anything is done: a usage error wins over
// --help and --version, and --help over --version.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    CLI::App app(wrapped(kDescription, kHelpWidth) + "\n", kCommandName);
    app.footer(wrapped(kFooter, kHelpWidth));
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_help_flag();
    app.allow_extras();
    FlagValues values{Settings{}};
    const Flags flags = addFlags(app, values);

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
    if (std::string problem = unexpected(app.remaining()); !problem.empty()) {
        return usageError(std::move(problem));
    }
    if (std::string problem = conflicts(flags, values); !problem.empty()) {
        return usageError(std::move(problem));
    }
    CommandLineRequest request;
    request.settings = settingsOf(values);
    request.columns = values.columns;
    request.strength = values.strength;
    request.json = values.json;
    request.separator = values.separator;
    if (flags.database->count() > 0) {
        request.database = values.database;
    }
    if (flags.wordList->count() > 0) {
        request.wordList = values.wordList;
    }
    if (!values.threads.empty()) {
        request.threads = static_cast<unsigned>(*wholeNumber(values.threads));
    }
    // Every value has passed its own check; this one guards what the window itself would refuse.
    if (std::string problem = settingsProblem(request.settings, kCommandLineLimits); !problem.empty()) {
        return usageError(std::move(problem));
    }
    if (values.help) {
        return ParsedCommandLine{std::nullopt, app.help(), {}, kExitSuccess};
    }
    if (values.version) {
        const std::string version = std::string(kCommandName) + " " + std::to_string(BuildInfo::kMajor) +
                                    "." + std::to_string(BuildInfo::kMinor) + "\n";
        return ParsedCommandLine{std::nullopt, version, {}, kExitSuccess};
    }
    return ParsedCommandLine{std::move(request), {}, {}, kExitSuccess};
}
