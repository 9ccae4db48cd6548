// The hand-written manual page and the help text name the same flags.
#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

namespace {
std::set<std::string> longFlags(const std::string& text) {
    static const std::regex kFlag("--[a-z][a-z-]*[a-z]");
    std::set<std::string> flags;
    for (std::sregex_iterator it(text.begin(), text.end(), kFlag), end; it != end; ++it) {
        flags.insert(it->str());
    }
    return flags;
}

// The page's text with roff's escaped hyphens as plain ones.
std::string manPageText() {
    std::ifstream in(ZELVANE_MAN_PAGE);
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::regex_replace(source, std::regex(R"(\\-)"), "-");
}

TEST(ManPage, NamesEveryFlagOfTheHelpTextAndNoOther) {
    const std::set<std::string> helpFlags = longFlags(runCli({"--help"}).out);
    ASSERT_TRUE(helpFlags.contains("--passphrase"));
    EXPECT_EQ(longFlags(manPageText()), helpFlags);
}
} // namespace
