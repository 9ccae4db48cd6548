// Exit status and messages for flags that are not allowed and for word databases that cannot be read;
// in every case standard output stays empty.
#include "cli/CommandLineOptions.h"
#include "cli/ExitCodes.h"
#include "engine/CharacterSets.h"
#include "support/CliProcess.h"
#include "support/CliRun.h"
#include "support/OmittableCharacters.h"
#include "support/RowName.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace {
// One command line that must be refused as a usage error, with what its message has to contain.
// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct BadFlagsCase {
    const char* name;
    std::vector<std::string> args;
    // The flag the message names, and what it says is allowed instead.
    std::string flag;
    std::string allowed;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

class BadFlags : public testing::TestWithParam<BadFlagsCase> {};

// Runs the row's flags and checks the usage status, an empty standard output and one prefixed line
// that names the flag and what would be accepted. Only parts of the line are compared, so the rest
// of its wording may change; QuotedValues compares whole messages.
TEST_P(BadFlags, ExitTwoWithOneLineNamingTheFlagAndTheAllowedValues) {
    const BadFlagsCase& c = GetParam();
    const CliResult r = runCli(c.args);
    EXPECT_EQ(r.exitCode, kExitUsage);
    EXPECT_EQ(r.out, "");
    // ASSERT and not EXPECT: with no line at all, r.err.back() below would read from an empty
    // string.
    ASSERT_EQ(linesOf(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("zelvane-cli: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_NE(r.err.find(c.flag), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.allowed), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, BadFlags,
    testing::Values(
        BadFlagsCase{"LengthTwo", {"-l", "2"}, "--length", "from 3 to 128"},
        BadFlagsCase{"LengthPastTheMost", {"--length", "129"}, "--length", "from 3 to 128"},
        BadFlagsCase{"CountZero", {"-n", "0"}, "--count", "from 1 to 1000000"},
        BadFlagsCase{"CountPastTheMost", {"-n", "1000001"}, "--count", "from 1 to 1000000"},
        BadFlagsCase{"CountInHexadecimal", {"-n", "0x10"}, "--count", "from 1 to 1000000"},
        BadFlagsCase{"ColumnsPastTheWindowsCount",
                     {"-n", "1001", "--columns"},
                     "--columns",
                     "--count 1001; the window's layout holds at most 1000 results"},
        BadFlagsCase{"ColumnsPastTheWindowsLength",
                     {"-l", "21", "--columns"},
                     "--columns",
                     "--length 21; the window's layout holds passwords of at most 20 characters"},
        BadFlagsCase{"PhraseColumnsPastTheWindowsCount",
                     {"-p", "--columns", "-n", "5000"},
                     "--columns",
                     "--count 5000; the window's layout holds at most 1000 results"},
        BadFlagsCase{"CountMissing", {"-n"}, "--count", "required"},
        BadFlagsCase{"ConvertedNotBelowLength", {"-l", "8", "--numeric", "8"}, "--numeric", "from 1 to 7"},
        BadFlagsCase{"TwentyOneConverted", {"-l", "20", "--special", "21"}, "--special", "from 1 to 19"},
        BadFlagsCase{"ConvertedNotBelowTheLongestLength",
                     {"-l", "128", "--mixed", "128"},
                     "--mixed",
                     "from 1 to 127, below the length 128"},
        BadFlagsCase{"NoneConverted", {"--mixed", "0"}, "--mixed", "from 1 to 7"},
        BadFlagsCase{"TwoConversions",
                     {"--numeric", "2", "--mixed", "3"},
                     "--mixed",
                     "one of --numeric, --special or --mixed"},
        BadFlagsCase{"UnknownCase", {"--case", "title"}, "--case", "lower, upper, proper or mixed"},
        BadFlagsCase{"LetterOmitted", {"--omit", "#a"}, "--omit", kSpecials},
        BadFlagsCase{"DigitOmitted", {"--omit", "7"}, "--omit", kSpecials},
        BadFlagsCase{
            "LookalikesInWords", {"-p", "--no-lookalikes"}, "--no-lookalikes", "words are read whole"},
        BadFlagsCase{"FifteenWords", {"-p", "-w", "15"}, "--words", "from 1 to 14"},
        BadFlagsCase{"RangeBackwards", {"-p", "--word-length", "8-3"}, "--word-length", "3 <= A < B <= 8"},
        BadFlagsCase{"WordLengthNine", {"-p", "--word-length", "9"}, "--word-length", "from 3 to 8"},
        BadFlagsCase{"UnknownGroup", {"-p", "--group", "letters"}, "--group", "numeric, special or mixed"},
        BadFlagsCase{"NumericWithPassphrase", {"-p", "--numeric", "3"}, "--numeric", "--group"},
        BadFlagsCase{"LengthWithPassphrase", {"-p", "-l", "10"}, "--length", "--word-length"},
        BadFlagsCase{"WordsWithoutPassphrase", {"-w", "3"}, "--words", "only with --passphrase"},
        BadFlagsCase{"GroupWithoutPassphrase", {"--group", "numeric"}, "--group", "only with --passphrase"},
        BadFlagsCase{
            "DatabaseWithoutPassphrase", {"--database", "x.mdb"}, "--database", "only with --passphrase"},
        BadFlagsCase{"SeparatorMissing", {"-p", "-d"}, "--separator", "required"},
        BadFlagsCase{"NoThreads", {"-p", "--threads", "0"}, "--threads", "from 1 to 256"},
        BadFlagsCase{"ThreadsPastTheMost", {"-p", "--threads", "257"}, "--threads", "from 1 to 256"},
        BadFlagsCase{"ThreadsPastAnInt", {"-p", "--threads", "99999999999"}, "--threads", "from 1 to 256"},
        BadFlagsCase{"NegativeThreads", {"-p", "--threads=-4"}, "--threads", "from 1 to 256"},
        BadFlagsCase{"ThreadsWithoutPassphrase", {"--threads", "4"}, "--threads", "only with --passphrase"},
        BadFlagsCase{
            "SeparatorPastTheLongest", {"-p", "-d", std::string(33, '-')}, "--separator", "at most 32"},
        BadFlagsCase{"UnknownFlag", {"--colour"}, "--colour", "not expected"},
        BadFlagsCase{"Operand", {"twelve"}, "twelve", "not expected"}),
    [](const testing::TestParamInfo<BadFlagsCase>& info) { return info.param.name; });

TEST(HelpAndVersion, GoToStandardOutputAndExitZero) {
    const CliResult help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, kExitSuccess);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("Usage: zelvane-cli"), std::string::npos);
    EXPECT_NE(help.out.find("CR LF"), std::string::npos);

    const CliResult version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, kExitSuccess);
    EXPECT_EQ(version.out.rfind("zelvane-cli ", 0), 0u);
}

TEST(HelpAndVersion, EveryHelpLineFitsEightyColumns) {
    const std::vector<std::string> lines = linesOf(runCli({"--help"}).out);
    // Without this an empty help text would pass, since the loop would have nothing to check.
    ASSERT_GT(lines.size(), 20u);
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}

// The help says the very range the check of each number enforces, and the window's default.
struct StatedRangeCase {
    const char* name;
    // A value the check refuses, so its message names the range.
    std::vector<std::string> refused;
    // The default the help states; none where it is not a number.
    std::optional<int> fallback;
};

class StatedRanges : public testing::TestWithParam<StatedRangeCase> {};

TEST_P(StatedRanges, AreTheChecked) {
    const StatedRangeCase& c = GetParam();
    const CliResult refusal = runCli(c.refused);
    ASSERT_EQ(refusal.exitCode, kExitUsage);
    std::smatch range;
    ASSERT_TRUE(std::regex_search(refusal.err, range, std::regex("from ([0-9]+) to ([0-9]+)")))
        << refusal.err;
    // The help's descriptions wrap; their words, one space apart.
    const std::string help = std::regex_replace(runCli({"--help"}).out, std::regex("\\s+"), " ");
    std::string stated = range[1].str() + " to " + range[2].str() + " (default";
    if (c.fallback) {
        stated += " " + std::to_string(*c.fallback) + ")";
    }
    EXPECT_NE(help.find(stated), std::string::npos) << stated << "\n" << help;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, StatedRanges,
    testing::Values(StatedRangeCase{"Count", {"-n", "0"}, Settings{}.quantity},
                    StatedRangeCase{"Length", {"-l", "0"}, Settings{}.passwordLength},
                    StatedRangeCase{"Words", {"-p", "-w", "0"}, Settings{}.words},
                    StatedRangeCase{"WordLength", {"-p", "--word-length", "0"}, Settings{}.minWordLength},
                    StatedRangeCase{"Threads", {"-p", "--threads", "0"}, std::nullopt}),
    [](const testing::TestParamInfo<StatedRangeCase>& info) { return info.param.name; });

TEST(HelpAndVersion, StatesTheLongestSeparatorTheCheckTakes) {
    const std::string longest(kMostSeparatorCharacters, '-');
    EXPECT_EQ(runCli({"-p", "-d", longest}).exitCode, kExitSuccess);
    EXPECT_EQ(runCli({"-p", "-d", longest + "-"}).exitCode, kExitUsage);
    const std::string help = std::regex_replace(runCli({"--help"}).out, std::regex("\\s+"), " ");
    EXPECT_NE(help.find("(at most " + std::to_string(kMostSeparatorCharacters) + ")"), std::string::npos)
        << help;
}

// A word database that cannot be used, made afresh for its test, and the message expected for it
// without the program's prefix and the final line break, which the test adds.
struct DatabaseCase {
    const char* name;
    // Makes the file at the path, or leaves it missing.
    void (*make)(const std::filesystem::path&);
    // "{db}" stands for the file's path.
    std::string message;
};

// Puts the path in place of each {db}. The search resumes at the start of the inserted path, so
// the path itself must not contain {db}.
std::string withPath(std::string text, const std::filesystem::path& db) {
    for (std::size_t at = text.find("{db}"); at != std::string::npos; at = text.find("{db}", at)) {
        text.replace(at, 4, db.string());
    }
    return text;
}

class BadDatabases : public testing::TestWithParam<DatabaseCase> {
protected:
    // GoogleTest builds a new fixture for each row, so no row finds a file that another one made.
    TempFolder folder;
};

// Lets the row make its file, or none, then runs a passphrase batch against that path. Standard
// error is compared whole, so an extra line or a missing final line break fails too.
TEST_P(BadDatabases, ExitOneWithAMessageNamingTheFileAndNoOutput) {
    const DatabaseCase& c = GetParam();
    const std::filesystem::path db = folder.path() / "words.mdb";
    c.make(db);
    // The strength figure would come before the words: it too stays out of a failed run.
    const CliResult r = runCli({"-p", "-n", "3", "--strength", "--database", db.string()});
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zelvane-cli: " + withPath(c.message, db) + "\n");
}

// Added to SQLite's own opening errors, which do not say which file they are about.
const std::string kNamed = "\nThe word database:\n    {db}";
// Begins with the full stop because it completes a refusal whose reason differs from case to case;
// the line break that ends the message is added by the tests.
const std::string kRefusalEnd = ".\nWords are read only from a regular file that no other user can change.";

INSTANTIATE_TEST_SUITE_P(
    Files, BadDatabases,
    testing::Values(
        DatabaseCase{"Missing", [](const std::filesystem::path&) {},
                     "Opening Database: unable to open database file (SQLite error 14)" + kNamed},
        DatabaseCase{
            "NotADatabase",
            [](const std::filesystem::path& p) { std::ofstream(p) << "not a database, just some text\n"; },
            "Opening Database: file is not a database (SQLite error 26)" + kNamed},
        DatabaseCase{"WritableByEveryUser",
                     [](const std::filesystem::path& p) {
                         // A sound table of the wanted words, so the write permission alone can be
                         // the cause of the refusal.
                         writeWordDb(p, {{"Char_5", numberedWords(5, 10)}});
                         std::filesystem::permissions(p, std::filesystem::perms::others_write,
                                                      std::filesystem::perm_options::add);
                     },
                     "Opening Database: The word database {db} is not trusted: it is writable by every user" +
                         kRefusalEnd},
        DatabaseCase{"WithoutTheTable",
                     [](const std::filesystem::path& p) {
                         // A database that opens but has only six-letter words. The run gives no
                         // word length, so it asks for five letters, and the failure comes at
                         // reading and not at opening.
                         writeWordDb(p, {{"Char_6", numberedWords(6, 10)}});
                     },
                     "Reading Database: Error:  1 no such table: Char_5\nTable is corrupted or empty."}),
    [](const testing::TestParamInfo<DatabaseCase>& info) { return info.param.name; });

// A file name is the user's, but a line break in it must not pass for a line of the message.
TEST(NamedFiles, ALineBreakInTheNameIsShownAsAnEscape) {
    const TempFolder folder;
    // A real line break in the name, while shown holds a backslash and an n. The file is never
    // made, so both flags fail at opening and quote the name.
    const std::filesystem::path file = folder.path() / "two\nlines";
    const std::string shown = (folder.path() / "two\\nlines").string();
    const struct {
        const char* flag;
        std::string err;
    } flags[] = {
        {"--database", "zelvane-cli: Opening Database: unable to open database file (SQLite error 14)\n"
                       "The word database:\n    " +
                           shown + "\n"},
        {"--wordlist", "zelvane-cli: Opening Word List: The word list " + shown +
                           " cannot be read: No such file or directory\n"}};
    for (const auto& named : flags) {
        SCOPED_TRACE(named.flag);
        const CliResult r = runCli({"-p", named.flag, file.string()});
        EXPECT_EQ(r.exitCode, kExitFailure);
        EXPECT_EQ(r.err, named.err);
    }
}

// A pipe reached through a link that names no path (/dev/stdin, <(command)) is refused as a pipe.
TEST(NamedFiles, APipeBehindAProcLinkIsRefusedAsAPipe) {
    const TempFolder folder;
    // Kept to the end of the test: the link below leads to this descriptor by number and needs it
    // open when the command looks.
    const OwnedPipe pipe = makePipe();
    const std::filesystem::path link = folder.path() / "stdin";
    // Reading such an entry for a pipe gives text like "pipe:[123]", which is no path, so a check
    // that resolved the name first would call the file missing instead of naming a pipe.
    std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(pipe.read.get()), link);
    const std::string refusal = " is not trusted: it is a named pipe, not a regular file.\n"
                                "Words are read only from a regular file that no other user can change.\n";
    const struct {
        const char* flag;
        std::string err;
    } flags[] = {
        {"--database", "zelvane-cli: Opening Database: The word database " + link.string() + refusal},
        {"--wordlist", "zelvane-cli: Opening Word List: The word list " + link.string() + refusal}};
    for (const auto& named : flags) {
        SCOPED_TRACE(named.flag);
        const CliResult r = runCli({"-p", named.flag, link.string()});
        EXPECT_EQ(r.exitCode, kExitFailure);
        EXPECT_EQ(r.err, named.err);
    }
}

// SQLite's report on a damaged schema quotes the schema's own bytes; a hostile file puts a
// terminal's control sequences or bytes that are not UTF-8 there.
TEST(HostileDatabase, TheSchemasBytesInTheMessageAreEscaped) {
    const TempFolder folder;
    struct Schema {
        const char* name;
        std::string sqlHex; // the table's CREATE statement as damaged, in hexadecimal
        std::string shown;
    };
    // "CREATE T\xF0ABLE Char_5 (x)" and "CREATE TABLE Char_5 (x \x1B[2J)".
    const Schema schemas[] = {{"not UTF-8", "4352454154452054F041424C4520436861725F3520287829",
                               "near \"T\\xF0ABLE\": syntax error"},
                              {"a terminal escape",
                               "435245415445205441424C4520436861725F35202878201B5B324A29",
                               "unrecognized token: \"\\x1B\""}};
    for (const Schema& schema : schemas) {
        SCOPED_TRACE(schema.name);
        const std::filesystem::path db = folder.path() / (std::string(schema.name) + ".mdb");
        writeWordDb(db, {{"Char_5", numberedWords(5, 10)}});
        // SQLite allows writes to sqlite_master only with writable_schema on. The hexadecimal blob
        // cast to text stores the bytes as they are, without passing them through the SQL text;
        // they are parsed when the command opens the file and reads the schema.
        runSql(db, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = CAST(x'" + schema.sqlHex +
                       "' AS TEXT) WHERE name = 'Char_5'");
        const CliResult r = runCli({"-p", "--database", db.string()});
        EXPECT_EQ(r.exitCode, kExitFailure);
        EXPECT_NE(r.err.find(schema.shown), std::string::npos) << r.err;
        // find_first_of looks for either byte alone: the escaped forms above are plain ASCII, so
        // neither a raw escape byte nor a raw 0xF0 may be left anywhere in the message.
        EXPECT_EQ(r.err.find_first_of("\x1b\xf0"), std::string::npos) << r.err;
    }
}

struct QuotedValueCase {
    const char* name;
    std::vector<std::string> args;
    // Standard error, exactly.
    std::string err;
};

class QuotedValues : public testing::TestWithParam<QuotedValueCase> {};

// Serves both the Values and the Separators rows. The whole text is compared, so a byte that gets
// through unescaped or a value cut at another length fails the row.
TEST_P(QuotedValues, AreEscapedAndCutInTheMessage) {
    const QuotedValueCase& c = GetParam();
    const CliResult r = runCli(c.args);
    EXPECT_EQ(r.exitCode, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
}

// A value of 100,000 characters, which the message shows the start of.
const std::string kLongValue(100000, '7');
// The end of both --omit messages; the list has 29 of ASCII's 32 punctuation characters, without
// the double quote, the apostrophe and the backquote.
const std::string kOmittable = "use only the special characters !#$%&()*+,-./:;<=>?@[\\]^_{|}~\n";

// Control bytes appear as \x and two capital hexadecimal digits, a line feed as \n. The 100,000
// digits are cut to 40 and an ellipsis, written here as its three UTF-8 bytes. For --omit, "#" is
// allowed, so only the character after it is named: a whole two-byte character is shown as it is,
// but a lone first byte, which is not valid UTF-8, as an escape.
INSTANTIATE_TEST_SUITE_P(
    Values, QuotedValues,
    testing::Values(
        QuotedValueCase{
            "TerminalEscape",
            {"--case", "\x1b[2J\x1b[31mupper\n"},
            "zelvane-cli: --case: \"\\x1B[2J\\x1B[31mupper\\n\" is not allowed; use lower, upper, "
            "proper or mixed\n"},
        QuotedValueCase{"HugeValue",
                        {"-n", kLongValue},
                        "zelvane-cli: --count: \"" + kLongValue.substr(0, 40) +
                            "\xE2\x80\xA6\" is not allowed; use a whole number from 1 to 1000000\n"},
        QuotedValueCase{"WholeCharacterNotOmitted",
                        {"--omit", "#\xC3\xA9"},
                        "zelvane-cli: --omit: \"\xC3\xA9\" cannot be omitted; " + kOmittable},
        QuotedValueCase{"BrokenCharacterNotOmitted",
                        {"--omit", "\xC3"},
                        "zelvane-cli: --omit: \"\\xC3\" cannot be omitted; " + kOmittable},
        QuotedValueCase{"ControlBytesInAnArgument",
                        {"\x07\x1b]0;title\x07"},
                        "zelvane-cli: not expected: \"\\x07\\x1B]0;title\\x07\"\n"}),
    [](const testing::TestParamInfo<QuotedValueCase>& info) { return info.param.name; });

const std::string kLetterSeparator =
    "a letter between words of different lengths lets two different passphrases print the same text; use "
    "spaces, digits or special characters, or a single word length\n";

// A separator that would let two phrases print the same text, or break the output's lines.
INSTANTIATE_TEST_SUITE_P(
    Separators, QuotedValues,
    testing::Values(
        QuotedValueCase{"LetterBesideARange",
                        {"-p", "--word-length", "3-8", "-d", "-a-"},
                        "zelvane-cli: --separator: \"a\" is not allowed with --word-length \"3-8\": " +
                            kLetterSeparator},
        QuotedValueCase{"CapitalBesideARange",
                        {"-p", "--word-length=4-5", "--separator=Z"},
                        "zelvane-cli: --separator: \"Z\" is not allowed with --word-length \"4-5\": " +
                            kLetterSeparator},
        // The group takes a word's place only when it has characters to draw: here two words remain.
        QuotedValueCase{"LetterBesideAGroupOfNothing",
                        {"-p", "-w", "2", "--word-length", "3-4", "--group", "special", "--omit",
                         std::string(kSpecialCharacters), "-d", "x"},
                        "zelvane-cli: --separator: \"x\" is not allowed with --word-length \"3-4\": " +
                            kLetterSeparator},
        QuotedValueCase{"LetterOutsideAscii",
                        {"-p", "-d", "\xC3\xA9"},
                        "zelvane-cli: --separator: \"\xC3\xA9\" is not allowed: the output is printable "
                        "ASCII, one passphrase a line; use spaces, digits or special characters\n"},
        QuotedValueCase{"LineFeed",
                        {"-p", "-d", "-\n"},
                        "zelvane-cli: --separator: \"\\n\" is not allowed: the output is printable ASCII, "
                        "one passphrase a line; use spaces, digits or special characters\n"},
        QuotedValueCase{"NothingBetweenTwoWordsOfSeveralLengths",
                        {"-p", "-w", "2", "--word-length", "3-4", "-d", ""},
                        "zelvane-cli: --separator: \"\" is not allowed with --word-length \"3-4\": words of "
                        "different lengths run together let two different passphrases print the same text; "
                        "use a separator or a single word length\n"},
        QuotedValueCase{"NothingBetweenWordsOfSeveralLengths",
                        {"-p", "--word-length", "3-8", "-d", ""},
                        "zelvane-cli: --separator: \"\" is not allowed with --word-length \"3-8\": words of "
                        "different lengths run together let two different passphrases print the same text; "
                        "use a separator or a single word length\n"},
        QuotedValueCase{"WithColumns",
                        {"-p", "-d", "-", "--columns"},
                        "zelvane-cli: --separator: not allowed with --columns, which keeps the window's "
                        "layout\n"},
        QuotedValueCase{
            "ForPasswords", {"-d", "-"}, "zelvane-cli: --separator: allowed only with --passphrase\n"}),
    [](const testing::TestParamInfo<QuotedValueCase>& info) { return info.param.name; });

// A run started with a random source that reports a failure, and the status it must end with.
struct NoRandomCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    // The run needs random numbers, so the source is looked at and its failure told.
    bool needsRandom;
};

class WithoutARandomSource : public testing::TestWithParam<NoRandomCase> {};

const std::string kRandomProblem =
    "getrandom: Function not implemented; /dev/urandom: No such file or directory";

// Replaces both random hooks with counting ones: the first reports a failure, the second would
// make a generator. Runs that need no numbers must not even ask, and the others must ask once,
// stop, and write nothing to standard output.
TEST_P(WithoutARandomSource, OnlyARunNeedsOneAndItsLackIsTold) {
    const NoRandomCase& c = GetParam();
    int asked = 0;
    int made = 0;
    FixedClock clock;
    const CommandLineSeams seams{[&asked] {
                                     ++asked;
                                     return kRandomProblem;
                                 },
                                 [&made] {
                                     ++made;
                                     return std::make_unique<SodiumRandom>(SodiumRandom::fromSeed(1));
                                 },
                                 clock, ZELVANE_APP_FOLDER};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommandLine(c.args, seams, out, err), c.exitCode);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(asked, c.needsRandom ? 1 : 0);
    if (c.needsRandom) {
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(),
                  "zelvane-cli: the system's random number source cannot be read (" + kRandomProblem + ")\n");
    }
}

// The usage error counts as needing no random numbers: the flags must be judged before the source
// is asked, so -n 0 ends with the usage status and not the failure status.
INSTANTIATE_TEST_SUITE_P(Runs, WithoutARandomSource,
                         testing::Values(NoRandomCase{"Help", {"--help"}, kExitSuccess, false},
                                         NoRandomCase{"Version", {"--version"}, kExitSuccess, false},
                                         NoRandomCase{"UsageError", {"-n", "0"}, kExitUsage, false},
                                         NoRandomCase{"Passwords", {"-n", "3"}, kExitFailure, true},
                                         NoRandomCase{"Passphrases", {"-p", "-n", "3"}, kExitFailure, true}),
                         [](const testing::TestParamInfo<NoRandomCase>& info) { return info.param.name; });

// The third argument of runCli stands for the program's folder. With bin empty and no share folder
// beside it, the message must list both places in order: the program's own folder, then
// ../share/zelvane.
TEST(DatabaseLookup, NoDatabaseBesideTheProgramNamesThePlacesLookedIn) {
    const TempFolder prefix;
    const std::filesystem::path bin = prefix.path() / "bin";
    std::filesystem::create_directory(bin);
    const CliResult r = runCli({"-p"}, 1, bin);
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zelvane-cli: Opening Database: unable to open database file (SQLite error 14)\n"
                     "The word database was looked for in:\n"
                     "    " +
                         (bin / "Vocabrix.mdb").string() +
                         "\n"
                         "    " +
                         (prefix.path() / "share" / "zelvane" / "Vocabrix.mdb").string() +
                         "\n"
                         "Reinstalling the program restores the file.\n");
}

TEST(DatabaseLookup, ANamedPipeIsRefusedWithoutWaiting) {
    const TempFolder folder;
    const std::filesystem::path pipe = folder.path() / "Vocabrix.mdb";
    // A pipe stands where the database should be. Opening a pipe for reading normally waits until
    // something opens it for writing, so the kind of file must be settled without such an open.
    const HeldFifo held(pipe);
    const std::string message = "zelvane-cli: Opening Database: The word database " + pipe.string() +
                                " is not trusted: it is a named pipe, not a regular file" + kRefusalEnd +
                                "\n";
    // Beside the program, and named with --database.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-p"}, std::vector<std::string>{"-p", "--database", pipe.string()}}) {
        const CliResult r = runCli(args, 1, folder.path());
        EXPECT_EQ(r.exitCode, kExitFailure);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, message);
    }
}

TEST(DatabaseLookup, AnUnknownProgramFolderNeverMeansTheWorkingFolder) {
    // A program whose folder could not be found, started in a folder holding a planted database.
    const TempFolder work;
    writePlantedDb(work.path() / "Vocabrix.mdb");
    const WorkingFolder inside(work.path());
    // An empty path means the folder is unknown. Joined to the file name it would leave a relative
    // name, which the system resolves in the working folder, where the planted database lies.
    const CliResult r = runCli({"-p", "-w", "5", "--word-length", "5"}, 1, std::filesystem::path());
    // The planted word would show that the file was read, and the folder's name in the error that
    // it was at least looked for there.
    EXPECT_EQ(r.out.find(kPlantedWord), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find(work.path().string()), std::string::npos) << r.err;
}

TEST(DatabaseLookup, PasswordsNeedNoDatabase) {
    const TempFolder emptyFolder;
    const CliResult r = runCli({"-n", "3"}, 1, emptyFolder.path());
    EXPECT_EQ(r.exitCode, kExitSuccess);
    EXPECT_EQ(linesOf(r.out).size(), 3u);
}

TEST(DatabaseLookup, TheSharedDataFolderOfAnInstalledCopyIsFound) {
    const TempFolder prefix;
    std::filesystem::create_directories(prefix.path() / "bin");
    std::filesystem::create_directories(prefix.path() / "share" / "zelvane");
    // Exactly as many words as the phrase below asks for, so a phrase without repeats must use
    // each of them. Only the shared folder holds a database; bin is left empty.
    writeWordDb(prefix.path() / "share" / "zelvane" / "Vocabrix.mdb", {{"Char_3", numberedWords(3, 5)}});
    const CliResult r = runCli({"-p", "-w", "5", "--word-length", "3"}, 1, prefix.path() / "bin");
    EXPECT_EQ(r.exitCode, kExitSuccess) << r.err;
    // All five words of the table, in the shuffle's order.
    std::istringstream phrase(r.out);
    // Splits the phrase at white space into a set, which drops the order; a repeated word would
    // leave fewer than five entries and fail the comparison.
    const std::set<std::string> words{std::istream_iterator<std::string>(phrase), {}};
    EXPECT_EQ(words, (std::set<std::string>{"aab", "aac", "aad", "aae", "aaf"}));
}

TEST(CompleteOrNothing, APhraseThatFailsLeavesTheEarlierOnesUnwritten) {
    // Eight records of which 6, 7 and 8 are missing: a phrase of five words fails when its shuffle
    // meets all three gaps before the fifth word, so some phrases of a run succeed and some fail.
    const TempFolder folder;
    const std::filesystem::path db = folder.path() / "gaps.mdb";
    WordRows rows = numberedWords(5, 8);
    for (auto& row : rows) {
        // Rows 6, 7 and 8 become 9, 10 and 11: the table still has eight rows, but the numbers 1
        // to 8 lead to only five words.
        if (row.first > 5) {
            row.first += 3;
        }
    }
    writeWordDb(db, {{"Char_5", rows}});
    const std::vector<std::string> oneRun = {"-p", "--database", db.string()};
    // A seed whose first phrase succeeds, so the longer run below fails after writing could have begun.
    std::uint64_t seed = 1;
    // Stops at the first seed that gives a phrase. If all orders are equally likely, a phrase
    // succeeds only when one of the three gaps comes last of the eight, 3 times in 8, so few tries
    // should be needed; at 100 the search ends and the assertion below reports it.
    while (seed < 100 && runCli(oneRun, seed).exitCode != kExitSuccess) {
        ++seed;
    }
    ASSERT_LT(seed, 100u) << "no seed gives a phrase";

    std::vector<std::string> manyRuns = oneRun;
    // The run below reuses the seed found above, whose first phrase succeeds. At 3 chances in 8
    // for each phrase, thirty successes in a row are all but impossible, so a later one fails.
    manyRuns.insert(manyRuns.end(), {"-n", "30"});
    const CliResult r = runCli(manyRuns, seed);
    EXPECT_EQ(r.exitCode, kExitFailure);
    // At least one phrase had been made when the run failed, so this holds only if output waits
    // for the whole batch.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("zelvane-cli: Reading Database: Have tried three times"), std::string::npos)
        << r.err;
    // The file the user named, not the one the program looks for.
    EXPECT_NE(r.err.find("Replace the gaps.mdb\nfile with another copy."), std::string::npos) << r.err;
}
} // namespace
