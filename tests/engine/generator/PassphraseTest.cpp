// Passphrases from fixture databases: single lengths, ranges, special groups and a stop.
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/words/WordDatabase.h"
#include "support/FixedClock.h"
#include "support/GeneratorFixture.h"
#include "support/OmittableCharacters.h"
#include "support/OptionListText.h"
#include "support/RecordingMessages.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace {
std::vector<std::string> split(const std::string& phrase) {
    std::istringstream in(phrase);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

bool isWord(const std::string& s) {
    return std::regex_match(s, std::regex("[a-z]+"));
}

class PassphraseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::map<std::string, WordRows> tables;
        for (int length = 3; length <= 8; ++length) {
            tables["Char_" + std::to_string(length)] = numberedWords(length, 40);
        }
        // Exactly four words of 3, 4 and 5 letters in a second database, so a range of 3 to 5 with
        // four words has twelve candidates, all known.
        writeWordDb(folder.path() / "Vocabrix.mdb", tables);
        writeWordDb(folder.path() / "Four.mdb", {{"Char_3", numberedWords(3, 4)},
                                                 {"Char_4", numberedWords(4, 4)},
                                                 {"Char_5", numberedWords(5, 4)}});
    }

    struct Run {
        Run(const std::filesystem::path& db, std::uint64_t seed, std::function<void()> yield = {})
            : random(SodiumRandom::fromSeed(seed)), engine(random, clock, std::move(yield), sink),
              database(sink) {
            EXPECT_TRUE(database.Open_Database(db.string()));
        }
        // `option` is the special list's entry as the window shows it.
        std::string phrase(int min, int max, int words, const std::string& option,
                           std::int16_t omitCount = 0) {
            settings.minWordLength = min;
            settings.maxWordLength = max;
            settings.words = words;
            settings.phraseSpecial = parseSpecialOption(option);
            settings.omit = kSpecials.substr(0, static_cast<std::size_t>(omitCount));
            return engine.run(settings, database);
        }
        Settings settings = *parseSettings("passphrase");
        SodiumRandom random;
        FixedClock clock;
        RecordingMessages sink;
        basPassphrase engine;
        WordDatabase database;
    };

    std::filesystem::path dbPath() const { return folder.path() / "Vocabrix.mdb"; }
    TempFolder folder;
};
} // namespace

TEST_F(PassphraseTest, AllFiveGivesFiveDifferentFiveLetterWords) {
    Run r(dbPath(), 1);
    const std::string phrase = r.phrase(5, 0, 5, "1-Alphabetic Only");
    const auto words = split(phrase);
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 5u);
    for (const auto& w : words) {
        EXPECT_TRUE(isWord(w) && w.size() == 5) << w;
    }
    EXPECT_EQ(phrase.find("  "), std::string::npos);
    EXPECT_TRUE(r.sink.messages.empty());
}

TEST_F(PassphraseTest, TheSpecialGroupsSlotFollowsTheShuffle) {
    // Three words: the group is in slot 1 or 2, never 3. Two words: always slot 2.
    std::set<std::size_t> slotsOfThree;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Run r(dbPath(), seed);
        const auto three = split(r.phrase(4, 0, 3, "2-Numeric Mix"));
        ASSERT_EQ(three.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            if (std::regex_match(three[i], std::regex("[0-8]{4}"))) {
                slotsOfThree.insert(i + 1);
            } else {
                EXPECT_TRUE(isWord(three[i]) && three[i].size() == 4) << three[i];
            }
        }
        const auto two = split(r.phrase(6, 0, 2, "3-Special Char Mix"));
        ASSERT_EQ(two.size(), 2u);
        EXPECT_TRUE(isWord(two[0]));
        EXPECT_EQ(two[1].size(), 6u);
        EXPECT_EQ(two[1].find_first_not_of(kSpecials), std::string::npos) << two[1];
    }
    EXPECT_EQ(slotsOfThree, (std::set<std::size_t>{1, 2}));
}

TEST_F(PassphraseTest, ARangeDrawsFromNWordsOfEveryLength) {
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
        Run r(folder.path() / "Four.mdb", seed);
        const auto words = split(r.phrase(3, 5, 4, "3-Special Char Mix"));
        ASSERT_EQ(words.size(), 4u);
        int groups = 0;
        for (const auto& w : words) {
            if (isWord(w)) {
                EXPECT_TRUE(w.size() >= 3 && w.size() <= 5) << w;
                seen.insert(w);
            } else {
                ++groups;
                EXPECT_EQ(w.size(), 5u); // the longest length in use
            }
        }
        EXPECT_EQ(groups, 1);
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 4u);
    }
    EXPECT_EQ(seen.size(), 12u); // every candidate comes up
}

TEST_F(PassphraseTest, OneWordNeverCarriesTheGroup) {
    for (const char* option : {"2-Numeric Mix", "3-Special Char Mix", "4-Numeric and Special"}) {
        SCOPED_TRACE(option);
        Run r(dbPath(), 5);
        EXPECT_TRUE(isWord(r.phrase(7, 0, 1, option)));
        Run range(dbPath(), 5);
        const std::string phrase = range.phrase(3, 8, 1, option);
        EXPECT_TRUE(isWord(phrase) && phrase.size() == 3) << phrase; // the first word of the shortest length
    }
}

TEST_F(PassphraseTest, EveryCharacterOmittedLeavesDigitsOrNoGroup) {
    Run r(dbPath(), 9);
    const auto digits = split(r.phrase(5, 8, 3, "4-Numeric and Special", 29));
    EXPECT_EQ(std::count_if(digits.begin(), digits.end(),
                            [](const std::string& w) { return std::regex_match(w, std::regex("[0-8]{8}")); }),
              1);
    const auto none = split(r.phrase(5, 0, 3, "3-Special Char Mix", 29));
    EXPECT_EQ(std::count_if(none.begin(), none.end(), isWord), 3);
}

TEST_F(PassphraseTest, CaseStyleAppliesToThePhrase) {
    Run r(dbPath(), 4);
    r.settings.caseStyle = CaseStyle::Proper;
    for (const auto& w : split(r.phrase(6, 0, 4, "1-Alphabetic Only"))) {
        EXPECT_TRUE(std::regex_match(w, std::regex("[A-Z][a-z]{5}"))) << w;
    }
}

TEST_F(PassphraseTest, StopOrAFailedReadLeavesThePhraseEmpty) {
    for (int stopAt : {1, 3, 7}) {
        int yields = 0;
        basPassphrase* engine = nullptr;
        Run r(dbPath(), 2, [&] {
            if (++yields == stopAt) {
                engine->requestStop();
            }
        });
        engine = &r.engine;
        EXPECT_EQ(r.phrase(3, 8, 5, "1-Alphabetic Only"), "") << stopAt;
    }
    Run r(dbPath(), 2);
    EXPECT_EQ(r.phrase(8, 0, 41, "1-Alphabetic Only"), "");
    ASSERT_EQ(r.sink.messages.size(), 1u);
    EXPECT_EQ(r.sink.messages[0].title, "Reading Database");
}

// A run given no words makes passwords as ever, and a phrase fails as a read from a closed database.
TEST(RunWithoutWords, MakesPasswordsAndTellsAPhraseThatNoneIsOpen) {
    SodiumRandom random = SodiumRandom::fromSeed(8);
    Engine e(random);
    EXPECT_EQ(e.engine.run(*parseSettings("passwords count=3")).size(), 3 * (8 + 5) - 5 + 2);
    EXPECT_TRUE(e.messages.messages.empty());
    EXPECT_EQ(e.engine.run(*parseSettings("passphrase words=4 group=2")), "");
    ASSERT_EQ(e.messages.messages.size(), 1u);
    EXPECT_EQ(e.messages.messages[0].title, "Reading Database");
    EXPECT_EQ(e.messages.messages[0].text,
              "Error:  21 bad parameter or other API misuse\nTable is corrupted or empty.");
}
