// Word lists: their one table, and phrases drawn from it by the database's rule.
#include "engine/words/WordList.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "support/FixedClock.h"
#include "support/LengthTables.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {
using rows::PrintTo;

// Words of 1 to 12 letters taking turns line by line, as a list in no order would give them, each
// given twice; and the table they make: each word once, in the order the list first gives it.
struct MixedList {
    std::string text;
    std::vector<std::string> table;
};

MixedList mixedList() {
    MixedList list;
    std::array<WordRows, 12> byLength;
    for (int length = 1; length <= 12; ++length) {
        byLength[static_cast<std::size_t>(length - 1)] = numberedWords(length, 10);
    }
    for (std::size_t k = 0; k < 10; ++k) {
        for (const WordRows& rows : byLength) {
            list.text += rows[k].second + "\n";
            list.table.push_back(rows[k].second);
            // A repeated word is no record of its own.
            list.text += rows[k / 2].second + "\n";
        }
    }
    return list;
}

struct Phrases {
    explicit Phrases(std::uint64_t seed)
        : random(SodiumRandom::fromSeed(seed)), engine(random, clock, {}, sink) {}
    SodiumRandom random;
    FixedClock clock;
    RecordingMessages sink;
    basPassphrase engine;
};

struct OneTableCase {
    const char* name;
    const char* settings;
    // The same phrases from a source of a table per length, whose table for this length holds the
    // list's one table: the length the group takes.
    const char* sameAs;
};

class OneTable : public testing::TestWithParam<OneTableCase> {};

// Whatever lengths the settings name, a list's phrase is read from its one table as a phrase of one
// length is: the settings' word lengths tell only the group's length.
TEST_P(OneTable, APhraseIsTheOneATableOfOneLengthGives) {
    const MixedList mixed = mixedList();
    const Settings settings = *parseSettings(GetParam().settings);
    const Settings sameAs = *parseSettings(GetParam().sameAs);
    Phrases fromTables(21);
    LengthTables tables(fromTables.sink, {{tableForLength(sameAs.minWordLength), mixed.table}});
    Phrases fromList(21);
    WordList list(fromList.sink);
    list.takeText(mixed.text);
    for (int run = 0; run < 20; ++run) {
        const std::string phrase = fromList.engine.run(settings, list);
        ASSERT_FALSE(phrase.empty());
        EXPECT_EQ(phrase, fromTables.engine.run(sameAs, tables));
    }
    EXPECT_TRUE(fromList.sink.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OneTable,
    testing::Values(OneTableCase{"OneLength", "passphrase words=5 word-length=5",
                                 "passphrase words=5 word-length=5"},
                    OneTableCase{"RangeWithGroup", "passphrase words=7 word-length=3-8 group=4",
                                 "passphrase words=7 word-length=8 group=4"},
                    OneTableCase{"RangeMixedCase", "passphrase words=6 word-length=4-6 case=mixed",
                                 "passphrase words=6 word-length=6 case=mixed"},
                    OneTableCase{"OneWordWithGroup", "passphrase words=1 word-length=4-6 group=2 case=mixed",
                                 "passphrase words=1 word-length=6 group=2 case=mixed"},
                    OneTableCase{"FourteenWords", "passphrase words=14 word-length=3 group=3 case=proper",
                                 "passphrase words=14 word-length=3 group=3 case=proper"}),
    [](const testing::TestParamInfo<OneTableCase>& info) { return info.param.name; });

TEST(WordList, RecordKIsTheKthDifferentWordInTheFile) {
    RecordingMessages sink;
    WordList list(sink);
    list.takeText("pear\nplum\nApple\nPEAR\nfig\nlime\na\nextraordinarily\n");
    WordTableSizes sizes;
    sizes.oneTable = true;
    sizes.oneTableByLength[1] = 1;
    sizes.oneTableByLength[3] = 1;
    sizes.oneTableByLength[4] = 3;
    sizes.oneTableByLength[5] = 1;
    sizes.oneTableByLength[15] = 1;
    sizes.oneTableFirstLengths = {4, 4, 5, 3, 4, 1, 15, 0};
    EXPECT_EQ(list.count(), sizes);
    EXPECT_EQ(list.oneTable(), "Words");
    const std::vector<std::int32_t> order = {7, 3, 1, 6, 2, 5, 4};
    OneBased<std::string> words;
    ASSERT_TRUE(list.Read_Words("Words", 7, words, [&](std::int32_t count) {
        EXPECT_EQ(count, 7);
        return std::span<const std::int32_t>(order);
    }));
    EXPECT_EQ(std::vector<std::string>(words.values().begin(), words.values().end()),
              (std::vector<std::string>{"extraordinarily", "apple", "pear", "a", "plum", "lime", "fig"}));
    SkippedLines skipped;
    skipped.duplicate = 1;
    EXPECT_EQ(list.skipped(), skipped);
    EXPECT_FALSE(list.Read_Words("Char_4", 1, words,
                                 [&](std::int32_t) { return std::span<const std::int32_t>(order); }));
}

struct KeptLengthsCase {
    const char* name;
    ListLengths keep;
    std::vector<std::string> table;
};

class KeptLengths : public testing::TestWithParam<KeptLengthsCase> {};

// Only the lengths asked for make the table, still one, in the file's order; the rest are no skipped
// lines, since the list holds them rightly.
TEST_P(KeptLengths, MakeOneTableInTheFilesOrder) {
    RecordingMessages sink;
    WordList list(sink);
    list.takeText("kiwi\nox\nbanana\nfig\nplum\nox\ncherry\nabcdefghijklmnopqrstuvwxyzabcdefg\n",
                  GetParam().keep);
    const std::vector<std::int32_t> order = [&] {
        std::vector<std::int32_t> numbers(GetParam().table.size());
        std::iota(numbers.begin(), numbers.end(), 1);
        return numbers;
    }();
    OneBased<std::string> words;
    ASSERT_TRUE(list.Read_Words("Words", static_cast<std::int32_t>(order.size()), words,
                                [&](std::int32_t) { return std::span<const std::int32_t>(order); }));
    EXPECT_EQ(std::vector<std::string>(words.values().begin(), words.values().end()), GetParam().table);
    EXPECT_EQ(list.count().oneTableSize(), static_cast<std::int64_t>(GetParam().table.size()));
    SkippedLines skipped;
    skipped.tooLong = 1;
    skipped.duplicate = GetParam().keep.shortest <= 2 && GetParam().keep.longest >= 2 ? 1 : 0;
    EXPECT_EQ(list.skipped(), skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, KeptLengths,
    testing::Values(KeptLengthsCase{"All", {}, {"kiwi", "ox", "banana", "fig", "plum", "cherry"}},
                    KeptLengthsCase{"OneLength", {4, 4}, {"kiwi", "plum"}},
                    KeptLengthsCase{"ARange", {3, 6}, {"kiwi", "banana", "fig", "plum", "cherry"}},
                    KeptLengthsCase{"TheShortest", {1, 2}, {"ox"}}),
    [](const testing::TestParamInfo<KeptLengthsCase>& info) { return info.param.name; });

// Each thread's copy reads the very words of the list it was made from, not a copy of them.
TEST(WordList, ACopyForAThreadSharesTheWords) {
    RecordingMessages sink;
    WordList list(sink);
    std::string text;
    for (const auto& row : numberedWords(6, 2000)) {
        text += row.second + "\n";
    }
    list.takeText(text);
    RecordingMessages otherSink;
    const WordList copy(list, otherSink);
    EXPECT_EQ(copy.count(), list.count());
    EXPECT_TRUE(list.sharesWordsWith(copy));
}
} // namespace
