// zelvane-cli --rules: passwords that a site's published rules accept, the flags it leaves no room
// for, and what --json and --strength say of them.
#include "cli/ExitCodes.h"
#include "engine/rules/PasswordRulesText.h"
#include "engine/rules/RulesCheck.h"
#include "support/CliRun.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
using rows::PrintTo;

struct SiteRow {
    const char* name;
    std::string rules;
    std::vector<std::string> more;
    std::size_t length;
};

class RulesFlag : public testing::TestWithParam<SiteRow> {};

TEST_P(RulesFlag, EveryPasswordMeetsTheRules) {
    const SiteRow& row = GetParam();
    std::vector<std::string> args{"--rules", row.rules, "-n", "300"};
    args.insert(args.end(), row.more.begin(), row.more.end());
    const CliResult r = runCli(args, 5);
    ASSERT_EQ(r.exitCode, kExitSuccess) << r.err;
    EXPECT_EQ(r.err, "");
    const std::optional<PasswordRules> rules = readPasswordRules(row.rules);
    ASSERT_TRUE(rules);
    const std::vector<std::string> lines = linesOf(r.out);
    EXPECT_EQ(lines.size(), 300u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.size(), row.length) << line;
        EXPECT_TRUE(meetsRules(line, *rules)) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sites, RulesFlag,
    testing::Values(
        SiteRow{"Example",
                "minlength: 8; maxlength: 20; max-consecutive: 2; required: upper; required: digit; "
                "allowed: lower, [-_&#@];",
                {},
                20},
        SiteRow{"ThreeClassesAndARun",
                "minlength: 8; maxlength: 20; max-consecutive: 4; required: lower, upper; required: digit; "
                "allowed: [%&_?#=];",
                {},
                20},
        SiteRow{
            "EverySmallClass",
            "minlength: 8; maxlength: 20; max-consecutive: 3; required: lower; required: upper; required: "
            "digit; allowed: [-@#*()+={}/?~;,._];",
            {},
            20},
        SiteRow{"LongerThanTwenty",
                "minlength: 24; required: digit; required: digit; required: special; allowed: lower;",
                {},
                24},
        SiteRow{"ShorterThanTwenty", "maxlength: 12; required: upper; required: lower;", {}, 12},
        SiteRow{"LengthAsked",
                "minlength: 8; maxlength: 64; required: special; allowed: upper, lower;",
                {"-l", "40"},
                40},
        SiteRow{"CapitalsAndDigitsOnly", "allowed: upper, digit; max-consecutive: 1;", {"-l", "10"}, 10},
        SiteRow{"HexadecimalLike", "minlength: 6; maxlength: 6; allowed: [abcdef0123456789];", {}, 6}));

struct RefusedRow {
    const char* name;
    std::vector<std::string> args;
    // Standard error holds this.
    const char* says;
};

class RulesFlagRefused : public testing::TestWithParam<RefusedRow> {};

TEST_P(RulesFlagRefused, WithUsageStatusAndReason) {
    const RefusedRow& row = GetParam();
    const CliResult r = runCli(row.args);
    EXPECT_EQ(r.exitCode, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
}

const std::string kSome = "minlength: 10; maxlength: 20; required: digit;";

INSTANTIATE_TEST_SUITE_P(
    Rows, RulesFlagRefused,
    testing::Values(
        RefusedRow{"Passphrase", {"--rules", kSome, "-p"}, "--passphrase: not allowed with --rules"},
        RefusedRow{"Columns", {"--rules", kSome, "--columns"}, "--columns: not allowed with --rules"},
        RefusedRow{"Numeric", {"--rules", kSome, "--numeric", "2"}, "--numeric: not allowed with --rules"},
        RefusedRow{"Special", {"--special", "2", "--rules", kSome}, "--special: not allowed with --rules"},
        RefusedRow{"Mixed", {"--rules", kSome, "--mixed", "1"}, "--mixed: not allowed with --rules"},
        RefusedRow{"Case", {"--rules", kSome, "--case", "upper"}, "--case: not allowed with --rules"},
        RefusedRow{"Omit", {"--rules", kSome, "--omit", "#"}, "--omit: not allowed with --rules"},
        RefusedRow{"LengthBelow", {"--rules", kSome, "-l", "8"}, "a whole number from 10 to 20"},
        RefusedRow{"LengthAbove", {"--rules", kSome, "-l", "21"}, "a whole number from 10 to 20"},
        RefusedRow{"NoLength", {"--rules", "minlength: 12; maxlength: 10;"}, "allow no length"},
        RefusedRow{"TooShortForTheGenerator", {"--rules", "maxlength: 2;"}, "3 to 128"},
        RefusedRow{"NoLetter", {"--rules", "allowed: digit, special;"}, "allow no letter"},
        RefusedRow{"SpaceOnly", {"--rules", "required: [ ]; allowed: lower;"}, "never makes one"},
        RefusedRow{"Typo", {"--rules", "minlength: 8; requird: digit;"}, "requird"},
        RefusedRow{"RequiredPastTheLength",
                   {"--rules",
                    "maxlength: 4; required: digit; required: digit; required: upper; required: lower; "
                    "required: special;"},
                   "more than a password of 4"}));

TEST(RulesFlagJson, EchoesTheRulesAndTheSettingsChosenWithABound) {
    const std::string text = "required: digit; required: upper; allowed: lower; maxlength: 16";
    const CliResult r = runCli({"--rules", text, "-n", "3", "--json"});
    ASSERT_EQ(r.exitCode, kExitSuccess) << r.err;
    const nlohmann::json document = nlohmann::json::parse(r.out);
    EXPECT_EQ(document["results"].size(), 3u);
    EXPECT_EQ(document["rules"]["text"], passwordRulesText(*readPasswordRules(text)));
    EXPECT_GT(document["rules"]["acceptance"]["atLeast"].get<double>(), 0.001);
    EXPECT_GE(document["rules"]["triesPerPassword"]["atMost"].get<int>(), 1);
    const nlohmann::json& settings = document["settings"];
    EXPECT_EQ(settings["mode"], "passwords");
    EXPECT_EQ(settings["count"], 3);
    EXPECT_EQ(settings["length"], 16);
    EXPECT_EQ(document["strength"]["minEntropy"]["kind"], "bound");
    EXPECT_EQ(document["strength"]["shannon"]["kind"], "bound");
    EXPECT_GT(document["strength"]["minEntropy"]["bits"].get<double>(), 60);
}

TEST(RulesFlagStrength, SaysTheFigureIsABound) {
    const CliResult r = runCli({"--rules", "required: digit; allowed: lower;", "--strength"});
    ASSERT_EQ(r.exitCode, kExitSuccess) << r.err;
    EXPECT_NE(r.err.find("lower bounds under the rules"), std::string::npos) << r.err;
}
} // namespace
