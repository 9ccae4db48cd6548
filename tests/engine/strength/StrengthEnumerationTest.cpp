// The strength figure against every outcome of the real generator for tiny settings: each run is made
// once for every combination of draw values, the exact distribution of the output text follows, and
// its entropies must be the figure's.
#include "engine/generator/CharacterDraws.h"
#include "engine/generator/basPassphrase.h"
#include "engine/strength/ShuffleModel.h"
#include "engine/strength/Strength.h"
#include "engine/words/WordDatabase.h"
#include "support/FixedClock.h"
#include "support/GeneratorFixture.h"
#include "support/OmittableCharacters.h"
#include "support/OutcomeEnumeration.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/ScriptedRandom.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {
enum class Draw { Digit, Special, DigitOrSpecial };

// The generator with a word database to open.
struct EngineWithWords : Engine {
    explicit EngineWithWords(RandomSource& random) : Engine(random), words(messages) {}
    WordDatabase words;
};

// The planned draws of a run, each draw's values merged by what they give: a letter draw by the
// letter it makes (its rejected values left out), a non-letter draw by the character the real routine
// returns for it with this omit list.
class Plan {
public:
    explicit Plan(std::string omit) : omit_(std::move(omit)) {}

    void letters(int count) {
        std::map<char, std::vector<int>> byLetter;
        for (int v = 0; v < 123; ++v) {
            if (const auto letter = letterFromDraw(v); letter && !isLetterOmitted(*letter, omit_)) {
                byLetter[*letter].push_back(v);
            }
        }
        std::vector<DrawChoice> choices;
        for (const auto& [letter, values] : byLetter) {
            choices.push_back({drawFor(values.front(), 123), values.size() / 123.0});
        }
        add(choices, count);
    }
    void nonLetters(Draw draw, int count) {
        if (draw == Draw::Digit) {
            std::vector<DrawChoice> choices;
            for (int v = 0; v < 9; ++v) {
                if (!isOmitted(digitFromDraw(v), omit_)) {
                    choices.push_back({drawFor(v, 9), 1 / 9.0});
                }
            }
            add(choices, count);
            return;
        }
        std::map<int, std::vector<int>> byCode;
        for (int v = 0; v < 127; ++v) {
            ScriptedRandom random({drawFor(v, 127)});
            Draws d(random, DrawRules{true, CaseStyle::Lower, omit_});
            try {
                byCode[draw == Draw::Special ? d.draws.Special_Char() : d.draws.Numeric_Or_Special_Char()]
                    .push_back(v);
            } catch (const std::out_of_range&) {
                // rejected: the routine draws again
            }
        }
        std::vector<DrawChoice> choices;
        for (const auto& [code, values] : byCode) {
            choices.push_back({drawFor(values.front(), 127), values.size() / 127.0});
        }
        add(choices, count);
    }
    void shuffle(bool passwordMode, int count) {
        const ShuffleModel model{passwordMode, count};
        add(everyValue(model.stepDrawValues()), count);
        add(everyValue(model.passDrawValues()), 5 * count);
    }
    const DrawPlan& draws() const { return draws_; }

private:
    void add(const std::vector<DrawChoice>& choices, int count) {
        for (int i = 0; i < count; ++i) {
            draws_.push_back(choices);
        }
    }
    std::string omit_;
    DrawPlan draws_;
};

Bits enumerated(const Settings& settings, const DrawPlan& plan, const std::filesystem::path& db = {}) {
    const OutcomeWeights outcomes = enumerateOutcomes(
        plan,
        [&](RandomSource& random) {
            auto e = std::make_shared<EngineWithWords>(random);
            if (!db.empty()) {
                EXPECT_TRUE(e->words.Open_Database(db.string()));
            }
            return [e, &settings] {
                std::string text = e->engine.run(settings, e->words);
                EXPECT_TRUE(e->messages.messages.empty());
                return text;
            };
        },
        db.empty() ? 8 : 1);
    return bitsOfOutcomes(outcomes);
}

struct PasswordCase {
    const char* name;
    const char* settings;
    std::string omit;
    bool converts;
    Draw conversion = Draw::Digit; // what the converted letters are drawn as
};
// Test names show the row, not its bytes.
using rows::PrintTo;

Settings withOmitted(const char* text, const std::string& omit) {
    Settings settings = *parseSettings(text);
    settings.omit = omit;
    return settings;
}

class PasswordEnumeration : public testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordEnumeration, GivesTheFigure) {
    const PasswordCase& c = GetParam();
    const Settings settings = withOmitted(c.settings, c.omit);
    Plan plan(settings.omit);
    plan.letters(settings.passwordLength);
    if (c.converts) {
        plan.shuffle(true, settings.passwordLength - 1);
        plan.nonLetters(c.conversion, settings.lettersToConvert);
    }
    if (settings.caseStyle == CaseStyle::Mixed) {
        plan.shuffle(true, settings.passwordLength); // the batch text is the password and a space
    }
    const Bits expected = enumerated(settings, plan.draws());
    const Bits figure = strengthOf(settings, {});
    EXPECT_NEAR(figure.shannon, expected.shannon, 1e-9);
    EXPECT_NEAR(figure.minEntropy, expected.minEntropy, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    TinySettings, PasswordEnumeration,
    testing::Values(
        PasswordCase{"Lower", "passwords length=3", "", false},
        PasswordCase{"Upper", "passwords length=3 case=upper", "", false},
        PasswordCase{"Proper", "passwords length=3 case=proper", "", false},
        PasswordCase{"Mixed", "passwords length=3 case=mixed", "", false},
        PasswordCase{"Digit", "passwords length=3 special=2 convert=1", "", true, Draw::Digit},
        PasswordCase{"TwoSpecialsLeft", "passwords length=3 special=3 convert=2", allBut("!~"), true,
                     Draw::Special},
        PasswordCase{"DigitOrOneSpecial", "passwords length=3 special=4 convert=1", allBut("~"), true,
                     Draw::DigitOrSpecial},
        PasswordCase{"SpecialsAllOmitted", "passwords length=3 special=3 convert=2", allBut(""), false},
        PasswordCase{"DigitOrSpecialAllOmitted", "passwords length=3 special=4 convert=1", allBut(""), true,
                     Draw::Digit},
        // Letters go in both cases, digits and special characters as they are; the draws are made
        // again past them.
        PasswordCase{"LettersOmitted", "passwords length=3", "ilo", false},
        PasswordCase{"CapitalsOmittedMixedCase", "passwords length=3 case=mixed", "IZQ", false},
        PasswordCase{"DigitsOmitted", "passwords length=3 special=2 convert=1", "018", true, Draw::Digit},
        PasswordCase{"LookalikesBesideADigitOrSpecial", "passwords length=3 special=4 convert=1 case=upper",
                     allBut("~|") + "ilo01|", true, Draw::DigitOrSpecial},
        // Shuffle_Numbers(3) always puts the one converted letter of four third.
        PasswordCase{"FourLettersOneConverted", "passwords length=4 special=3 convert=1 case=upper",
                     allBut("["), true, Draw::Special}),
    [](const testing::TestParamInfo<PasswordCase>& info) { return std::string(info.param.name); });

// A database of three 3-letter words, three of 4, two of 5 and one of 6.
class PhraseEnumeration : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        writeWordDb(db(), {{"Char_3", numberedWords(3, 3)},
                           {"Char_4", numberedWords(4, 3)},
                           {"Char_5", numberedWords(5, 2)},
                           {"Char_6", numberedWords(6, 1)}});
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static std::filesystem::path db() { return folder_->path() / "words.db"; }

private:
    static TempFolder* folder_;
};
TempFolder* PhraseEnumeration::folder_ = nullptr;

struct PhraseCase {
    const char* name;
    const char* settings;
    std::string omit;
    bool group;
    Draw groupDraw = Draw::Digit; // what the group's characters are drawn as
    int textLength = 0;           // for mixed case: the phrase's length
};

class PhraseEnumerations : public PhraseEnumeration, public testing::WithParamInterface<PhraseCase> {};

TEST_P(PhraseEnumerations, GivesTheFigure) {
    const PhraseCase& c = GetParam();
    const Settings settings = withOmitted(c.settings, c.omit);
    Plan plan(settings.omit);
    const int longest = settings.maxWordLength != 0 ? settings.maxWordLength : settings.minWordLength;
    if (c.group) {
        plan.nonLetters(c.groupDraw, longest);
        plan.shuffle(false, settings.words);
    }
    const int sizes[] = {3, 3, 2, 1};
    for (int length = settings.minWordLength; length <= longest; ++length) {
        plan.shuffle(false, sizes[length - 3]);
    }
    if (settings.maxWordLength != 0) {
        plan.shuffle(false, settings.words * (longest - settings.minWordLength + 1));
    }
    if (c.textLength > 0) {
        plan.shuffle(false, c.textLength - 1);
    }
    const Bits expected = enumerated(settings, plan.draws(), db());

    RecordingMessages messages;
    WordDatabase words(messages);
    ASSERT_TRUE(words.Open_Database(db().string()));
    const Bits figure = strengthOf(settings, words.count());
    EXPECT_NEAR(figure.shannon, expected.shannon, 1e-9);
    EXPECT_NEAR(figure.minEntropy, expected.minEntropy, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    TinyDatabase, PhraseEnumerations,
    testing::Values(
        PhraseCase{"TwoWords", "passphrase words=2 word-length=3", "", false},
        PhraseCase{"ProperCase", "passphrase words=2 word-length=3 case=proper", "", false},
        PhraseCase{"DigitGroup", "passphrase words=2 word-length=3 group=2", "", true, Draw::Digit},
        PhraseCase{"TwoSpecialsLeft", "passphrase words=3 word-length=3 group=3", allBut("!~"), true,
                   Draw::Special},
        PhraseCase{"DigitOrOneSpecial", "passphrase words=2 word-length=3 group=4 case=upper", allBut("#"),
                   true, Draw::DigitOrSpecial},
        PhraseCase{"SpecialsAllOmitted", "passphrase words=2 word-length=3 group=4", allBut(""), true,
                   Draw::Digit},
        PhraseCase{"RangeOfOneWord", "passphrase words=1 word-length=3-5", "", false},
        // One word: the group is made, then left out.
        PhraseCase{"OneWordWithGroup", "passphrase words=1 word-length=3-4 group=3", allBut("~"), true,
                   Draw::Special},
        PhraseCase{"MixedCaseWord", "passphrase words=1 word-length=4 case=mixed", "", false, Draw::Digit, 4},
        // Shuffle_Numbers(2) always gives [2, 1]: both words, always in the same order.
        PhraseCase{"TwoOfTwoWords", "passphrase words=2 word-length=5", "", false}),
    [](const testing::TestParamInfo<PhraseCase>& info) { return std::string(info.param.name); });
} // namespace
