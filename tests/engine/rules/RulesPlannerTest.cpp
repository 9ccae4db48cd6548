// The settings chosen for a site's rules, the rules refused, and the chance and strength figures
// against the real generator's draws (seeded; each check fails a correct program with a chance
// below 10^-6).
#include "engine/rules/RulesPlanner.h"
#include "engine/CharacterSets.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/rules/AcceptanceBound.h"
#include "engine/rules/RulesCheck.h"
#include "engine/rules/RulesDraw.h"
#include "engine/strength/Strength.h"
#include "support/FixedClock.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/RulesOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {
using rows::PrintTo;

// A sample's share may fall this far below its chance with a probability of at most 10^-6
// (Hoeffding: exp(-2 n t^2)).
double hoeffdingMargin(int samples) {
    return std::sqrt(std::log(1e6) / (2.0 * samples));
}

// Draws with the settings, as the rules' runs do: each password a batch of its own.
class Sampler {
public:
    explicit Sampler(std::uint64_t seed) : random_(SodiumRandom::fromSeed(seed)) {}
    std::string next(const Settings& settings) {
        const std::string batch = engine_.run(settings);
        return batch.substr(0, batch.find_first_of(" \r\n"));
    }
    basPassphrase& engine() { return engine_; }
    RecordingMessages messages;

private:
    SodiumRandom random_;
    FixedClock clock_;
    basPassphrase engine_{random_, clock_, Yield{}, messages};
};

// Refused rules, and the words the sentence must hold.
struct RefusalRow {
    const char* name;
    RulesOf rules;
    int length;
    const char* says;
};

class PlanRefused : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(PlanRefused, WithASentenceSayingWhy) {
    const RefusalRow& row = GetParam();
    std::string why;
    EXPECT_FALSE(planPasswords(row.rules.rules(), row.length, &why));
    EXPECT_NE(why.find(row.says), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlanRefused,
    ::testing::Values(
        RefusalRow{"NoLetter", RulesOf{{}, {}, {}, {}, {kDigitClass, kSpecialClass}}, 20, "no letter"},
        RefusalRow{"QuoteOnly", RulesOf{{}, {}, {}, {charactersOf("\"' `")}, {kLowerClass}}, 20,
                   "never makes"},
        RefusalRow{"MoreRequiredThanLength",
                   RulesOf{{}, {}, {}, {kDigitClass, kDigitClass, kDigitClass, kDigitClass}, {kLowerClass}},
                   3, "more than a password of 3"},
        // Only `a` to `c` after the first letter: a password of 20 would be drawn thousands of times.
        RefusalRow{"TooRare", RulesOf{{}, {}, {}, {}, {charactersOf("abc")}}, 20, "can be shown"},
        RefusalRow{"NoRunsAtAll", RulesOf{{}, {}, 0, {}, {}}, 20, "can be shown"},
        // The bound on runs is loose: about 7 in 10 mixed-case passwords of 30 with 14 converted meet
        // these rules, so the sentence may say only that no settings are shown to meet them.
        RefusalRow{"RunsBoundLoosely", RulesOf{{}, {}, 1, {kUpperClass, kLowerClass, kDigitClass}, {}}, 30,
                   "can be shown to meet the rules at least once in 1000 draws"},
        RefusalRow{"NineSingleCharacters",
                   RulesOf{{},
                           {},
                           {},
                           {charactersOf("a"), charactersOf("b"), charactersOf("c"), charactersOf("d"),
                            charactersOf("e"), charactersOf("f"), charactersOf("g"), charactersOf("h"),
                            charactersOf("i")},
                           {kPrintableClass}},
                   40, "too many ways"}));

// The kept steps the planner takes give what drawing the positions one after another gives.
TEST(AcceptanceBound, KeptStepsCountAsThePlainWay) {
    const PasswordRules rules =
        RulesOf{{}, {}, {}, {kDigitClass, kDigitClass, charactersOf("-_"), kSpecialClass}, {kLowerClass}}
            .rules();
    AcceptanceBound bound(rules);
    Settings settings;
    settings.passwordLength = 12;
    settings.passwordSpecial = SpecialOption::NumericAndSpecial;
    for (int converted = 1; converted < 12; ++converted) {
        settings.lettersToConvert = converted;
        const CodeLaw law = nonLetterLaw(NonLetterKind::DigitOrSpecial, "");
        const double plain = bound.allowedAndMatched(
            {{&lowerLetterLaw(), 1}, {&law, converted}, {&lowerLetterLaw(), 11 - converted}});
        EXPECT_NEAR(bound.of(settings), plain, 1e-8) << converted;
    }
}

struct LengthRow {
    const char* name;
    RulesOf rules;
    bool allowed;
    int shortest;
    int longest;
    int fallback;
};

class PlanLengths : public ::testing::TestWithParam<LengthRow> {};

TEST_P(PlanLengths, TwentyWithinTheRange) {
    const LengthRow& row = GetParam();
    std::string why;
    const std::optional<LengthRange> range = rulesLengthRange(row.rules.rules(), &why);
    ASSERT_EQ(range.has_value(), row.allowed) << why;
    if (range) {
        EXPECT_EQ(range->shortest, row.shortest);
        EXPECT_EQ(range->longest, row.longest);
        EXPECT_EQ(rulesDefaultLength(*range), row.fallback);
    } else {
        EXPECT_FALSE(why.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlanLengths,
    ::testing::Values(LengthRow{"None", RulesOf{}, true, 3, 128, 20},
                      LengthRow{"Within", RulesOf{8, 64, {}, {}, {}}, true, 8, 64, 20},
                      LengthRow{"RaisedToMin", RulesOf{24, {}, {}, {}, {}}, true, 24, 128, 24},
                      LengthRow{"CutToMax", RulesOf{6, 16, {}, {}, {}}, true, 6, 16, 16},
                      LengthRow{"BelowTheGenerators", RulesOf{{}, 2, {}, {}, {}}, false, 0, 0, 0},
                      LengthRow{"AboveTheGenerators", RulesOf{200, {}, {}, {}, {}}, false, 0, 0, 0},
                      LengthRow{"MinAboveMax", RulesOf{10, 8, {}, {}, {}}, false, 0, 0, 0}));

// The choices that follow from the rules alone.
TEST(RulesPlanner, ChoosesTheCaseTheRulesAllow) {
    const std::optional<RulesPlan> upper =
        planPasswords(RulesOf{{}, {}, {}, {}, {kUpperClass, kDigitClass}}.rules(), 12);
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->settings.caseStyle, CaseStyle::Upper);
    // Every special character but `-` and `_` is omitted, so no draw is spent on one the rules refuse.
    const std::optional<RulesPlan> dash =
        planPasswords(RulesOf{{}, {}, {}, {charactersOf("-_")}, {kLowerClass}}.rules(), 12);
    ASSERT_TRUE(dash);
    EXPECT_EQ(dash->settings.caseStyle, CaseStyle::Lower);
    EXPECT_EQ(dash->settings.passwordSpecial, SpecialOption::SpecialCharMix);
    EXPECT_EQ(dash->settings.omit.size(), 27u);
    EXPECT_EQ(dash->settings.omit.find_first_of("-_"), std::string::npos);
}

TEST(RulesPlanner, WithNoRulesMakesTheStrongestPasswordOfTheLength) {
    const std::optional<RulesPlan> plan = planPasswords(RulesOf{}.rules(), 20);
    ASSERT_TRUE(plan);
    EXPECT_NEAR(plan->acceptance, 1, 1e-6);
    for (const CaseStyle style : {CaseStyle::Lower, CaseStyle::Mixed}) {
        for (int converted = 1; converted < 20; ++converted) {
            Settings other = plan->settings;
            other.caseStyle = style;
            other.passwordSpecial = SpecialOption::NumericAndSpecial;
            other.lettersToConvert = converted;
            EXPECT_LE(strengthOf(other, {}).minEntropy, plan->strength.minEntropy + 1e-6);
        }
    }
}

// Where the chance is exact, the figure is the accepted passwords' own: letters a to g alone are
// equally likely, so three of them give log2(7^3) bits.
TEST(RulesPlanner, FigureIsExactWhereTheChanceIs) {
    const std::optional<RulesPlan> plan =
        planPasswords(RulesOf{3, 3, {}, {}, {charactersOf("abcdefg")}}.rules(), 3);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->settings.caseStyle, CaseStyle::Lower);
    EXPECT_EQ(plan->settings.passwordSpecial, SpecialOption::AlphabeticOnly);
    EXPECT_NEAR(plan->strength.minEntropy, std::log2(343.0), 1e-6);
}

// Settings and rules whose chance is checked against the generator's own draws.
struct ChanceRow {
    const char* name;
    RulesOf rules;
    const char* settings;
    // The bound is the chance itself (no runs to bound, no mixed case to take the worst of).
    bool exact;
    // The special characters kept; the others are omitted. All of them when null.
    const char* kept = nullptr;
};

class AcceptanceChance : public ::testing::TestWithParam<ChanceRow> {};

TEST_P(AcceptanceChance, HoldsAgainstTheGeneratorsDraws) {
    const ChanceRow& row = GetParam();
    const PasswordRules rules = row.rules.rules();
    std::optional<Settings> settings = parseSettings(row.settings, nullptr, kCommandLineLimits);
    ASSERT_TRUE(settings);
    if (row.kept) {
        for (const char c : kSpecialCharacters) {
            if (std::string_view(row.kept).find(c) == std::string_view::npos) {
                settings->omit += c;
            }
        }
    }
    const double bound = AcceptanceBound(rules).of(*settings);
    ASSERT_GT(bound, 0.01);
    constexpr int kSamples = 20000;
    Sampler sampler(7);
    int met = 0;
    for (int i = 0; i < kSamples; ++i) {
        met += meetsRules(sampler.next(*settings), rules) ? 1 : 0;
    }
    const double share = static_cast<double>(met) / kSamples;
    EXPECT_GE(share, bound - hoeffdingMargin(kSamples));
    if (row.exact) {
        EXPECT_LE(share, bound + hoeffdingMargin(kSamples));
    }
}

const RulesOf kUpperLowerDigit{{}, {}, {}, {kUpperClass, kLowerClass, kDigitClass}, {}};

INSTANTIATE_TEST_SUITE_P(
    Rows, AcceptanceChance,
    ::testing::Values(
        ChanceRow{"DigitAmongMixedConversions",
                  RulesOf{{}, {}, {}, {kDigitClass}, {kLowerClass, kSpecialClass}},
                  "passwords length=8 special=4 convert=2", true},
        ChanceRow{"TwoSpecialsOfAFew",
                  RulesOf{{}, {}, {}, {charactersOf("#@"), charactersOf("#@!")}, {kLowerClass}},
                  "passwords length=10 special=3 convert=4", true, "#@!"},
        ChanceRow{"HexAfterTheFirst", RulesOf{{}, {}, {}, {}, {charactersOf("abcdef"), kDigitClass}},
                  "passwords length=6 special=2 convert=4", true},
        ChanceRow{"ProperNeedsLower", RulesOf{{}, {}, {}, {kLowerClass, kDigitClass}, {kUpperClass}},
                  "passwords length=5 case=proper special=2 convert=3", true},
        ChanceRow{"MixedCaseUpperAndLower", kUpperLowerDigit,
                  "passwords length=8 case=mixed special=2 convert=2", false},
        ChanceRow{"MixedCaseShort", kUpperLowerDigit, "passwords length=6 case=mixed special=4 convert=1",
                  false},
        ChanceRow{"NoRunOfTwo", RulesOf{{}, {}, 1, {}, {}}, "passwords length=12 special=2 convert=8", false},
        ChanceRow{"NoRunOfThreeDigits", RulesOf{{}, {}, 2, {kDigitClass}, {kLowerClass}},
                  "passwords length=16 special=2 convert=15", false}));

// The strength figure bounds the likeliest accepted password's chance: among n accepted samples, no
// password may come up k times or more, where C(n, k) 2^(-figure (k - 1)) < 10^-6 (the chance that
// any does, summed over all passwords, is at most that).
struct FigureRow {
    const char* name;
    RulesOf rules;
    int length;
};

class FigureSampling : public ::testing::TestWithParam<FigureRow> {};

TEST_P(FigureSampling, NoAcceptedPasswordIsLikelierThanTheFigureSays) {
    const FigureRow& row = GetParam();
    const PasswordRules rules = row.rules.rules();
    const std::optional<RulesPlan> plan = planPasswords(rules, row.length);
    ASSERT_TRUE(plan);
    constexpr int kAccepted = 20000;
    Sampler sampler(11);
    std::map<std::string, int> counts;
    for (int i = 0; i < kAccepted; ++i) {
        std::string password;
        ASSERT_TRUE(appendPasswordMeetingRules(sampler.engine(), *plan, rules, sampler.messages, password));
        ASSERT_TRUE(meetsRules(password, rules));
        ++counts[password];
    }
    const double log2Likeliest = -plan->strength.minEntropy;
    int threshold = 2;
    for (;; ++threshold) {
        const double log2Chance = (std::lgamma(kAccepted + 1.0) - std::lgamma(threshold + 1.0) -
                                   std::lgamma(kAccepted - threshold + 1.0)) /
                                      std::log(2.0) +
                                  (threshold - 1) * log2Likeliest;
        if (log2Chance < std::log2(1e-6)) {
            break;
        }
    }
    int most = 0;
    for (const auto& entry : counts) {
        most = std::max(most, entry.second);
    }
    EXPECT_LT(most, threshold) << "figure " << plan->strength.minEntropy;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FigureSampling,
    ::testing::Values(
        FigureRow{"LettersAToG", RulesOf{3, 3, {}, {}, {charactersOf("abcdefg")}}, 3},
        FigureRow{"DigitAndCapital", RulesOf{3, 3, {}, {kDigitClass, kUpperClass}, {}}, 3},
        FigureRow{"NoRunOfTwo", RulesOf{4, 4, 1, {}, {kLowerClass, charactersOf("0123")}}, 4},
        FigureRow{"TwoOfAFew",
                  RulesOf{4, 4, {}, {charactersOf("#@!"), charactersOf("#@!")}, {kLowerClass, kUpperClass}},
                  4}));

TEST(RulesDraw, GivesUpPastItsTriesAndSaysSo) {
    const PasswordRules rules = RulesOf{{}, {}, {}, {kDigitClass}, {kLowerClass}}.rules();
    std::optional<RulesPlan> plan = planPasswords(rules, 8);
    ASSERT_TRUE(plan);
    // Settings that never draw a digit stand for a failing source.
    plan->settings.passwordSpecial = SpecialOption::AlphabeticOnly;
    plan->tries = 50;
    Sampler sampler(3);
    std::string text;
    EXPECT_FALSE(appendPasswordMeetingRules(sampler.engine(), *plan, rules, sampler.messages, text));
    EXPECT_TRUE(text.empty());
    ASSERT_EQ(sampler.messages.messages.size(), 1u);
    EXPECT_NE(sampler.messages.messages[0].text.find("50 tries"), std::string::npos);
}
} // namespace
