// Word lists: their tables, and phrases drawn from them by the database's rule.
#include "engine/words/WordList.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/words/WordDatabase.h"
#include "support/FixedClock.h"
#include "support/RecordingMessages.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {
// Twelve words of each length, the lengths taking turns line by line, as a list in no order would
// give them; the database holds each length's words numbered in the order the list gives them.
struct SameWords {
    std::string listText;
    std::map<std::string, WordRows> tables;
};

SameWords sameWords() {
    SameWords same;
    std::array<WordRows, 6> byLength;
    for (int length = 3; length <= 8; ++length) {
        byLength[static_cast<std::size_t>(length - 3)] = numberedWords(length, 12);
    }
    for (std::size_t k = 0; k < 12; ++k) {
        for (const WordRows& rows : byLength) {
            same.listText += rows[k].second + "\n";
            // A repeated word is no record of its own.
            same.listText += rows[k / 2].second + "\n";
        }
    }
    for (int length = 3; length <= 8; ++length) {
        same.tables[tableForLength(length)] = byLength[static_cast<std::size_t>(length - 3)];
    }
    return same;
}

struct Phrases {
    explicit Phrases(std::uint64_t seed)
        : random(SodiumRandom::fromSeed(seed)), engine(random, clock, {}, sink) {}
    SodiumRandom random;
    FixedClock clock;
    RecordingMessages sink;
    basPassphrase engine;
};
} // namespace

TEST(WordList, APhraseIsTheOneADatabaseOfTheSameRecordsGives) {
    const SameWords same = sameWords();
    const TempFolder folder;
    writeWordDb(folder.path() / "Vocabrix.mdb", same.tables);
    for (const char* options :
         {"passphrase words=5 word-length=5", "passphrase words=7 word-length=3-8 group=4",
          "passphrase words=1 word-length=4-6 group=2 case=mixed"}) {
        SCOPED_TRACE(options);
        const Settings settings = *parseSettings(options);
        Phrases fromDatabase(21);
        WordDatabase database(fromDatabase.sink);
        ASSERT_TRUE(database.Open_Database((folder.path() / "Vocabrix.mdb").string()));
        Phrases fromList(21);
        WordList list(fromList.sink);
        list.takeText(same.listText);
        EXPECT_EQ(list.count(), database.count());
        for (int run = 0; run < 20; ++run) {
            const std::string phrase = fromList.engine.run(settings, list);
            ASSERT_FALSE(phrase.empty());
            EXPECT_EQ(phrase, fromDatabase.engine.run(settings, database));
        }
        EXPECT_TRUE(fromList.sink.messages.empty());
    }
}

TEST(WordList, RecordKIsTheKthDifferentWordOfItsLengthInTheFile) {
    RecordingMessages sink;
    WordList list(sink);
    list.takeText("pear\nplum\nApple\nPEAR\nfig\nlime\n");
    EXPECT_EQ(list.count(), (WordTableSizes{{1, 3, 1, 0, 0, 0}}));
    const std::vector<std::int32_t> order = {3, 1, 2};
    OneBased<std::string> words;
    ASSERT_TRUE(list.Read_Words("Char_4", 3, words, [&](std::int32_t count) {
        EXPECT_EQ(count, 3);
        return std::span<const std::int32_t>(order);
    }));
    EXPECT_EQ(std::vector<std::string>(words.values().begin(), words.values().end()),
              (std::vector<std::string>{"lime", "pear", "plum"}));
    SkippedLines skipped;
    skipped.duplicate = 1;
    EXPECT_EQ(list.skipped(), skipped);
}
