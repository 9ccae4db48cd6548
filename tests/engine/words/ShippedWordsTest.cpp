// The word database the build ships: six tables, enough words, each of its table's length.
#include "engine/words/SqliteHandles.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

TEST(ShippedWords, EveryTableIsCompleteAndClean) {
    const std::string path = std::string(ZELVANE_APP_FOLDER) + "/Vocabrix.mdb";
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    const SqliteDb db(raw);
    const int minimum[] = {400, 1500, 3000, 3000, 3000, 3000};
    for (int length = 3; length <= 8; ++length) {
        SCOPED_TRACE(length);
        const std::string sql =
            "SELECT WrdNbr, Word FROM \"Char_" + std::to_string(length) + "\" ORDER BY WrdNbr";
        sqlite3_stmt* statementRaw = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statementRaw, nullptr), SQLITE_OK);
        const SqliteStatement statement(statementRaw);
        const std::regex word("[a-z]{" + std::to_string(length) + "}");
        long long expected = 0;
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            ASSERT_EQ(sqlite3_column_int64(statement.get(), 0), ++expected);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
            ASSERT_TRUE(text && std::regex_match(text, word)) << (text ? text : "(null)");
        }
        EXPECT_GE(expected, minimum[length - 3]);
    }
}

// The strength figure counts a table's rows as different words.
TEST(ShippedWords, NoTableHoldsAWordTwice) {
    const std::string path = std::string(ZELVANE_APP_FOLDER) + "/Vocabrix.mdb";
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    const SqliteDb db(raw);
    for (int length = 3; length <= 8; ++length) {
        SCOPED_TRACE(length);
        const std::string sql = "SELECT Word FROM \"Char_" + std::to_string(length) + "\"";
        sqlite3_stmt* statementRaw = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statementRaw, nullptr), SQLITE_OK);
        const SqliteStatement statement(statementRaw);
        std::set<std::string> words;
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
            ASSERT_TRUE(words.insert(text ? text : "").second) << text;
        }
    }
}
