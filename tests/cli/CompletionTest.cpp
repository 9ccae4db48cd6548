// The shell completions offer every long flag of the help and the values of --case, --group and
// --word-length, in bash, zsh and fish.
#include "support/CliRun.h"
#include "support/RowName.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

namespace {
const std::string kFolder = ZELVANE_COMPLETIONS;

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a shell command line writes on standard output, and whether it exited with 0.
std::string shellOutput(const std::string& command, bool& succeeded) {
    // starts: sh bash zsh fish cut
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (pipe == nullptr) {
        succeeded = false;
        return out;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    succeeded = pclose(pipe) == 0;
    return out;
}

std::set<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::set<std::string> words;
    for (std::string word; in >> word;) {
        words.insert(word);
    }
    return words;
}

struct CompletionFile {
    const char* name;
    std::string file;
    // How the file names a long flag, "{}" standing for the flag's name without its dashes.
    std::string longFlag;
};
using rows::PrintTo;

class CompletionFiles : public testing::TestWithParam<CompletionFile> {};

TEST_P(CompletionFiles, NameEveryLongFlagOfTheHelp) {
    const CompletionFile& c = GetParam();
    const std::string text = fileText(kFolder + "/" + c.file);
    ASSERT_FALSE(text.empty()) << c.file;
    const std::string help = runCli({"--help"}).out;
    static const std::regex kFlag("--([a-z][a-z-]*[a-z])");
    int flags = 0;
    for (std::sregex_iterator it(help.begin(), help.end(), kFlag), end; it != end; ++it) {
        ++flags;
        std::string named = c.longFlag;
        named.replace(named.find("{}"), 2, it->str(1));
        EXPECT_TRUE(std::regex_search(text, std::regex(named + "([^a-z-]|$)")))
            << it->str() << " in " << c.file;
    }
    EXPECT_GE(flags, 17);
}

INSTANTIATE_TEST_SUITE_P(Shells, CompletionFiles,
                         testing::Values(CompletionFile{"Bash", "zelvane-cli.bash", "--{}"},
                                         CompletionFile{"Zsh", "_zelvane-cli", "--{}"},
                                         CompletionFile{"Fish", "zelvane-cli.fish", "-l {}"}),
                         [](const testing::TestParamInfo<CompletionFile>& info) { return info.param.name; });

struct ValueCase {
    const char* name;
    // The words of the command line, the last one being completed.
    std::string words;
    std::set<std::string> offered;
};

const std::set<std::string> kRangesFromThree = {"3-4", "3-5", "3-6", "3-7", "3-8"};

const ValueCase kValueCases[] = {
    {"Case", "--case \"\"", {"lower", "upper", "proper", "mixed"}},
    {"CaseStarted", "--case p", {"proper"}},
    {"Group", "-p --group \"\"", {"numeric", "special", "mixed"}},
    {"WordLengthRange", "-p --word-length 3-", kRangesFromThree},
    {"LongFlag", "--sep", {"--separator"}},
};

class BashCompletion : public testing::TestWithParam<ValueCase> {};

// The completion function driven as bash drives it on Tab.
TEST_P(BashCompletion, OffersTheValues) {
    const ValueCase& c = GetParam();
    bool succeeded = false;
    const std::string out =
        shellOutput("bash -c 'source " + kFolder + "/zelvane-cli.bash && COMP_WORDS=(zelvane-cli " + c.words +
                        ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _zelvane_cli && "
                        "printf \"%s\\n\" \"${COMPREPLY[@]}\"'",
                    succeeded);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(wordsOf(out), c.offered) << out;
}

INSTANTIATE_TEST_SUITE_P(Values, BashCompletion, testing::ValuesIn(kValueCases),
                         [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

struct FileNameCase {
    const char* name;
    // What bash runs before the completion file, such as the bash-completion package's loader.
    std::string before;
};

class BashFileNames : public testing::TestWithParam<FileNameCase> {};

// A file name with a space in it is offered as one name, with or without the bash-completion
// package's helpers.
TEST_P(BashFileNames, KeepANameWithASpaceWhole) {
    const TestFolder folder;
    for (const char* name : {"my words.txt", "my list.txt", "other.txt"}) {
        std::ofstream(folder.path / name) << "apple\n";
    }
    const std::string typed = (folder.path / "my").string();
    bool succeeded = false;
    const std::string out =
        shellOutput("bash -c '" + GetParam().before + "source " + kFolder +
                        "/zelvane-cli.bash && COMP_WORDS=(zelvane-cli -p --wordlist \"" + typed +
                        "\") && COMP_CWORD=3 && _zelvane_cli && "
                        "printf \"%s\\n\" \"${COMPREPLY[@]}\"'",
                    succeeded);
    EXPECT_TRUE(succeeded);
    std::set<std::string> offered;
    for (const std::string& line : linesOf(out)) {
        offered.insert(line);
    }
    EXPECT_EQ(offered, (std::set<std::string>{typed + " words.txt", typed + " list.txt"})) << out;
}

INSTANTIATE_TEST_SUITE_P(Shells, BashFileNames,
                         testing::Values(FileNameCase{"PlainBash", ""},
                                         FileNameCase{
                                             "WithBashCompletion",
                                             "source /usr/share/bash-completion/bash_completion && "}),
                         [](const testing::TestParamInfo<FileNameCase>& info) { return info.param.name; });

class FishCompletion : public testing::TestWithParam<ValueCase> {};

// fish tells what it would offer for a command line; each offer is followed by its description.
TEST_P(FishCompletion, OffersTheValues) {
    const ValueCase& c = GetParam();
    std::string words = std::regex_replace(c.words, std::regex("\"\"$"), "");
    bool succeeded = false;
    const std::string out =
        shellOutput("fish --no-config -c 'source " + kFolder +
                        "/zelvane-cli.fish; complete -C \"zelvane-cli " + words + "\"' | cut -f1",
                    succeeded);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(wordsOf(out), c.offered) << out;
}

INSTANTIATE_TEST_SUITE_P(Values, FishCompletion, testing::ValuesIn(kValueCases),
                         [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// The zsh and fish descriptions repeat the ranges the help text builds from the limits.
TEST(ShellCompletion, DescriptionsGiveTheRangesOfTheHelp) {
    const std::string help = runCli({"--help"}).out;
    std::set<std::string> helpRanges;
    static const std::regex kHelpRange(R"(--([a-z-]+)[^\n]*?(\d+ to \d+) \(default)");
    for (std::sregex_iterator it(help.begin(), help.end(), kHelpRange), end; it != end; ++it) {
        helpRanges.insert(it->str(1) + " " + it->str(2));
    }
    ASSERT_TRUE(helpRanges.contains("count 1 to 1000000"));
    const std::pair<const char*, std::regex> files[] = {
        {"_zelvane-cli", std::regex(R"(--([a-z-]+)=\}'\[[^\]\n]*?(\d+ to \d+)\])")},
        {"zelvane-cli.fish", std::regex(R"(-l ([a-z-]+) [^\n]*?(\d+ to \d+)')")},
    };
    for (const auto& [file, pattern] : files) {
        const std::string text = fileText(kFolder + "/" + file);
        int ranges = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
            ++ranges;
            EXPECT_TRUE(helpRanges.contains(it->str(1) + " " + it->str(2))) << it->str() << " in " << file;
        }
        EXPECT_GE(ranges, 3) << file;
    }
}

TEST(ShellCompletion, BashRegistersTheFunction) {
    bool succeeded = false;
    const std::string out =
        shellOutput("bash -c 'source " + kFolder + "/zelvane-cli.bash; complete -p zelvane-cli'", succeeded);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(out, "complete -F _zelvane_cli zelvane-cli\n");
}

// zsh's completion system finds the file on its function path by the name on its first line.
TEST(ShellCompletion, ZshTakesTheFileForTheCommand) {
    bool succeeded = false;
    const std::string out =
        shellOutput("zsh -f -n " + kFolder + "/_zelvane-cli && zsh -fc 'fpath=(" + kFolder +
                        " $fpath); autoload -Uz compinit; compinit -u -D; print -r -- "
                        "${_comps[zelvane-cli]}'",
                    succeeded);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(out, "_zelvane-cli\n");
}
} // namespace
