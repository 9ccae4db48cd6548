// zelvane-cli --wordlist: the words of a plain text list in place of the word database.
#include "cli/ExitCodes.h"
#include "engine/Settings.h"
#include "engine/strength/Strength.h"
#include "engine/strength/StrengthRating.h"
#include "engine/words/WordList.h"
#include "support/CliRun.h"
#include "support/RowName.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

namespace {
using rows::PrintTo;

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::set<std::string> wordsOfLine(const std::string& line) {
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), {}};
}

std::string withList(std::string text, const std::filesystem::path& list) {
    for (std::size_t at = text.find("{list}"); at != std::string::npos; at = text.find("{list}", at)) {
        text.replace(at, 6, list.string());
    }
    return text;
}

struct BadListCase {
    const char* name;
    // Makes the file at the path, or leaves it missing; a pipe is held open while the run lasts.
    void (*make)(const std::filesystem::path&);
    std::vector<std::string> args; // before --wordlist FILE
    int exitCode;
    // Standard error, exactly; "{list}" stands for the file's path.
    std::string err;
};

class BadWordLists : public testing::TestWithParam<BadListCase> {
protected:
    TempFolder folder;
};

TEST_P(BadWordLists, FailWithAMessageNamingTheFileAndNoOutput) {
    const BadListCase& c = GetParam();
    const std::filesystem::path list = folder.path() / "words.txt";
    std::optional<HeldFifo> pipe;
    if (c.make) {
        c.make(list);
    } else {
        pipe.emplace(list);
    }
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--strength", "--wordlist", list.string()});
    const CliResult r = runCli(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, withList(c.err, list));
}

const std::string kUntrustedEnd =
    ".\nWords are read only from a regular file that no other user can change.\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BadWordLists,
    testing::Values(
        BadListCase{"Missing",
                    [](const std::filesystem::path&) {},
                    {"-p"},
                    kExitFailure,
                    "zelvane-cli: Opening Word List: The word list {list} cannot be read: No such file or "
                    "directory\n"},
        BadListCase{
            "NamedPipe",
            nullptr,
            {"-p"},
            kExitFailure,
            "zelvane-cli: Opening Word List: The word list {list} is not trusted: it is a named pipe, "
            "not a regular file" +
                kUntrustedEnd},
        BadListCase{"WritableByEveryUser",
                    [](const std::filesystem::path& p) {
                        writeText(p, "apple\nberry\ncrane\ndelta\neagle\n");
                        std::filesystem::permissions(p, std::filesystem::perms::others_write,
                                                     std::filesystem::perm_options::add);
                    },
                    {"-p"},
                    kExitFailure,
                    "zelvane-cli: Opening Word List: The word list {list} is not trusted: it is writable by "
                    "every user" +
                        kUntrustedEnd},
        BadListCase{"TooLarge",
                    [](const std::filesystem::path& p) {
                        std::string text;
                        while (text.size() <= static_cast<std::size_t>(kMostWordListBytes)) {
                            text += "apple\n";
                        }
                        writeText(p, text);
                    },
                    {"-p"},
                    kExitFailure,
                    "zelvane-cli: Opening Word List: The word list {list} is too large: a word list may hold "
                    "at most 4194304 bytes\n"},
        BadListCase{"NoWordOfTheLength",
                    [](const std::filesystem::path& p) { writeText(p, "able\nbake\ncore\n"); },
                    {"-p"},
                    kExitFailure,
                    "zelvane-cli: Reading Word List: The word list {list} has 3 words; a phrase needs "
                    "5.\n"},
        BadListCase{"OneWordOfTheLength",
                    [](const std::filesystem::path& p) { writeText(p, "apple\nable\n"); },
                    {"-p", "-w", "2", "--word-length", "5"},
                    kExitFailure,
                    "zelvane-cli: Reading Word List: The word list {list} has 1 word of 5 letters; a "
                    "phrase needs 2.\n"},
        BadListCase{"TooFewForOneLengthOfTheRange",
                    [](const std::filesystem::path& p) {
                        writeText(p, "ant\nbee\ncow\nable\nbake\ncore\ndune\napple\nberry\n");
                    },
                    {"-p", "-w", "7", "--word-length", "4-5"},
                    kExitFailure,
                    "zelvane-cli: Reading Word List: The word list {list} has 6 words of 4 to 5 letters; "
                    "a phrase needs 7.\n"},
        BadListCase{"Empty",
                    [](const std::filesystem::path& p) { writeText(p, ""); },
                    {"-p", "-w", "4"},
                    kExitFailure,
                    "zelvane-cli: Reading Word List: The word list {list} has no words; a phrase needs "
                    "4.\nThe file is empty.\n"},
        BadListCase{"ByteOrderMarkAlone",
                    [](const std::filesystem::path& p) { writeText(p, "\xEF\xBB\xBF"); },
                    {"-p", "-w", "4"},
                    kExitFailure,
                    "zelvane-cli: Reading Word List: The word list {list} has no words; a phrase needs "
                    "4.\nThe file holds a byte order mark and nothing else.\n"},
        BadListCase{"CrLineEnds",
                    [](const std::filesystem::path& p) {
                        writeText(p, "apple\rberry\rcrane\rdelta\reagle\rfrost\r");
                    },
                    {"-p", "-w", "4"},
                    kExitFailure,
                    "skipped 1 line: 1 not a\u2013z\nzelvane-cli: Reading Word List: The word list {list} "
                    "has no words; a phrase needs 4.\nIts lines end in CR alone (old Mac line ends), so it "
                    "reads as one line; a word list's lines end in LF or CR LF.\n"},
        BadListCase{"CarriageReturnsAlone",
                    [](const std::filesystem::path& p) { writeText(p, "\r\r\r\r"); },
                    {"-p", "-w", "4"},
                    kExitFailure,
                    "skipped 1 line: 1 not a\u2013z\nzelvane-cli: Reading Word List: The word list {list} "
                    "has no words; a phrase needs 4.\nIts lines end in CR alone (old Mac line ends), so it "
                    "reads as one line; a word list's lines end in LF or CR LF.\n"},
        BadListCase{
            "WithDatabase",
            [](const std::filesystem::path& p) { writeText(p, "apple\nberry\ncrane\ndelta\neagle\n"); },
            {"-p", "--database", "words.mdb"},
            kExitUsage,
            "zelvane-cli: --wordlist: not allowed with --database; the words come from one of them\n"},
        BadListCase{
            "EmptySeparatorOverEveryLength",
            [](const std::filesystem::path& p) { writeText(p, "apple\nberry\ncrane\ndelta\neagle\n"); },
            {"-p", "-d", ""},
            kExitUsage,
            "zelvane-cli: --separator: \"\" is not allowed with --wordlist and no single "
            "--word-length: words of different lengths run together let two different passphrases "
            "print the same text; use a separator or a single word length\n"},
        BadListCase{
            "LengthPastTheLongestWord",
            [](const std::filesystem::path& p) { writeText(p, "apple\nberry\ncrane\ndelta\neagle\n"); },
            {"-p", "--word-length", "33"},
            kExitUsage,
            "zelvane-cli: --word-length: \"33\" is not allowed; use a length from 1 to 32, or a "
            "range A-B with 1 <= A < B <= 32\n"},
        BadListCase{"ForPasswords",
                    [](const std::filesystem::path&) {},
                    {},
                    kExitUsage,
                    "zelvane-cli: --wordlist: allowed only with --passphrase\n"}),
    [](const testing::TestParamInfo<BadListCase>& info) { return info.param.name; });

struct GoodListCase {
    const char* name;
    std::string text;
    // The list's different words, as every phrase of that many words holds them.
    std::set<std::string> words;
    std::vector<std::string> args = {};
};

class GoodWordLists : public testing::TestWithParam<GoodListCase> {};

TEST_P(GoodWordLists, EveryPhraseHoldsEachWordOfTheListOnce) {
    const GoodListCase& c = GetParam();
    const TempFolder folder;
    const std::filesystem::path list = folder.path() / "list.txt";
    writeText(list, c.text);
    std::vector<std::string> args = {"-p",         "-n",         "20", "-w", std::to_string(c.words.size()),
                                     "--wordlist", list.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = runCli(args);
    ASSERT_EQ(r.exitCode, kExitSuccess) << r.err;
    const std::vector<std::string> phrases = linesOf(r.out);
    ASSERT_EQ(phrases.size(), 20u);
    std::set<std::string> orders;
    for (const std::string& phrase : phrases) {
        EXPECT_EQ(wordsOfLine(phrase), c.words) << phrase;
        EXPECT_EQ(std::count(phrase.begin(), phrase.end(), ' ') + 1, static_cast<long>(c.words.size()))
            << phrase;
        orders.insert(phrase);
    }
    EXPECT_GT(orders.size(), 1u);
}

const std::set<std::string> kFive = {"apple", "berry", "crane", "delta", "eagle"};

INSTANTIATE_TEST_SUITE_P(
    Lists, GoodWordLists,
    testing::Values(
        GoodListCase{"OneWordALine", "apple\nberry\ncrane\ndelta\neagle\n", kFive},
        GoodListCase{"CapitalsFolded", "Apple\nBERRY\ncRaNe\ndelta\nEAGLE", kFive},
        GoodListCase{"DuplicatesOnce", "apple\nberry\nApple\ncrane\napple\ndelta\nBERRY\neagle\n", kFive},
        GoodListCase{"CrLfLineEnds", "apple\r\nberry\r\ncrane\r\ndelta\r\neagle\r\n", kFive},
        GoodListCase{"Diceware", "11111\tapple\n11112\tberry\n11113 crane\n11114  delta\n66666\teagle\n",
                     kFive},
        GoodListCase{"ByteOrderMark",
                     "\xEF\xBB\xBF"
                     "apple\nberry\ncrane\ndelta\neagle\n",
                     kFive},
        GoodListCase{
            "BadLinesLeftOut",
            "apple\ncafé\nberry\nabcdefghijklmnopqrstuvwxyzabcdefg\ncrane\n\nt-shirt\ndelta\neagle\n", kFive},
        // Words of every length are one table, as a list whose lengths are uneven gives them.
        GoodListCase{"EveryLengthInOneTable",
                     "a\nox\nbanana\nabcdefghijklmnopqrstuvwxyzabcdef\nextraordinarily\ncat\n",
                     {"a", "ox", "banana", "abcdefghijklmnopqrstuvwxyzabcdef", "extraordinarily", "cat"}},
        // --word-length keeps the words of its lengths, as one table still.
        GoodListCase{"ARangeOfLengthsKept",
                     "a\nox\nbanana\ncat\nfig\nextraordinarily\nOx\n",
                     {"ox", "cat", "fig"},
                     {"--word-length", "2-3"}},
        GoodListCase{"OneLengthPastTheDatabasesKept",
                     "a\nox\nbanana\nextraordinarily\nmisunderstanding\ninconsequential\ncharacteristics\n",
                     {"extraordinarily", "inconsequential", "characteristics"},
                     {"--word-length", "15"}}),
    [](const testing::TestParamInfo<GoodListCase>& info) { return info.param.name; });

TEST(WordListSummary, CountsEverySkippedLineByWhy) {
    const TempFolder folder;
    const std::filesystem::path list = folder.path() / "list.txt";
    // Two too long (33 and 40 letters), three not a–z (an accent, a hyphen, bytes that are not UTF-8),
    // two empty (one a CR alone) and two duplicates; words of 1 to 32 letters are all words.
    writeText(list,
              "apple\nabcdefghijklmnopqrstuvwxyzabcdefg\nberry\nox\ncafé\ncrane\nyo-yo\n\xFF\xFE\xFD\n\n"
              "\r\ndelta\nApple\neagle\nberry\nabsolutely\n" +
                  std::string(40, 'q') + "\n");
    const CliResult r = runCli({"-p", "-w", "7", "--wordlist", list.string()});
    EXPECT_EQ(r.exitCode, kExitSuccess);
    EXPECT_EQ(r.err, "skipped 9 lines: 2 too long, 3 not a\u2013z, 2 empty, 2 duplicate\n");
    EXPECT_EQ(wordsOfLine(r.out),
              (std::set<std::string>{"apple", "berry", "ox", "crane", "delta", "eagle", "absolutely"}));
}

TEST(WordListSummary, NamesOnlyTheReasonsThatOccur) {
    SkippedLines skipped;
    EXPECT_EQ(skippedLinesText(skipped), "");
    skipped.tooLong = 280;
    skipped.notAToZ = 32;
    EXPECT_EQ(skippedLinesText(skipped), "skipped 312 lines: 280 too long, 32 not a\u2013z");
    SkippedLines one;
    one.empty = 1;
    EXPECT_EQ(skippedLinesText(one), "skipped 1 line: 1 empty");
}

TEST(WordListSummary, AListWithNothingToSkipSaysNothing) {
    const TempFolder folder;
    const std::filesystem::path list = folder.path() / "list.txt";
    writeText(list, "apple\nberry\ncrane\ndelta\neagle\n");
    const CliResult r = runCli({"-p", "-n", "3", "--wordlist", list.string()});
    EXPECT_EQ(r.exitCode, kExitSuccess);
    EXPECT_EQ(r.err, "");
}

// The figure is that of the list's one table, of all its words, as a table of one length of that size
// gives it; the word lengths asked for count only where they choose the words.
TEST(WordListStrength, IsFiguredForTheListsOneTable) {
    const TempFolder folder;
    const std::filesystem::path list = folder.path() / "list.txt";
    // Seven words of 3 letters and nine of 4, in the diceware form, one of them twice.
    std::string text;
    int line = 0;
    for (const int length : {3, 4}) {
        for (const auto& row : numberedWords(length, length == 3 ? 7 : 9)) {
            text += diceNumber(line++) + "\t" + row.second + "\n";
        }
    }
    text += "66666\taab\n";
    writeText(list, text);
    struct Row {
        std::vector<std::string> args;
        const char* sameAs;
        WordTableSizes tables;
        const char* skipped; // the line that counts the duplicate, when its length is kept
    };
    for (const Row& row : {Row{{"-w", "3", "--word-length", "3-4"},
                               "passphrase words=3 word-length=4",
                               {{0, 16, 0, 0, 0, 0}},
                               "skipped 1 line: 1 duplicate\n"},
                           Row{{"-w", "5", "--group", "mixed"},
                               "passphrase words=5 word-length=5 group=4",
                               {{0, 0, 16, 0, 0, 0}},
                               "skipped 1 line: 1 duplicate\n"},
                           Row{{"-w", "4", "--word-length", "4"},
                               "passphrase words=4 word-length=4",
                               {{0, 9, 0, 0, 0, 0}},
                               ""}}) {
        SCOPED_TRACE(row.sameAs);
        std::vector<std::string> args = {"-p", "--strength", "--wordlist", list.string()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const CliResult r = runCli(args);
        ASSERT_EQ(r.exitCode, kExitSuccess) << r.err;
        const Bits bits = strengthOf(*parseSettings(row.sameAs), row.tables);
        EXPECT_EQ(r.err, row.skipped + std::string("Strength: min-entropy ") + strengthText(bits) +
                             ", Shannon entropy " + bitsText(bits.shannon) + " bits\n");
    }
}
} // namespace
