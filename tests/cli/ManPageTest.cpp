// The hand-written manual page and the help text name the same flags, and the page's examples run.
#include "cli/ExitCodes.h"
#include "support/CliRun.h"
#include "support/RowName.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {
std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        std::string match;
        for (std::size_t group = 1; group < it->size(); ++group) {
            if (group > 1) {
                match += ' ';
            }
            match += it->str(group);
        }
        found.insert(match.empty() ? it->str() : match);
    }
    return found;
}

const std::regex kLongFlag("--[a-z][a-z-]*[a-z]");

// The page's text with roff's escaped hyphens as plain ones.
std::string manPageText() {
    std::ifstream in(ZELVANE_MAN_PAGE);
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::regex_replace(source, std::regex(R"(\\-)"), "-");
}

TEST(ManPage, NamesEveryFlagOfTheHelpTextAndNoOther) {
    const std::set<std::string> helpFlags = matches(runCli({"--help"}).out, kLongFlag);
    ASSERT_TRUE(helpFlags.contains("--passphrase"));
    EXPECT_EQ(matches(manPageText(), kLongFlag), helpFlags);
}

TEST(ManPage, GivesEachLongFlagTheShortNameTheHelpGivesIt) {
    const std::set<std::string> helpPairs =
        matches(runCli({"--help"}).out, std::regex("(-[a-zA-Z]),(--[a-z-]+)"));
    ASSERT_TRUE(helpPairs.contains("-d --separator"));
    EXPECT_EQ(matches(manPageText(), std::regex(R"((-[a-zA-Z]) ", " (--[a-z-]+))")), helpPairs);
}

// The page repeats the ranges the help text builds from the limits; a changed limit must change
// both.
TEST(ManPage, GivesEachNumberTheRangeAndDefaultOfTheHelp) {
    const std::string range = R"((\d+ to \d+ \(default \d+\)))";
    const std::set<std::string> help =
        matches(runCli({"--help"}).out, std::regex("(--[a-z-]+)[^\n]*?" + range));
    ASSERT_TRUE(help.contains("--count 1 to 1000000 (default 1)"));
    EXPECT_EQ(matches(manPageText(), std::regex("\\.BR? [^\n]*(--[a-z-]+)[^\n]*\n[^\n]*?" + range)), help);
}

// The text of the OPTIONS section: the entries of the flags, up to the section's first subsection.
std::string optionsSection(const std::string& page) {
    const std::size_t start = page.find(".SH OPTIONS\n");
    const std::size_t end = page.find("\n.S", start + 1);
    return page.substr(start, end - start);
}

// Each flag's entry is a list item of its own, its tag the line after `.TP`; a flag whose tag is lost
// reads as part of the entry before it.
TEST(ManPage, GivesEveryFlagOfTheHelpAnEntryOfItsOwn) {
    const std::string options = optionsSection(manPageText());
    std::string tags;
    for (std::size_t at = options.find(".TP\n"); at != std::string::npos;
         at = options.find(".TP\n", at + 1)) {
        const std::size_t tag = at + 4;
        tags += options.substr(tag, options.find('\n', tag) - tag) + "\n";
    }
    EXPECT_EQ(matches(tags, kLongFlag), matches(runCli({"--help"}).out, kLongFlag));
}

// Test names show the row, not its bytes.
using rows::PrintTo;

struct RefusedBesideRulesCase {
    const char* name;
    // The flag, and its value when it takes one.
    std::vector<std::string> flag;
};

class RefusedBesideRules : public testing::TestWithParam<RefusedBesideRulesCase> {};

// The --rules entry names every flag the command line refuses beside it.
TEST_P(RefusedBesideRules, IsNamedInTheRulesEntry) {
    std::vector<std::string> args{"--rules", "minlength: 8; allowed: lower"};
    args.insert(args.end(), GetParam().flag.begin(), GetParam().flag.end());
    const CliResult r = runCli(args);
    EXPECT_EQ(r.exitCode, kExitUsage);
    EXPECT_NE(r.err.find("not allowed with --rules"), std::string::npos) << r.err;
    const std::string options = optionsSection(manPageText());
    const std::size_t entry = options.find(".TP\n.BI --rules ");
    ASSERT_NE(entry, std::string::npos);
    const std::string text = options.substr(entry, options.find("\n.TP", entry + 1) - entry);
    const std::size_t refused = text.find("Refused with");
    ASSERT_NE(refused, std::string::npos) << text;
    const std::string sentence = text.substr(refused, text.find(".\n", refused) + 1 - refused);
    const std::string& flag = GetParam().flag.front();
    EXPECT_TRUE(sentence.find(" " + flag + " ") != std::string::npos ||
                sentence.find(" " + flag + "\n") != std::string::npos)
        << sentence;
}

INSTANTIATE_TEST_SUITE_P(Flags, RefusedBesideRules,
                         testing::Values(RefusedBesideRulesCase{"Passphrase", {"--passphrase"}},
                                         RefusedBesideRulesCase{"Columns", {"--columns"}},
                                         RefusedBesideRulesCase{"Numeric", {"--numeric", "1"}},
                                         RefusedBesideRulesCase{"Special", {"--special", "1"}},
                                         RefusedBesideRulesCase{"Mixed", {"--mixed", "1"}},
                                         RefusedBesideRulesCase{"Case", {"--case", "upper"}},
                                         RefusedBesideRulesCase{"Omit", {"--omit", "#"}},
                                         RefusedBesideRulesCase{"NoLookalikes", {"--no-lookalikes"}}),
                         [](const testing::TestParamInfo<RefusedBesideRulesCase>& info) {
                             return info.param.name;
                         });

struct PeerFlagCase {
    const char* name;
    std::vector<std::string> args;
    // The entry's tag in the page's list of other generators' flags.
    std::string entry;
    // What both the page and the message answer with.
    std::string answer;
};

class PeerFlags : public testing::TestWithParam<PeerFlagCase> {};

// The page lists the flags of other generators that the command line answers, with the same answer.
TEST_P(PeerFlags, GetTheMessagesAnswerInThePage) {
    const PeerFlagCase& c = GetParam();
    const CliResult r = runCli(c.args);
    EXPECT_EQ(r.exitCode, kExitUsage);
    EXPECT_NE(r.err.find(c.answer), std::string::npos) << r.err;
    const std::string page = std::regex_replace(manPageText(), std::regex(R"(\\~)"), " ");
    const std::size_t section = page.find(".SS Flags of other generators");
    ASSERT_NE(section, std::string::npos);
    const std::size_t entry = page.find(".TP\n" + c.entry + "\n", section);
    ASSERT_NE(entry, std::string::npos) << c.entry;
    const std::string text = page.substr(entry, page.find("\n.TP", entry + 1) - entry);
    EXPECT_NE(text.find(c.answer), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Pwgen, PeerFlags,
    testing::Values(PeerFlagCase{"Secure", {"-s"}, ".B -s", "--special 2"},
                    PeerFlagCase{"Symbols", {"-y"}, ".B -y", "--special 1"},
                    PeerFlagCase{"Ambiguous", {"-B"}, ".B -B", "--no-lookalikes"},
                    PeerFlagCase{"OneALine", {"-1"}, ".B -1", "leave it out"},
                    PeerFlagCase{"LengthAndCount", {"16", "5"}, ".IB LENGTH \" \" COUNT", "-l 16 -n 5"}),
    [](const testing::TestParamInfo<PeerFlagCase>& info) { return info.param.name; });

// The arguments of an example's command line: roff's quotes and backslashes undone, words split at
// spaces outside single quotes, up to a redirection.
std::vector<std::string> exampleArgs(std::string line) {
    line = std::regex_replace(line, std::regex(R"(\\\(aq)"), "'");
    line = std::regex_replace(line, std::regex(R"(\\e)"), "\\");
    std::vector<std::string> args;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) {
                args.push_back(word);
            }
            word.clear();
            inWord = false;
        } else if (c == '>' && !quoted) {
            break;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        args.push_back(word);
    }
    return args;
}

// Where Debian's packages put their word lists (xkcdpass's and diceware's).
const std::regex
    kDebianList(R"(^/usr/lib/python3/dist-packages/(xkcdpass/static|diceware/wordlists)/[^/]+$)");

// A small list in the diceware form of the EFF's lists, to stand in for the Debian list an example
// reads: six words of each length from 1 to 12 letters, enough for every passphrase the examples ask
// of it.
void writeExampleWordList(const std::filesystem::path& path) {
    std::ofstream list(path);
    int line = 0;
    for (int length = 1; length <= 12; ++length) {
        for (const auto& row : numberedWords(length, 6)) {
            list << diceNumber(line++) << '\t' << row.second << '\n';
        }
    }
}

TEST(ManPage, EveryExampleRuns) {
    const TempFolder work;
    const std::filesystem::path list = work.path() / "list.txt";
    writeExampleWordList(list);
    const WorkingFolder inside(work.path());
    const std::string page = manPageText();
    std::istringstream in(page.substr(page.find(".SH EXAMPLES")));
    int examples = 0;
    for (std::string line; std::getline(in, line);) {
        const std::string command = ".B zelvane-cli ";
        if (line.rfind(command, 0) != 0) {
            continue;
        }
        ++examples;
        std::vector<std::string> args = exampleArgs(line.substr(command.size()));
        for (std::string& arg : args) {
            arg = std::regex_match(arg, kDebianList) ? list.string() : arg;
        }
        const CliResult r = runCli(args);
        EXPECT_EQ(r.exitCode, kExitSuccess) << line << "\n" << r.err;
        EXPECT_FALSE(r.out.empty()) << line;
    }
    EXPECT_GE(examples, 6);
}
// A reader who copies an example finds the list it names: one that Debian's packages install.
TEST(ManPage, WordListExamplesNameListsDebianShips) {
    // A file's name or path after the flag; the synopsis's and the flag's own FILE are no file.
    const std::regex wordList(R"(--wordlist ([A-Za-z0-9_./-]+))");
    std::ifstream in(ZELVANE_README);
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string page = manPageText();
    int named = 0;
    for (const std::string* text : {&readme, &page}) {
        for (const std::string& file : matches(*text, wordList)) {
            if (file == "FILE") {
                continue;
            }
            ++named;
            EXPECT_TRUE(std::regex_match(file, kDebianList)) << file;
        }
    }
    EXPECT_GE(named, 2);
}
} // namespace
