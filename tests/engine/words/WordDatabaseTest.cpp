// Opening, reading and closing word databases, against small fixture databases.
#include "engine/words/WordDatabase.h"
#include "engine/generator/RandomDraws.h"
#include "engine/random/SodiumRandom.h"
#include "engine/words/NoWords.h"
#include "support/FixedClock.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const std::string kReadFailureEnd = "\nTable is corrupted or empty.";

// A database and the generator's shuffle of its records, as a passphrase run reads them.
struct Reader {
    explicit Reader(const std::filesystem::path& db) : path(db.string()), draws(random, clock), words(sink) {
        draws.useRules(DrawRules{false, CaseStyle::Lower, {}});
    }
    std::string path;
    SodiumRandom random = SodiumRandom::fromSeed(11);
    FixedClock clock;
    RecordingMessages sink;
    std::vector<Message>& messages = sink.messages;
    RandomDraws draws;
    WordDatabase words;
    OneBased<std::string> list;

    bool open(const std::string& advice = {}, TrustScope scope = TrustScope::FileAndFolders) {
        return words.Open_Database(path, advice, scope);
    }
    bool read(const std::string& table, std::int32_t n) {
        return words.Read_Words(table, n, list, [this](std::int32_t count) {
            return std::span<const std::int32_t>(draws.Shuffle_Numbers(count).values());
        });
    }
    std::vector<std::string> wordList() const { return {list.values().begin(), list.values().end()}; }
    std::string onlyMessage() const {
        EXPECT_EQ(messages.size(), 1u);
        return messages.empty() ? std::string() : messages.back().text;
    }
};

std::set<std::string> wordsOf(const WordRows& rows) {
    std::set<std::string> words;
    for (const auto& row : rows) {
        words.insert(row.second);
    }
    return words;
}

WordRows without(WordRows rows, std::initializer_list<long long> numbers) {
    std::erase_if(rows, [&](const auto& row) {
        return std::find(numbers.begin(), numbers.end(), row.first) != numbers.end();
    });
    return rows;
}

WordRows renumbered(WordRows rows, long long from, long long to) {
    for (auto& row : rows) {
        if (row.first == from) {
            row.first = to;
        }
    }
    return rows;
}
} // namespace

class WordDatabaseTest : public ::testing::Test {
protected:
    std::filesystem::path dbPath(const std::map<std::string, WordRows>& tables) {
        const auto path = folder.path() / "Vocabrix.mdb";
        writeWordDb(path, tables);
        return path;
    }
    TempFolder folder;
};

TEST_F(WordDatabaseTest, ATableOfExactlyNRecordsGivesAllOfThemInRandomOrder) {
    const WordRows rows = numberedWords(5, 5);
    Reader r(dbPath({{"Char_5", rows}}));
    ASSERT_TRUE(r.open());
    std::set<std::vector<std::string>> orders;
    for (int call = 0; call < 20; ++call) {
        ASSERT_TRUE(r.read("Char_5", 5));
        const auto words = r.wordList();
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), wordsOf(rows));
        orders.insert(words);
    }
    EXPECT_GT(orders.size(), 1u);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_TRUE(r.words.Close_Database());
}

TEST_F(WordDatabaseTest, ReadFailuresNameTheCause) {
    struct Case {
        const char* name;
        std::string table;
        std::int32_t n;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"empty table", "Char_3", 1, "Error:  0 " + kReadFailureEnd},
        {"fewer than n", "Char_4", 5,
         "Error:  0 Char_4 holds 4 words, fewer than the 5 asked for" + kReadFailureEnd},
        {"missing table", "Char_6", 1, "Error:  1 no such table: Char_6" + kReadFailureEnd},
        {"not one of the six", "Char_9", 1, "Error:  1 no such table: Char_9" + kReadFailureEnd},
        {"no length", "", 1, "Error:  1 no such table: " + kReadFailureEnd},
    };
    const auto path = dbPath({{"Char_3", {}}, {"Char_4", numberedWords(4, 4)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader r(path);
        ASSERT_TRUE(r.open());
        EXPECT_FALSE(r.read(c.table, c.n));
        EXPECT_EQ(r.onlyMessage(), c.message);
        EXPECT_EQ(r.messages.back().title, "Reading Database");
        EXPECT_EQ(r.list.size(), static_cast<std::size_t>(c.n));
    }
}

// A run without a database reads from no words, which tell it as a closed database does: SQLite's
// own text for a call on a closed connection. The words asked for are left as empty slots.
TEST_F(WordDatabaseTest, NoWordsReadAsAClosedDatabase) {
    const std::string closed =
        "Error:  " + std::to_string(SQLITE_MISUSE) + " " + sqlite3_errstr(SQLITE_MISUSE) + kReadFailureEnd;
    Reader never(dbPath({{"Char_5", numberedWords(5, 9)}}));
    EXPECT_FALSE(never.read("Char_5", 3));
    EXPECT_EQ(never.onlyMessage(), closed);
    Reader shut(never.path);
    ASSERT_TRUE(shut.open());
    ASSERT_TRUE(shut.words.Close_Database());
    EXPECT_FALSE(shut.read("Char_5", 3));
    EXPECT_EQ(shut.onlyMessage(), closed);

    RecordingMessages sink;
    NoWords none(sink);
    OneBased<std::string> list(std::vector<std::string>{"kept"});
    EXPECT_FALSE(
        none.Read_Words("Char_5", 3, list, [](std::int32_t) { return std::span<const std::int32_t>(); }));
    EXPECT_EQ(list.values(), std::vector<std::string>(3));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, "Reading Database");
    EXPECT_EQ(sink.messages[0].text, closed);
    EXPECT_EQ(none.count(), WordTableSizes{});
}

// Each table's name and its word length, both ways; anything else has neither.
TEST(WordTables, NameAndLengthGoTogether) {
    for (int length = kShortestWord; length <= kLongestWord; ++length) {
        const std::string table = tableForLength(length);
        EXPECT_EQ(table, "Char_" + std::to_string(length));
        EXPECT_EQ(lengthOfTable(table), length);
    }
    for (const int other : {0, 2, 9, -3}) {
        EXPECT_EQ(tableForLength(other), "") << other;
    }
    for (const char* other : {"", "Char_2", "Char_9", "char_5", "Char_5 ", "Char_55"}) {
        EXPECT_EQ(lengthOfTable(other), 0) << other;
    }
}

TEST_F(WordDatabaseTest, AMissingNumberMovesTheSlotToTheNextNumber) {
    // Six records numbered 1-3, 5-7: number 4 is missing and 7 is never drawn, so the five words are
    // always those numbered 1, 2, 3, 5 and 6, whatever the shuffle.
    const WordRows rows = renumbered(numberedWords(6, 6), 4, 7);
    Reader r(dbPath({{"Char_6", rows}}));
    ASSERT_TRUE(r.open());
    for (int call = 0; call < 20; ++call) {
        ASSERT_TRUE(r.read("Char_6", 5));
        const auto words = r.wordList();
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), wordsOf(without(rows, {7})));
    }
    EXPECT_TRUE(r.messages.empty());
}

TEST_F(WordDatabaseTest, NumbersRunningOutOrThreeMissingNumbersFail) {
    // One gap with n equal to the count: the shuffled list runs out one word short.
    {
        Reader r(dbPath({{"Char_7", renumbered(numberedWords(7, 5), 5, 9)}}));
        ASSERT_TRUE(r.open());
        EXPECT_FALSE(r.read("Char_7", 5));
        EXPECT_EQ(r.onlyMessage(), "Error:  0 Char_7 has too few numbered words" + kReadFailureEnd);
    }
    // Three gaps among six numbers and four words wanted: the third miss always comes first.
    std::filesystem::remove(folder.path() / "Vocabrix.mdb");
    WordRows rows = numberedWords(8, 6);
    rows = renumbered(renumbered(renumbered(rows, 4, 14), 5, 15), 6, 16);
    Reader r(dbPath({{"Char_8", rows}}));
    ASSERT_TRUE(r.open());
    EXPECT_FALSE(r.read("Char_8", 4));
    EXPECT_EQ(r.onlyMessage(), "Have tried three times to find three different words.    \r\n"
                               "The table may be corrupted.  Replace the Vocabrix.mdb\r\n"
                               "file with another copy.");
    EXPECT_EQ(r.messages.back().icon, MessageIcon::Critical);
}

TEST_F(WordDatabaseTest, FilesThatCannotBeOpenedFailAtOpen) {
    struct Case {
        const char* name;
        std::string contents; // "" leaves the file missing
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing file", "", "Error:  14unable to open database file"},
        {"not a database", std::string(4096, 'x'), "Error:  26file is not a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder.path() / "Vocabrix.mdb";
        std::filesystem::remove(path);
        if (!c.contents.empty()) {
            std::ofstream(path, std::ios::binary) << c.contents;
        }
        Reader r(path);
        EXPECT_FALSE(r.open());
        EXPECT_EQ(r.onlyMessage(), c.message);
        EXPECT_EQ(r.messages.back().title, "Opening Database");
        // The shutdown that follows finds nothing open.
        EXPECT_FALSE(r.words.Close_Database());
        EXPECT_EQ(r.messages.back().title, "Closing Database");
        EXPECT_EQ(r.messages.back().text, "Error:  21bad parameter or other API misuse");
    }
}

TEST_F(WordDatabaseTest, AdviceFollowsTheOpeningErrorOnItsOwnLines) {
    const auto path = folder.path() / "Vocabrix.mdb";
    std::filesystem::remove(path);
    Reader r(path);
    EXPECT_FALSE(r.open("Tried here.\r\nReinstall."));
    EXPECT_EQ(r.onlyMessage(), "Error:  14unable to open database file\r\nTried here.\r\nReinstall.");
    EXPECT_EQ(r.messages.back().title, "Opening Database");
}

TEST_F(WordDatabaseTest, FolderNamesWithUriCharactersOpenAsWritten) {
    const auto odd = folder.path() / "a ?b#c%20d";
    std::filesystem::create_directories(odd);
    writeWordDb(odd / "Vocabrix.mdb", {{"Char_3", numberedWords(3, 2)}});
    Reader r(odd / "Vocabrix.mdb");
    ASSERT_TRUE(r.open());
    EXPECT_TRUE(r.read("Char_3", 2));
}

TEST_F(WordDatabaseTest, CountsTheWordsOfEachTable) {
    Reader r(dbPath({{"Char_3", numberedWords(3, 7)}, {"Char_5", {}}, {"Char_8", numberedWords(8, 2)}}));
    EXPECT_EQ(r.words.count(), WordTableSizes{}); // nothing open yet
    ASSERT_TRUE(r.open());
    EXPECT_EQ(r.words.count(), (WordTableSizes{{7, 0, 0, 0, 0, 2}}));
    EXPECT_TRUE(r.messages.empty());
}

TEST_F(WordDatabaseTest, OpensReadOnlyAndDistrustsTheSchema) {
    Reader r(dbPath({{"Char_3", numberedWords(3, 2)}}));
    ASSERT_TRUE(r.open());
    sqlite3* db = r.words.handle();
    for (const char* write :
         {"CREATE TABLE Notes (a)", "DELETE FROM Char_3", "UPDATE Char_3 SET Word = 'zzz'"}) {
        EXPECT_EQ(sqlite3_exec(db, write, nullptr, nullptr, nullptr), SQLITE_READONLY) << write;
    }
    EXPECT_TRUE(r.read("Char_3", 2));
    int trustedSchema = -1;
    int defensive = -1;
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &trustedSchema);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    EXPECT_EQ(trustedSchema, 0);
    EXPECT_EQ(defensive, 1);
}

TEST_F(WordDatabaseTest, TheFileIsNamedWhenThreeTriesFail) {
    // Three gaps among six numbers and four words wanted, in a file the user named.
    WordRows rows = numberedWords(8, 6);
    rows = renumbered(renumbered(renumbered(rows, 4, 14), 5, 15), 6, 16);
    const auto path = folder.path() / "words.mdb";
    writeWordDb(path, {{"Char_8", rows}});
    Reader r(path);
    ASSERT_TRUE(r.open({}, TrustScope::FileOnly));
    EXPECT_FALSE(r.read("Char_8", 4));
    EXPECT_EQ(r.onlyMessage(), "Have tried three times to find three different words.    \r\n"
                               "The table may be corrupted.  Replace the words.mdb\r\n"
                               "file with another copy.");
}

namespace {
// A change to the file or its folder, made before it is opened.
struct RefusalCase {
    const char* name;
    void (*change)(const std::filesystem::path& file);
    TrustScope scope;
    // What the refusal says after "is not trusted: "; "" when the file opens. "{folder}" stands for
    // the file's folder.
    std::string reason;
};

using rows::PrintTo;

void chmodFile(const std::filesystem::path& file, mode_t mode) {
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
}
void chmodFolder(const std::filesystem::path& file, mode_t mode) {
    ASSERT_EQ(::chmod(file.parent_path().c_str(), mode), 0);
}

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, AFileOthersCanChangeIsNotOpened) {
    const RefusalCase& c = GetParam();
    const TempFolder top;
    const std::filesystem::path inner = top.path() / "data";
    std::filesystem::create_directory(inner);
    ::chmod(inner.c_str(), 0755);
    const std::filesystem::path file = inner / "Vocabrix.mdb";
    writeWordDb(file, {{"Char_3", numberedWords(3, 3)}});
    ::chmod(file.c_str(), 0644);
    c.change(file);
    Reader r(file);
    const bool opened = r.open("Advice.", c.scope);
    // Put back so the folder can be cleared away.
    ::chmod(inner.c_str(), 0755);
    if (c.reason.empty()) {
        EXPECT_TRUE(opened);
        EXPECT_TRUE(r.messages.empty());
        return;
    }
    EXPECT_FALSE(opened);
    EXPECT_FALSE(r.words.isOpen());
    std::string reason = c.reason;
    if (const std::size_t at = reason.find("{folder}"); at != std::string::npos) {
        reason.replace(at, 8, std::filesystem::canonical(inner).string());
    }
    EXPECT_EQ(r.onlyMessage(),
              "The word database " + file.string() + " is not trusted: " + reason +
                  ".\r\nWords are read only from a regular file that no other user can change.");
    if (!r.messages.empty()) {
        EXPECT_EQ(r.messages.back().title, "Opening Database");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Refusals,
    testing::Values(
        RefusalCase{"AsMade", [](const std::filesystem::path&) {}, TrustScope::FileAndFolders, ""},
        RefusalCase{"GroupWritableFile", [](const auto& file) { chmodFile(file, 0664); },
                    TrustScope::FileAndFolders, "it is writable by its group"},
        RefusalCase{"FileEveryoneWritesTo", [](const auto& file) { chmodFile(file, 0646); },
                    TrustScope::FileAndFolders, "it is writable by every user"},
        RefusalCase{"GroupWritableFolder", [](const auto& file) { chmodFolder(file, 0775); },
                    TrustScope::FileAndFolders, "the folder {folder} is writable by its group"},
        RefusalCase{"FolderEveryoneWritesTo", [](const auto& file) { chmodFolder(file, 0777); },
                    TrustScope::FileAndFolders, "the folder {folder} is writable by every user"},
        RefusalCase{"OwnStickyFolderEveryoneWritesTo", [](const auto& file) { chmodFolder(file, 01777); },
                    TrustScope::FileAndFolders, ""},
        RefusalCase{"NamedFileInAFolderEveryoneWritesTo", [](const auto& file) { chmodFolder(file, 0777); },
                    TrustScope::FileOnly, ""},
        RefusalCase{"NamedFileThatIsGroupWritable", [](const auto& file) { chmodFile(file, 0664); },
                    TrustScope::FileOnly, "it is writable by its group"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

struct PipeCase {
    const char* name;
    TrustScope scope;
};

class NamedPipes : public testing::TestWithParam<PipeCase> {};

TEST_P(NamedPipes, AreRefusedWithoutWaitingForAWriter) {
    const TempFolder top;
    const std::filesystem::path pipe = top.path() / "Vocabrix.mdb";
    const HeldFifo held(pipe);
    Reader r(pipe);
    EXPECT_FALSE(r.open({}, GetParam().scope));
    EXPECT_EQ(r.onlyMessage(), "The word database " + pipe.string() +
                                   " is not trusted: it is a named pipe, not a regular file.\r\n"
                                   "Words are read only from a regular file that no other user can change.");
}

INSTANTIATE_TEST_SUITE_P(Scopes, NamedPipes,
                         testing::Values(PipeCase{"LookedUp", TrustScope::FileAndFolders},
                                         PipeCase{"Named", TrustScope::FileOnly}),
                         [](const testing::TestParamInfo<PipeCase>& info) { return info.param.name; });
} // namespace

// Ownership by another user, on real files: as root, by giving them to another user; as anyone else,
// by checking them for a user other than their owner.
TEST(RealFileTrust, FilesAndFoldersOfAnotherUserAreRefused) {
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? 0 : ::geteuid() + 1;
    const auto giveAway = [root](const std::filesystem::path& path) {
        if (root) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
    };
    const TempFolder top;
    const std::filesystem::path inner = top.path() / "data";
    std::filesystem::create_directory(inner);
    ::chmod(inner.c_str(), 0755);
    const std::filesystem::path file = inner / "Vocabrix.mdb";
    writeWordDb(file, {{"Char_3", numberedWords(3, 3)}});
    ::chmod(file.c_str(), 0644);
    if (!root) {
        // The test's own folders are the user's, so everything reads as another user's.
        const TrustCheck check = checkFileTrust(file, TrustScope::FileAndFolders, user);
        EXPECT_EQ(check.verdict, TrustCheck::Verdict::Refused);
        EXPECT_EQ(check.reason, "the folder " + std::filesystem::canonical(top.path()).string() +
                                    " is owned by another user");
        EXPECT_EQ(checkFileTrust(file, TrustScope::FileOnly, user).reason, "it is owned by another user");
        return;
    }
    giveAway(file);
    EXPECT_EQ(checkFileTrust(file, TrustScope::FileOnly, user).reason, "it is owned by another user");
    giveAway(inner);
    EXPECT_EQ(checkFileTrust(file, TrustScope::FileAndFolders, user).reason,
              "the folder " + std::filesystem::canonical(inner).string() + " is owned by another user");
}

TEST(RealFileTrust, ALinkIsFollowedAndItsTargetChecked) {
    const TempFolder top;
    const std::filesystem::path file = top.path() / "words.mdb";
    writeWordDb(file, {{"Char_3", numberedWords(3, 3)}});
    ::chmod(file.c_str(), 0664);
    std::filesystem::create_symlink(file, top.path() / "Vocabrix.mdb");
    const TrustCheck check =
        checkFileTrust(top.path() / "Vocabrix.mdb", TrustScope::FileAndFolders, ::geteuid());
    EXPECT_EQ(check.verdict, TrustCheck::Verdict::Refused);
    EXPECT_EQ(check.reason, "it is writable by its group");
    EXPECT_EQ(check.resolved, std::filesystem::canonical(file));
    EXPECT_EQ(checkFileTrust(top.path() / "missing.mdb", TrustScope::FileOnly, ::geteuid()).verdict,
              TrustCheck::Verdict::Missing);
}

namespace {
// Rows a view, or a table, gives for Char_5.
const std::string kFiveOwned = "SELECT 1 AS WrdNbr, 'owned' AS Word UNION ALL SELECT 2, 'owned' UNION ALL "
                               "SELECT 3, 'owned' UNION ALL SELECT 4, 'owned' UNION ALL SELECT 5, 'owned'";
const std::string kEndless = "WITH RECURSIVE n(WrdNbr) AS (SELECT 1 UNION ALL SELECT WrdNbr + 1 FROM n) "
                             "SELECT WrdNbr, 'owned' AS Word FROM n";

struct NotATableCase {
    const char* name;
    std::string sql;
};

class NotATable : public testing::TestWithParam<NotATableCase> {};

TEST_P(NotATable, IsNeitherCountedNorRead) {
    const TempFolder top;
    const std::filesystem::path path = top.path() / "Vocabrix.mdb";
    writeWordDb(path, {{"Char_3", numberedWords(3, 5)}});
    runSql(path, GetParam().sql);
    Reader r(path);
    ASSERT_TRUE(r.open());
    EXPECT_EQ(r.words.count(), (WordTableSizes{{5, 0, 0, 0, 0, 0}}));
    EXPECT_FALSE(r.read("Char_5", 5));
    EXPECT_EQ(r.onlyMessage(), "Error:  1 no such table: Char_5" + kReadFailureEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Schemas, NotATable,
    testing::Values(NotATableCase{"AView", "CREATE VIEW Char_5 AS " + kFiveOwned},
                    NotATableCase{"AViewThatNeverEnds", "CREATE VIEW Char_5 AS " + kEndless},
                    NotATableCase{"AViewInAnotherCase", "CREATE VIEW CHAR_5 AS " + kFiveOwned},
                    NotATableCase{"AVirtualTable", "CREATE VIRTUAL TABLE Char_5 USING fts5(WrdNbr, Word); "
                                                   "INSERT INTO Char_5 " +
                                                       kFiveOwned}),
    [](const testing::TestParamInfo<NotATableCase>& info) { return info.param.name; });
} // namespace

namespace {
// A Char_5 whose columns are the file's expressions, made as they are read or stored as they were made.
struct ComputedCase {
    const char* name;
    std::string columns; // of Char_5 beside its raw number n and text w
    bool read;
};

class ComputedColumns : public testing::TestWithParam<ComputedCase> {};

// A column worked out as its row is read runs the file's expression at each read, at a cost no step
// budget sees: the table is refused, and counts as none. One stored as it was worked out is read.
TEST_P(ComputedColumns, AreReadOnlyWhenStored) {
    const ComputedCase& c = GetParam();
    const TempFolder top;
    const std::filesystem::path path = top.path() / "Vocabrix.mdb";
    writeWordDb(path, {{"Char_3", numberedWords(3, 5)}});
    runSql(path,
           "CREATE TABLE Char_5 (n INTEGER, w TEXT, " + c.columns +
               "); INSERT INTO Char_5 (n, w) VALUES (1, 'Abcde'), (2, 'fghij'), (3, 'klmno'), (4, 'pqrst'), "
               "(5, 'uvwxy')");
    Reader r(path);
    ASSERT_TRUE(r.open());
    if (c.read) {
        EXPECT_EQ(r.words.count(), (WordTableSizes{{5, 0, 5, 0, 0, 0}}));
        EXPECT_TRUE(r.read("Char_5", 5));
        EXPECT_TRUE(r.messages.empty());
        return;
    }
    EXPECT_EQ(r.words.count(), (WordTableSizes{{5, 0, 0, 0, 0, 0}}));
    EXPECT_FALSE(r.read("Char_5", 5));
    EXPECT_EQ(r.onlyMessage(),
              "Error:  0 Char_5 works its words out as they are read instead of holding them" +
                  kReadFailureEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Schemas, ComputedColumns,
    testing::Values(
        ComputedCase{"WordsWorkedOutAsRead", "WrdNbr INTEGER AS (n) STORED, Word TEXT AS (lower(w)) VIRTUAL",
                     false},
        ComputedCase{"NumbersWorkedOutAsRead", "Word TEXT AS (w) STORED, WrdNbr INTEGER AS (n)", false},
        ComputedCase{"AWordTenMillionLettersLong",
                     "WrdNbr INTEGER AS (n) STORED, Word TEXT AS (printf('%.*c', 10000000, 'x')) VIRTUAL",
                     false},
        ComputedCase{"StoredAsWorkedOut", "WrdNbr INTEGER AS (n) STORED, Word TEXT AS (lower(w)) STORED",
                     true}),
    [](const testing::TestParamInfo<ComputedCase>& info) { return info.param.name; });
} // namespace

TEST_F(WordDatabaseTest, AFileWithViewsAloneIsNoWordDatabase) {
    const auto path = dbPath({});
    runSql(path, "CREATE VIEW Char_5 AS " + kEndless);
    Reader r(path);
    EXPECT_FALSE(r.open());
    EXPECT_EQ(r.onlyMessage(),
              "Error:  26file is not a word database: it holds none of the tables Char_3 to Char_8");
}

TEST_F(WordDatabaseTest, ATableAtTheBoundIsReadAndOneAboveItIsTooLarge) {
    // Made quickly by SQLite itself: the five letters of each word spell its number in base 26.
    const auto path = dbPath({{"Char_5", {}}});
    runSql(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                     std::to_string(kMostWordsPerTable) +
                     ") INSERT INTO Char_5 SELECT i, char(97 + i % 26, 97 + i / 26 % 26, 97 + i / 676 % 26, "
                     "97 + i / 17576 % 26, 97 + i / 456976 % 26) FROM n");
    {
        Reader r(path);
        ASSERT_TRUE(r.open());
        EXPECT_EQ(r.words.count(), (WordTableSizes{{0, 0, kMostWordsPerTable, 0, 0, 0}}));
        EXPECT_TRUE(r.read("Char_5", 5));
        EXPECT_TRUE(r.messages.empty());
    }
    runSql(path, "INSERT INTO Char_5 VALUES (" + std::to_string(kMostWordsPerTable + 1) + ", 'zzzzz')");
    Reader r(path);
    ASSERT_TRUE(r.open());
    EXPECT_EQ(r.words.count(), WordTableSizes{});
    EXPECT_FALSE(r.read("Char_5", 5));
    EXPECT_EQ(r.onlyMessage(), "Error:  0 Char_5 is too large for a word table: it holds more than " +
                                   std::to_string(kMostWordsPerTable) + " rows" + kReadFailureEnd);
}

TEST_F(WordDatabaseTest, AFileLargerThanTheBoundIsRefusedUnread) {
    // A hole as large as the bound allows and one byte more, which takes no room on the disk.
    const auto path = dbPath({{"Char_5", numberedWords(5, 5)}});
    ASSERT_EQ(::truncate(path.c_str(), kMostDatabaseBytes + 1), 0);
    Reader r(path);
    EXPECT_FALSE(r.open());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "The word database " + path.string() +
                                      " is too large: a word database may hold at most 384000000 bytes.");
    EXPECT_EQ(r.messages[0].title, "Opening Database");
}

TEST(StepBudget, StopsAStatementThatRunsOnAndNothingOnceItIsGone) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    const SqliteDb db(raw);
    sqlite3_stmt* statementRaw = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db.get(),
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                           "SELECT count(*) FROM n",
                           -1, &statementRaw, nullptr),
        SQLITE_OK);
    const SqliteStatement statement(statementRaw);
    sqlite3_bind_int64(statement.get(), 1, std::numeric_limits<sqlite3_int64>::max());
    constexpr long long kBudget = 10'000;
    {
        const StepBudget budget(db.get(), kBudget);
        EXPECT_EQ(sqlite3_step(statement.get()), SQLITE_INTERRUPT);
    }
    // Far more steps than the budget was.
    sqlite3_reset(statement.get());
    sqlite3_bind_int64(statement.get(), 1, kBudget);
    ASSERT_EQ(sqlite3_step(statement.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(statement.get(), 0), kBudget);
}

namespace {
// A bad value in the Word column: an SQL value, for a table of words of `length` letters.
struct BadWord {
    const char* name;
    int length;
    std::string value;
};
const std::vector<BadWord> kBadWords = {
    {"NULL", 5, "NULL"},
    {"empty", 5, "''"},
    {"one letter short", 5, "'abcd'"},
    {"one letter long", 5, "'abcdef'"},
    {"digit", 5, "'ab1de'"},
    {"space inside", 5, "'ab de'"},
    {"space at the end", 5, "'abcd '"},
    {"number", 5, "12345"},
    {"zero byte inside", 5, "CAST(x'6162006465' AS TEXT)"},
    {"letters outside a to z", 6, "'na\xC3\xAFve'"}, // six bytes of UTF-8
    {"too short for Char_3", 3, "'ab'"},
    {"too short for Char_8", 8, "'abcdefg'"},
};

std::string badRowSql(const BadWord& bad, long long number) {
    return "UPDATE \"" + tableForLength(bad.length) + "\" SET Word = " + bad.value +
           " WHERE WrdNbr = " + std::to_string(number);
}
} // namespace

TEST_F(WordDatabaseTest, ABadWordCostsATryAndTheSlotMovesToTheNextNumber) {
    // Six records, one of them bad, five words wanted: the five good words, whatever the shuffle.
    for (const BadWord& bad : kBadWords) {
        SCOPED_TRACE(bad.name);
        std::filesystem::remove(folder.path() / "Vocabrix.mdb");
        const WordRows rows = numberedWords(bad.length, 6);
        const std::string table = tableForLength(bad.length);
        const auto path = dbPath({{table, rows}});
        runSql(path, badRowSql(bad, 3));
        Reader r(path);
        ASSERT_TRUE(r.open());
        for (int call = 0; call < 10; ++call) {
            ASSERT_TRUE(r.read(table, 5));
            const auto words = r.wordList();
            EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), wordsOf(without(rows, {3})));
        }
        EXPECT_TRUE(r.messages.empty());
    }
}

namespace {
// A declared type of WrdNbr, which decides how SQLite stores and compares its values.
struct NumberColumn {
    const char* name;
    const char* type;
};

class NumberColumns : public testing::TestWithParam<NumberColumn> {};

// The word a lookup of `number` finds, as SQLite finds it: the first row whose WrdNbr = number, if it
// holds five letters; "" when none does.
std::string lookedUp(const std::filesystem::path& path, std::int32_t number) {
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const SqliteDb db(raw);
    sqlite3_stmt* statementRaw = nullptr;
    EXPECT_EQ(
        sqlite3_prepare_v2(db.get(), "SELECT Word FROM Char_5 WHERE WrdNbr = ?1", -1, &statementRaw, nullptr),
        SQLITE_OK);
    const SqliteStatement statement(statementRaw);
    sqlite3_bind_int64(statement.get(), 1, number);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) {
        return {};
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    std::string word = text ? text : "";
    if (word.size() != 5 || !std::all_of(word.begin(), word.end(), [](char c) { return std::isalpha(c); })) {
        return {};
    }
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return std::tolower(c); });
    return word;
}
} // namespace

// Each number finds the word SQLite's own lookup "WrdNbr = n" finds, whatever the column's type and
// the values it holds: numbers written as text or as reals, a number two rows hold (the first counts,
// though it holds no word), values that are no number at all.
TEST_P(NumberColumns, FindTheWordSqlitesLookupFinds) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"1", "aaaaa"},     {"2.0", "bbbbb"},  {"'3'", "ccccc"},  {"'04'", "ddddd"},  {"'5 '", "eeeee"},
        {"x'36'", "fffff"}, {"NULL", "ggggg"}, {"7.5", "hhhhh"},  {"'8'", "iiiii"},   {"8", "jjjjj"},
        {"9", "ab1de"},     {"9", "kkkkk"},    {"10", "LlLll"},   {"'1e1'", "mmmmm"}, {"-11", "nnnnn"},
        {"'12'", "ooooo"},  {"12", "ppppp"},   {"16.0", "qqqqq"}, {"' 14'", "rrrrr"}, {"15", "sssss"}};
    std::string sql = "BEGIN; CREATE TABLE Char_5 (WrdNbr " + std::string(GetParam().type) + ", Word TEXT);";
    for (const auto& [number, word] : rows) {
        sql += " INSERT INTO Char_5 VALUES (" + number + ", '" + word + "');";
    }
    sql += " COMMIT";
    const TempFolder top;
    const std::filesystem::path path = top.path() / "Vocabrix.mdb";
    runSql(path, sql);
    Reader r(path);
    ASSERT_TRUE(r.open());
    int found = 0;
    for (std::int32_t number = 1; number <= static_cast<std::int32_t>(rows.size()); ++number) {
        SCOPED_TRACE(number);
        const std::vector<std::int32_t> order = {number};
        r.messages.clear();
        const bool read = r.words.Read_Words("Char_5", 1, r.list, [&](std::int32_t count) {
            EXPECT_EQ(count, static_cast<std::int32_t>(rows.size()));
            return std::span<const std::int32_t>(order);
        });
        const std::string expected = lookedUp(path, number);
        EXPECT_EQ(read ? r.list[1] : std::string(), expected);
        EXPECT_EQ(r.messages.empty(), read);
        found += read ? 1 : 0;
    }
    // Some are found, some are not, in every column.
    EXPECT_GT(found, 0);
    EXPECT_LT(found, static_cast<int>(rows.size()));
}

INSTANTIATE_TEST_SUITE_P(Types, NumberColumns,
                         testing::Values(NumberColumn{"Integer", "INTEGER"}, NumberColumn{"Untyped", ""},
                                         NumberColumn{"Text", "TEXT"},
                                         NumberColumn{"TextWithTrailingSpacesIgnored", "TEXT COLLATE RTRIM"},
                                         NumberColumn{"TextInAnyCase", "TEXT COLLATE NOCASE"},
                                         NumberColumn{"Real", "REAL"}, NumberColumn{"Numeric", "NUMERIC"}),
                         [](const testing::TestParamInfo<NumberColumn>& info) { return info.param.name; });

TEST_F(WordDatabaseTest, CapitalsAreReadInLowerCase) {
    // Every word of the table holds a capital, and so would fail as three bad words before.
    const auto path = dbPath({{"Char_5", {{1, "Aaaab"}, {2, "BBBBC"}, {3, "cCcCd"}, {4, "ddddE"}}}});
    Reader r(path);
    ASSERT_TRUE(r.open());
    EXPECT_EQ(r.words.count(), (WordTableSizes{{0, 0, 4, 0, 0, 0}}));
    ASSERT_TRUE(r.read("Char_5", 4));
    const auto words = r.wordList();
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()),
              (std::set<std::string>{"aaaab", "bbbbc", "ccccd", "dddde"}));
    EXPECT_TRUE(r.messages.empty());
}

namespace {
// A table's rows that hold one word more than once, or only look as if they did.
struct RepeatCase {
    const char* name;
    WordRows rows;
    std::string twice; // the word the refusal names; "" when the table is read
};

// Three words over and over: 7,776 rows, as many as the shipped table of five letters holds.
WordRows threeWordsOverAndOver() {
    const std::array<std::string, 3> words = {"oruxa", "betil", "samok"};
    WordRows rows;
    for (long long i = 1; i <= 7776; ++i) {
        rows.emplace_back(i, words[static_cast<std::size_t>(i % 3)]);
    }
    return rows;
}

const std::vector<RepeatCase> kRepeats = {
    {"TheSameWordTwice", {{1, "abcde"}, {2, "fghij"}, {3, "klmno"}, {4, "fghij"}, {5, "pqrst"}}, "fghij"},
    {"InAnotherCase", {{1, "abcde"}, {2, "fghij"}, {3, "klmno"}, {4, "pqrst"}, {5, "KlMnO"}}, "klmno"},
    {"ThreeWordsOverAndOver", threeWordsOverAndOver(), "betil"},
    {"TwoRowsThatHoldNoWord", {{1, "abcde"}, {2, "ab de"}, {3, "klmno"}, {4, "ab de"}, {5, "pqrst"}}, ""},
};

class RepeatedWords : public testing::TestWithParam<RepeatCase> {};

// Each row is one chance in a draw, so a word held twice is twice as likely, and the table's row count
// overstates its strength: such a table is refused, and counts as none.
TEST_P(RepeatedWords, RefuseTheTable) {
    const RepeatCase& c = GetParam();
    const TempFolder top;
    const std::filesystem::path path = top.path() / "Vocabrix.mdb";
    writeWordDb(path, {{"Char_4", numberedWords(4, 3)}, {"Char_5", c.rows}});
    Reader r(path);
    ASSERT_TRUE(r.open());
    EXPECT_TRUE(r.read("Char_4", 3));
    if (c.twice.empty()) {
        EXPECT_EQ(r.words.count(), (WordTableSizes{{0, 3, 5, 0, 0, 0}}));
        EXPECT_TRUE(r.read("Char_5", 3));
        EXPECT_TRUE(r.messages.empty());
        return;
    }
    EXPECT_EQ(r.words.count(), (WordTableSizes{{0, 3, 0, 0, 0, 0}}));
    EXPECT_FALSE(r.read("Char_5", 3));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text,
              "Error:  0 Char_5 holds the word " + c.twice + " more than once" + kReadFailureEnd);
    EXPECT_EQ(r.messages[0].title, "Reading Database");
}

INSTANTIATE_TEST_SUITE_P(Tables, RepeatedWords, testing::ValuesIn(kRepeats),
                         [](const testing::TestParamInfo<RepeatCase>& info) { return info.param.name; });

// A thread's reader holds the very words of the tables the first read, and no connection: the file
// may be gone meanwhile, and the first closed. A table the first had not read is not the reader's to
// read.
TEST(SharedTables, AreTheWordsTheFirstRead) {
    const TempFolder top;
    const std::filesystem::path path = top.path() / "Vocabrix.mdb";
    const WordRows words = numberedWords(4, 4);
    writeWordDb(path, {{"Char_3", numberedWords(3, 7)},
                       {"Char_4", words},
                       {"Char_5", kRepeats[0].rows},
                       {"Char_6", numberedWords(6, 6)}});
    Reader first(path);
    ASSERT_TRUE(first.open());
    EXPECT_FALSE(first.read("Char_5", 3)); // examined, and refused, by the first
    first.words.readTables(3, 5);
    EXPECT_NE(first.words.handle(), nullptr); // Char_6 to Char_8 are still to be read
    std::filesystem::remove(path);
    Reader shared(path);
    EXPECT_FALSE(shared.words.openShared(first.words));
    EXPECT_EQ(shared.words.handle(), nullptr);
    EXPECT_EQ(shared.words.count(), (WordTableSizes{{7, 4, 0, 0, 0, 0}}));
    EXPECT_TRUE(first.words.Close_Database());
    ASSERT_TRUE(shared.read("Char_4", 4));
    const auto got = shared.wordList();
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), wordsOf(words));
    EXPECT_FALSE(shared.read("Char_5", 3));
    EXPECT_EQ(shared.onlyMessage(), first.messages.back().text);
    shared.messages.clear();
    EXPECT_FALSE(shared.read("Char_6", 3));
    EXPECT_EQ(shared.onlyMessage(), "Error:  " + std::to_string(SQLITE_MISUSE) + " " +
                                        sqlite3_errstr(SQLITE_MISUSE) + kReadFailureEnd);
    EXPECT_TRUE(shared.words.Close_Database());
    // Nothing to share once the first is closed.
    Reader late(path);
    EXPECT_TRUE(late.words.openShared(first.words));
}

// Once every table is read, nothing more is read from the file: the connection and the bytes go, and
// the database is still open, with its words, until it is closed.
TEST_F(WordDatabaseTest, TheConnectionGoesOnceEveryTableIsRead) {
    const WordRows rows = numberedWords(5, 9);
    Reader r(dbPath({{"Char_3", numberedWords(3, 4)}, {"Char_5", rows}}));
    ASSERT_TRUE(r.open());
    ASSERT_TRUE(r.read("Char_5", 9));
    EXPECT_NE(r.words.handle(), nullptr);
    EXPECT_EQ(r.words.count(), (WordTableSizes{{4, 0, 9, 0, 0, 0}}));
    EXPECT_EQ(r.words.handle(), nullptr);
    EXPECT_TRUE(r.words.isOpen());
    ASSERT_TRUE(r.read("Char_5", 9));
    const auto words = r.wordList();
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), wordsOf(rows));
    EXPECT_FALSE(r.read("Char_7", 1));
    EXPECT_EQ(r.onlyMessage(), "Error:  1 no such table: Char_7" + kReadFailureEnd);
    EXPECT_TRUE(r.words.Close_Database());
    EXPECT_FALSE(r.words.isOpen());
    EXPECT_FALSE(r.words.Close_Database());
    EXPECT_EQ(r.messages.back().text, "Error:  21bad parameter or other API misuse");
}

struct ScopeRow {
    const char* name;
    TrustScope scope;
};

class SwappedFile : public testing::TestWithParam<ScopeRow> {};

// Another user's file, exchanged with the database at its path again and again while it is opened:
// each open reads the file that passed the trust check, or is refused; none reads the other file.
TEST_P(SwappedFile, IsNeverRead) {
    const TempFolder top;
    const std::filesystem::path file = top.path() / "Vocabrix.mdb";
    const WordRows rows = numberedWords(5, 5);
    writeWordDb(file, {{"Char_5", rows}});
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    // As another user's file is to us: not ours to trust.
    const std::filesystem::path theirs = top.path() / "theirs.mdb";
    writePlantedDb(theirs);
    ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
    const std::string refusal = "The word database " + file.string() +
                                " is not trusted: it is writable by every user.\r\n"
                                "Words are read only from a regular file that no other user can change.";
    constexpr int kOpens = 1000;
    constexpr int kMostSwaps = 10'000'000;
    std::atomic<bool> opening{true};
    std::thread swapper([&] {
        for (int i = 0; i < kMostSwaps && opening; ++i) {
            ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, theirs.c_str(), RENAME_EXCHANGE);
        }
    });
    int opened = 0;
    int refused = 0;
    int readTheirs = 0;
    for (int i = 0; i < kOpens; ++i) {
        Reader r(file);
        if (!r.open({}, GetParam().scope)) {
            ++refused;
            EXPECT_EQ(r.onlyMessage(), refusal);
            continue;
        }
        ++opened;
        if (!r.read("Char_5", 5) ||
            wordsOf(rows) != std::set<std::string>(r.list.values().begin(), r.list.values().end())) {
            ++readTheirs;
        }
    }
    opening = false;
    swapper.join();
    EXPECT_EQ(readTheirs, 0) << opened << " of " << kOpens << " opened, " << refused << " refused";
}

INSTANTIATE_TEST_SUITE_P(Scopes, SwappedFile,
                         testing::Values(ScopeRow{"LookedUp", TrustScope::FileAndFolders},
                                         ScopeRow{"Named", TrustScope::FileOnly}),
                         [](const testing::TestParamInfo<ScopeRow>& info) { return info.param.name; });
} // namespace

TEST_F(WordDatabaseTest, ThreeBadWordsInOneReadFail) {
    // Three bad among six records and four words wanted: the third bad word always comes first.
    // One word wanted from a table of bad words fails the same way, and never gives an empty slot.
    struct Case {
        const char* name;
        std::vector<std::size_t> bad; // indexes into kBadWords, for records 4, 5, 6 (or 1, 2, 3)
        int records;
        std::int32_t n;
    };
    const std::vector<Case> cases = {
        {"three kinds, four wanted", {0, 1, 5}, 6, 4},
        {"three more kinds, four wanted", {7, 8, 3}, 6, 4},
        {"all bad, one wanted", {0, 2, 4}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.path() / "Vocabrix.mdb");
        const auto path = dbPath({{"Char_5", numberedWords(5, c.records)}});
        for (std::size_t i = 0; i < c.bad.size(); ++i) {
            runSql(path, badRowSql(kBadWords[c.bad[i]], c.records - 2 + static_cast<long long>(i)));
        }
        Reader r(path);
        ASSERT_TRUE(r.open());
        EXPECT_FALSE(r.read("Char_5", c.n));
        if (r.messages.size() != 1u) {
            ADD_FAILURE() << r.messages.size() << " messages";
            continue;
        }
        EXPECT_EQ(r.messages[0].text, "Have tried three times to find three different words.    \r\n"
                                      "The table may be corrupted.  Replace the Vocabrix.mdb\r\n"
                                      "file with another copy.");
        EXPECT_EQ(r.messages[0].icon, MessageIcon::Critical);
    }
}

TEST_F(WordDatabaseTest, AFileWithoutWordTablesFailsAtOpen) {
    const std::string message =
        "Error:  26file is not a word database: it holds none of the tables Char_3 to Char_8";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"0-byte file", [](const auto& path) { std::ofstream(path, std::ios::binary).flush(); }, false},
        {"database without tables",
         [](const auto& path) {
             writeWordDb(path, {});
             runSql(path, "PRAGMA user_version = 7");
         },
         false},
        {"other tables only",
         [](const auto& path) {
             writeWordDb(path, {{"Notes", {}}, {"Char_9", numberedWords(9, 3)}});
         },
         false},
        {"one word table",
         [](const auto& path) {
             writeWordDb(path, {{"Char_8", numberedWords(8, 3)}});
         },
         true},
        {"a word table named in another case",
         [](const auto& path) {
             writeWordDb(path, {{"char_5", numberedWords(5, 3)}});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder.path() / "Vocabrix.mdb";
        std::filesystem::remove(path);
        c.make(path);
        Reader r(path);
        if (c.opens) {
            EXPECT_TRUE(r.open());
            EXPECT_TRUE(r.messages.empty());
            EXPECT_TRUE(r.words.Close_Database());
            continue;
        }
        EXPECT_FALSE(r.open());
        EXPECT_EQ(r.onlyMessage(), message);
        if (r.messages.empty()) {
            continue;
        }
        EXPECT_EQ(r.messages.back().title, "Opening Database");
        EXPECT_EQ(r.messages.back().icon, MessageIcon::None);
        EXPECT_FALSE(r.words.isOpen());
    }
}
