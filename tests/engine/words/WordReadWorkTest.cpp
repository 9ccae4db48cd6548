// What reading words costs in SQLite work, counted through the wrapped SQLite calls
// (support/SqliteCallCount.h): a table is read through once, the first time a run needs it, and
// every word after that costs no statement at all, however the file is indexed.
#include "engine/generator/RandomDraws.h"
#include "engine/random/SodiumRandom.h"
#include "engine/words/WordDatabase.h"
#include "support/FixedClock.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/SqliteCallCount.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
using rows::PrintTo;

constexpr int kRows = 100'000;
constexpr std::int32_t kWords = 14;
constexpr int kPhrases = 30;

struct Layout {
    const char* name;
    std::string columns; // of Char_5
    std::string index;   // made after the rows; "" for none
};

class TableLayouts : public testing::TestWithParam<Layout> {};

// A named file whose large table has no index on WrdNbr once took a scan of the table for every word:
// a lookup by number.
TEST_P(TableLayouts, WordsAfterTheFirstReadCostNoStatement) {
    const Layout& layout = GetParam();
    const TempFolder top;
    const std::filesystem::path path = top.path() / "words.db";
    runSql(path, "CREATE TABLE Char_5 (" + layout.columns +
                     "); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                     std::to_string(kRows) +
                     ") INSERT INTO Char_5 (WrdNbr, Word) SELECT i, char(97 + i % 26, 97 + i / 26 % 26, "
                     "97 + i / 676 % 26, 97 + i / 17576 % 26, 97 + i / 456976 % 26) FROM n; " +
                     layout.index);
    RecordingMessages sink;
    WordDatabase words(sink);
    ASSERT_TRUE(words.Open_Database(path.string(), std::string(), TrustScope::FileOnly));
    SodiumRandom random = SodiumRandom::fromSeed(3);
    FixedClock clock;
    RandomDraws draws(random, clock);
    draws.useRules(DrawRules{false, CaseStyle::Lower, {}});
    OneBased<std::string> list;
    const auto read = [&] {
        return words.Read_Words("Char_5", kWords, list, [&](std::int32_t count) {
            return std::span<const std::int32_t>(draws.Shuffle_Numbers(count).values());
        });
    };
    const SqliteCallWatch first;
    ASSERT_TRUE(read());
    // One pass through the table, and the few statements that find it and count it.
    EXPECT_LE(first.sinceThen().steps, kRows + 10);
    const SqliteCallWatch later;
    std::set<std::string> seen;
    for (int phrase = 0; phrase < kPhrases; ++phrase) {
        ASSERT_TRUE(read());
        seen.insert(list.values().begin(), list.values().end());
    }
    EXPECT_EQ(later.sinceThen().steps, 0);
    EXPECT_EQ(later.sinceThen().vmSteps, 0);
    EXPECT_GT(seen.size(), static_cast<std::size_t>(kWords));
    EXPECT_TRUE(sink.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, TableLayouts,
                         testing::Values(Layout{"NoIndex", "WrdNbr INTEGER, Word TEXT", ""},
                                         Layout{"IndexOnTheNumber", "WrdNbr INTEGER, Word TEXT",
                                                "CREATE INDEX n ON Char_5 (WrdNbr)"},
                                         Layout{"NumberIsTheKey", "WrdNbr INTEGER PRIMARY KEY, Word TEXT",
                                                ""}),
                         [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });
} // namespace
