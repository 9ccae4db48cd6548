// The one rule for reading the command line: it is read whole before anything is done, a usage
// error wins over --help and --version, and --help over --version; arguments after "--" are
// reported in the order given; numbers take leading zeros; a short option's value is the next
// argument or joined to it, with no "="; a flag takes no value.
#include "cli/ExitCodes.h"
#include "support/CliRun.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {
// Runs the command line once for each row of a table and compares the exit code, standard error
// and standard output with what the row expects. A row's Output value picks how standard output is
// judged: empty, by a piece of the help, by the exact version line, or by the number and length of
// password lines. The single parameterised test holds the checks and the table at the end feeds
// it, so a further rule of the command line usually needs just another row.
enum class Output { Nothing, Help, Version, Passwords };

// Rows are filled by position, so the order of the members matters. The members after err have
// defaults, which lets a usage error row stop at its message and a help row stop at its Output.
struct FlagRuleCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    // Standard error, exactly.
    std::string err;
    // A row that leaves this out still checks something: standard output must then be empty.
    Output output = Output::Nothing;
    // For Output::Passwords: how many, and how long each is.
    std::size_t count = 0;
    // Rows without -l or --length rely on this matching the program's own default length; change
    // the two together.
    std::size_t length = 8;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

class FlagRules : public testing::TestWithParam<FlagRuleCase> {};

TEST_P(FlagRules, GiveOneAnswer) {
    const FlagRuleCase& c = GetParam();
    // No seed is passed, so the checks below look at how many passwords come and how long they
    // are, not at their characters.
    const CliResult r = runCli(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, c.err);
    switch (c.output) {
    case Output::Nothing:
        EXPECT_EQ(r.out, "");
        break;
    case Output::Help:
        // One piece of the usage line is enough to tell help from the version line or passwords,
        // and the rest of the help can change without touching this test.
        EXPECT_NE(r.out.find("Usage: zelvane-cli"), std::string::npos) << r.out;
        break;
    case Output::Version:
        EXPECT_EQ(r.out, "zelvane-cli 1.3\n");
        break;
    case Output::Passwords: {
        const std::vector<std::string> lines = linesOf(r.out);
        // A wrong count does not end the test, so the lengths of the lines that did come are still
        // reported.
        EXPECT_EQ(lines.size(), c.count) << r.out;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.size(), c.length) << line;
        }
        break;
    }
    }
}

// These endings follow the quoted value. A row puts the program name, the long flag and the value
// in front: "-n 0" gives --count: "0" and then this text, though the short form was typed.
const std::string kCountRange = "is not allowed; use a whole number from 1 to 1000000\n";
const std::string kLengthRange = "is not allowed; use a whole number from 3 to 128\n";
const std::string kNoValue = "is not allowed; use the flag alone, without a value\n";

INSTANTIATE_TEST_SUITE_P(
    CommandLines, FlagRules,
    testing::Values(
        FlagRuleCase{"VersionThenAnUnknownFlag",
                     {"--version", "--bogus"},
                     kExitUsage,
                     "zelvane-cli: not expected: \"--bogus\"\n"},
        FlagRuleCase{"UnknownFlagThenHelp",
                     {"--bogus", "--help"},
                     kExitUsage,
                     "zelvane-cli: not expected: \"--bogus\"\n"},
        FlagRuleCase{"HelpWithABadValue",
                     {"--help", "-n", "0"},
                     kExitUsage,
                     "zelvane-cli: --count: \"0\" " + kCountRange},
        FlagRuleCase{
            "HelpWithFlagsThatConflict",
            {"--help", "-p", "-l", "10"},
            kExitUsage,
            "zelvane-cli: --length: not allowed with --passphrase; use --words, --word-length and --group\n"},
        FlagRuleCase{"NoShortVersionFlag", {"-V"}, kExitUsage, "zelvane-cli: not expected: \"-V\"\n"},
        FlagRuleCase{"HelpThenVersion", {"--help", "--version"}, kExitSuccess, "", Output::Help},
        FlagRuleCase{"VersionThenHelp", {"--version", "-h"}, kExitSuccess, "", Output::Help},
        FlagRuleCase{"VersionWithARun", {"-n", "5", "--version"}, kExitSuccess, "", Output::Version},
        FlagRuleCase{"ArgumentsAfterTheMarkInTheirOrder",
                     {"--", "-n", "5"},
                     kExitUsage,
                     "zelvane-cli: not expected: \"-n\", \"5\"\n"},
        FlagRuleCase{"ArgumentsAroundFlagsInTheirOrder",
                     {"one", "-n", "2", "two", "--", "three", "four"},
                     kExitUsage,
                     "zelvane-cli: not expected: \"one\", \"two\", \"three\" and 1 more\n"},
        // Other generators' habits are refused, and answered with the flag that does the job here.
        FlagRuleCase{
            "PwgenSecure",
            {"-s"},
            kExitUsage,
            "zelvane-cli: not expected: \"-s\"; every password here is drawn at random, as pwgen -s "
            "makes them, so leave it out; for special characters (keepassxc-cli -s) use --special K, "
            "for example --special 2\n"},
        FlagRuleCase{
            "PwgenSymbols",
            {"-l", "12", "-y"},
            kExitUsage,
            "zelvane-cli: not expected: \"-y\"; did you mean --special 1? pwgen -y asks for a special "
            "character; --special K turns K letters of each password into them\n"},
        FlagRuleCase{"PwgenAmbiguous",
                     {"-B"},
                     kExitUsage,
                     "zelvane-cli: not expected: \"-B\"; did you mean --no-lookalikes, as pwgen -B?\n"},
        FlagRuleCase{"PwgenOneALineAmongOthers",
                     {"--bogus", "-1"},
                     kExitUsage,
                     "zelvane-cli: not expected: \"--bogus\", \"-1\"; every result is on a line of its own "
                     "already, as pwgen -1 prints them, so leave it out\n"},
        FlagRuleCase{
            "PwgenLengthAndCount",
            {"16", "5"},
            kExitUsage,
            "zelvane-cli: not expected: \"16\", \"5\"; \"zelvane-cli 16 5\" is pwgen's form; here it "
            "is \"-l 16 -n 5\"\n"},
        FlagRuleCase{"PwgenLengthAfterTheMark",
                     {"--case", "upper", "--", "020"},
                     kExitUsage,
                     "zelvane-cli: not expected: \"020\"; \"zelvane-cli 020\" is pwgen's form; here it is "
                     "\"-l 020\"\n"},
        // pwgen's operands are a password's length and count: no answer in -l for a passphrase.
        FlagRuleCase{"NumbersForAPassphrase", {"-p", "4"}, kExitUsage, "zelvane-cli: not expected: \"4\"\n"},
        // Nor an answer in a password flag, which a passphrase run refuses.
        FlagRuleCase{
            "SymbolsForAPassphrase", {"-p", "-y"}, kExitUsage, "zelvane-cli: not expected: \"-y\"\n"},
        FlagRuleCase{"SecureForAPassphrase", {"-s", "-p"}, kExitUsage, "zelvane-cli: not expected: \"-s\"\n"},
        FlagRuleCase{"AmbiguousForAPassphrase",
                     {"--passphrase", "-B"},
                     kExitUsage,
                     "zelvane-cli: not expected: \"-B\"\n"},
        FlagRuleCase{"OneALineForAPassphrase",
                     {"-p", "-1"},
                     kExitUsage,
                     "zelvane-cli: not expected: \"-1\"; every result is on a line of its own already, as "
                     "pwgen -1 prints them, so leave it out\n"},
        FlagRuleCase{"ThreeNumbersAreNoOnesForm",
                     {"16", "5", "2"},
                     kExitUsage,
                     "zelvane-cli: not expected: \"16\", \"5\", \"2\"\n"},
        FlagRuleCase{"TheMarkAlone", {"-n", "2", "--"}, kExitSuccess, "", Output::Passwords, 2},
        FlagRuleCase{"ThreeLeadingZeros", {"-n", "0005"}, kExitSuccess, "", Output::Passwords, 5},
        FlagRuleCase{"FourLeadingZeros", {"-n", "00005"}, kExitSuccess, "", Output::Passwords, 5},
        FlagRuleCase{"ManyLeadingZeros",
                     {"-n", "000000000000000000000000005"},
                     kExitSuccess,
                     "",
                     Output::Passwords,
                     5},
        FlagRuleCase{"LeadingZerosInEveryNumber",
                     {"-n", "02", "-l", "012", "--numeric", "011"},
                     kExitSuccess,
                     "",
                     Output::Passwords,
                     2,
                     12},
        FlagRuleCase{"TooLargeForAnyNumber",
                     {"-n", "99999999999999999999"},
                     kExitUsage,
                     "zelvane-cli: --count: \"99999999999999999999\" " + kCountRange},
        FlagRuleCase{"ShortOptionJoined", {"-l12"}, kExitSuccess, "", Output::Passwords, 1, 12},
        FlagRuleCase{
            "ShortOptionWithEquals", {"-l=12"}, kExitUsage, "zelvane-cli: --length: \"=12\" " + kLengthRange},
        FlagRuleCase{"LongOptionWithEquals", {"--length=12"}, kExitSuccess, "", Output::Passwords, 1, 12},
        FlagRuleCase{
            "FlagWithAValue", {"--columns=yes"}, kExitUsage, "zelvane-cli: --columns: \"yes\" " + kNoValue},
        FlagRuleCase{"FlagTurnedOffByAValue",
                     {"--strength=0"},
                     kExitUsage,
                     "zelvane-cli: --strength: \"0\" " + kNoValue}),
    [](const testing::TestParamInfo<FlagRuleCase>& info) { return info.param.name; });
} // namespace
