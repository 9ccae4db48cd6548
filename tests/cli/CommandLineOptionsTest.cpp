// The common form of the flags, which is read without CLI11, means what it means to CLI11: every
// request, answer and usage error of the table is the same from both readers, for the forms the
// common reader takes and for those it leaves to CLI11 (a value it refuses, a flag given twice).
#include "cli/CommandLineOptions.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {
struct FormCase {
    const char* name;
    std::vector<std::string> args;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

// Everything a reading gives, as one text.
std::string described(const ParsedCommandLine& parsed) {
    std::string text = "exit " + std::to_string(parsed.exitCode) + "\nerror " + parsed.error + "\noutput " +
                       parsed.output + "\n";
    if (const std::optional<CommandLineRequest>& r = parsed.request) {
        text += toText(r->settings) + "\ncolumns " + std::to_string(r->columns) + " strength " +
                std::to_string(r->strength) + " json " + std::to_string(r->json) + " separator [" +
                r->separator + "] threads " + std::to_string(r->threads) + " database " +
                r->database.value_or("none") + " list " + r->wordList.value_or("none");
    }
    return text;
}

class CommonForm : public testing::TestWithParam<FormCase> {};

TEST_P(CommonForm, ReadsAsCli11ReadsIt) {
    const FormCase& c = GetParam();
    EXPECT_EQ(described(parseCommandLine(c.args)), described(parseEveryForm(c.args)));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CommonForm,
    testing::Values(
        FormCase{"Nothing", {}}, FormCase{"OnePassword", {"-n", "1", "-l", "20", "--mixed", "19"}},
        FormCase{"LongNames", {"--count", "7", "--length", "12", "--numeric", "3", "--case", "proper"}},
        FormCase{"LeadingZeros", {"-n", "007", "-l", "0012", "--special", "02"}},
        FormCase{"Switches", {"-n", "3", "--strength", "--json"}},
        FormCase{"Columns", {"-n", "1000", "-l", "20", "--columns"}},
        FormCase{"OmitList", {"-l", "9", "--special", "8", "--omit", "#$%&@!#"}},
        FormCase{"Phrases", {"-p", "-n", "3", "-w", "2", "--word-length", "3-8", "--group", "mixed"}},
        FormCase{"PhrasesOnThreads", {"--passphrase", "--threads", "4", "--case", "mixed"}},
        // Values the flag refuses, or that break a rule between flags.
        FormCase{"CountTooLarge", {"-n", "99999999999"}}, FormCase{"CountZero", {"-n", "0"}},
        FormCase{"LengthBelowTheConversion", {"-l", "8", "--mixed", "8"}},
        FormCase{"ConversionNotANumber", {"--numeric", "x"}},
        FormCase{"TwoConversions", {"--numeric", "1", "--special", "1"}},
        FormCase{"UnknownCase", {"--case", "title"}}, FormCase{"OmitALetter", {"--omit", "#a"}},
        FormCase{"PasswordFlagWithPhrases", {"-p", "-l", "9"}},
        FormCase{"PhraseFlagWithPasswords", {"-w", "3"}},
        FormCase{"ColumnsPastTheWindow", {"-n", "1001", "--columns"}},
        FormCase{"ColumnsTooLong", {"-l", "21", "--columns"}},
        FormCase{"JsonWithColumns", {"--json", "--columns"}},
        FormCase{"WordLengthsBackwards", {"-p", "--word-length", "6-4"}},
        FormCase{"UnknownGroup", {"-p", "--group", "letters"}},
        FormCase{"NoThreads", {"-p", "--threads", "0"}},
        // Forms the common reader leaves to CLI11.
        FormCase{"GivenTwice", {"-n", "3", "--count", "4"}}, FormCase{"SwitchTwice", {"--json", "--json"}},
        FormCase{"NoValue", {"-n"}}, FormCase{"ValueWithEquals", {"--count=5", "-l", "9"}},
        FormCase{"JoinedShortValue", {"-n5"}}, FormCase{"JoinedSwitches", {"-pn", "3"}},
        FormCase{"ValueLikeAFlag", {"--omit", "-"}}, FormCase{"EmptyValue", {"--omit", ""}},
        FormCase{"SwitchWithAValue", {"--json=yes"}}, FormCase{"Extras", {"-n", "3", "more", "--", "x"}},
        FormCase{"EndOfFlags", {"--", "-n", "3"}}, FormCase{"Help", {"-n", "3", "--help"}},
        FormCase{"Version", {"--version"}}, FormCase{"Separator", {"-p", "-d", "-="}},
        FormCase{"WordList", {"-p", "--wordlist", "words.txt"}},
        FormCase{"Database", {"-p", "--database", "x"}}, FormCase{"UnknownFlag", {"--colour"}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });
} // namespace
