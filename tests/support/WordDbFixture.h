#pragma once
// Small word databases built in a temporary folder, with exactly the numbering a test needs.
#include "engine/UniqueFd.h"
#include "engine/words/SqliteHandles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using WordRows = std::vector<std::pair<long long, std::string>>;

// Rows numbered 1..count, word "w<length letters>" made unique per number.
inline WordRows numberedWords(int length, int count) {
    WordRows rows;
    for (int i = 1; i <= count; ++i) {
        std::string word(static_cast<std::size_t>(length), 'a');
        for (int v = i, p = length - 1; v > 0 && p >= 0; v /= 26, --p) {
            word[static_cast<std::size_t>(p)] = static_cast<char>('a' + v % 26);
        }
        rows.emplace_back(i, word);
    }
    return rows;
}

// The dice number of a diceware list's line: `index` (from 0) written in five dice digits, 1 to 6.
inline std::string diceNumber(int index) {
    std::string digits(5, '1');
    for (std::size_t p = digits.size(); p-- > 0 && index > 0; index /= 6) {
        digits[p] = static_cast<char>('1' + index % 6);
    }
    return digits;
}

// A folder of the test's own, which only its owner can write to whatever the umask, so the word
// databases made in it pass the trust check.
class TempFolder {
public:
    TempFolder() {
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() / ("zelvane-test-" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes a database with the given tables (WrdNbr, Word) to path. Word may be NULL, as in a damaged
// database; runSql puts such values in.
inline void writeWordDb(const std::filesystem::path& path, const std::map<std::string, WordRows>& tables) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    const SqliteDb db(raw);
    ASSERT_EQ(sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const auto& [name, rows] : tables) {
        const std::string create = "CREATE TABLE \"" + name + "\" (WrdNbr INTEGER PRIMARY KEY, Word TEXT)";
        ASSERT_EQ(sqlite3_exec(db.get(), create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        const std::string insert = "INSERT INTO \"" + name + "\" VALUES (?1, ?2)";
        sqlite3_stmt* statementRaw = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.get(), insert.c_str(), -1, &statementRaw, nullptr), SQLITE_OK);
        const SqliteStatement statement(statementRaw);
        for (const auto& [number, word] : rows) {
            sqlite3_bind_int64(statement.get(), 1, number);
            sqlite3_bind_text(statement.get(), 2, word.data(), static_cast<int>(word.size()),
                              SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(statement.get()), SQLITE_DONE);
            sqlite3_reset(statement.get());
        }
    }
    ASSERT_EQ(sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

// Runs statements on an existing database, for values the rows above cannot hold.
inline void runSql(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    const SqliteDb db(raw);
    char* error = nullptr;
    const int rc = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &error);
    const std::string reason = error ? error : "";
    sqlite3_free(error);
    ASSERT_EQ(rc, SQLITE_OK) << reason << "\n" << sql;
}

// What a planted database holds: five numbers of the one word, so every phrase of five words of five
// letters is "owned owned owned owned owned".
inline constexpr const char* kPlantedWord = "owned";
inline void writePlantedDb(const std::filesystem::path& path) {
    writeWordDb(
        path,
        {{"Char_5",
          {{1, kPlantedWord}, {2, kPlantedWord}, {3, kPlantedWord}, {4, kPlantedWord}, {5, kPlantedWord}}}});
}

// A named pipe, held open for writing with some bytes in it: code that opens it rather than refusing it
// reads them instead of waiting for ever for a writer, so a test of it fails rather than hangs.
class HeldFifo {
public:
    explicit HeldFifo(const std::filesystem::path& path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        fd_ = UniqueFd(::open(path.c_str(), O_RDWR | O_NONBLOCK));
        EXPECT_TRUE(fd_.isOpen());
        const std::string bytes(512, 'x');
        EXPECT_EQ(::write(fd_.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

private:
    UniqueFd fd_;
};

// Works in another folder while in scope.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(before_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path before_;
};
