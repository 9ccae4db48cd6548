#include "engine/words/WordDatabase.h"

#include "engine/TextUtil.h"
#include "engine/Wipe.h"
#include "engine/words/DatabaseLocation.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::array<std::string_view, 6> kTables = {"Char_3", "Char_4", "Char_5",
                                                     "Char_6", "Char_7", "Char_8"};
constexpr int kTries = 3;
constexpr std::size_t kShortestWord = 3; // the length of kTables[0]

struct DbError {
    int number = 0;
    std::string description;
};

DbError errorOf(sqlite3* db) {
    return DbError{sqlite3_errcode(db), sqlite3_errmsg(db)};
}

// Taken once the connection has read the file, so it is the file SQLite holds open.
std::optional<FileIdentity> identityOf(const std::filesystem::path& file) {
    struct stat facts {};
    if (::stat(file.c_str(), &facts) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(facts.st_dev), static_cast<std::uint64_t>(facts.st_ino),
                        static_cast<std::int64_t>(facts.st_size),
                        static_cast<std::int64_t>(facts.st_mtim.tv_sec),
                        static_cast<std::int64_t>(facts.st_mtim.tv_nsec)};
}

OpenFailure sqliteFailure(const DbError& error) {
    return OpenFailure{error.number, error.description, false};
}

// A file name as an SQLite URI path: everything but unreserved characters and "/" percent-encoded,
// so "?", "#" and "%" in a folder name stay part of the name.
std::string uriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0F];
        }
    }
    return uri;
}

// One of the six fixed table names, quoted as an identifier; "" for any other name.
std::string quotedTable(const std::string& table) {
    for (const std::string_view known : kTables) {
        if (table == known) {
            return "\"" + table + "\"";
        }
    }
    return {};
}

// The word length of one of the six tables, whose names were checked before.
std::size_t wordLength(const std::string& table) {
    const auto known = std::find(kTables.begin(), kTables.end(), table);
    return kShortestWord + static_cast<std::size_t>(known - kTables.begin());
}

// Whether the row's Word is exactly `length` letters a to z. NULL, a number, a capital, a space or
// a word of another length would show in the phrase as it is, or as an empty slot.
bool isWord(sqlite3_stmt* row, std::size_t length) {
    const unsigned char* text = sqlite3_column_text(row, 0);
    if (!text || static_cast<std::size_t>(sqlite3_column_bytes(row, 0)) != length) {
        return false;
    }
    return std::all_of(text, text + length, [](unsigned char c) { return c >= 'a' && c <= 'z'; });
}

// Whether one of words[1..slot-1] is `word`.
bool drawnBefore(const OneBased<std::string>& words, std::size_t slot, std::string_view word) {
    for (std::size_t earlier = 1; earlier < slot; ++earlier) {
        if (words[earlier] == word) {
            return true;
        }
    }
    return false;
}

// Real tables only: a view, or a virtual table, runs SQL or code of the file's choosing when it is read
// (a view over a recursive query never ends). A table has a root page of its own; the others have none.
constexpr const char* kStoredTable = "type = 'table' AND rootpage > 0";

// How many of the six tables the schema holds. SQLite matches table names without regard to case,
// and so does this.
std::string wordTablesQuery() {
    std::string sql = "SELECT count(*) FROM sqlite_schema WHERE " + std::string(kStoredTable) +
                      " AND name COLLATE NOCASE IN (";
    for (const std::string_view table : kTables) {
        sql += (table == kTables.front() ? "'" : ", '") + std::string(table) + "'";
    }
    return sql + ")";
}

bool prepare(sqlite3* db, const std::string& sql, SqliteStatement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    statement.reset(raw);
    return rc == SQLITE_OK;
}

// Every step of a statement on the word database, under the budget.
int step(sqlite3_stmt* statement) {
    const StepBudget budget(sqlite3_db_handle(statement), kMostStepsPerStatement);
    return sqlite3_step(statement);
}

// Whether `table`, one of the six, is a real table of the open database.
bool isStoredTable(sqlite3* db, const std::string& table) {
    SqliteStatement lookup;
    if (!prepare(db,
                 "SELECT count(*) FROM sqlite_schema WHERE " + std::string(kStoredTable) +
                     " AND name = ?1 COLLATE NOCASE",
                 lookup)) {
        return false;
    }
    sqlite3_bind_text(lookup.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    return step(lookup.get()) == SQLITE_ROW && sqlite3_column_int64(lookup.get(), 0) > 0;
}

// The table's rows, counted no further than one past kMostWordsPerTable, so a huge table is not read
// through; none when it cannot be counted.
std::optional<sqlite3_int64> countRows(sqlite3* db, const std::string& quoted) {
    SqliteStatement count;
    if (!prepare(db,
                 "SELECT count(*) FROM (SELECT 1 FROM " + quoted + " LIMIT " +
                     std::to_string(kMostWordsPerTable + 1) + ")",
                 count) ||
        step(count.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    return sqlite3_column_int64(count.get(), 0);
}

// Settings that keep the file's schema from running anything on its own: no functions with side
// effects in its views, triggers or generated columns, and no writes to the schema itself.
bool distrustSchema(sqlite3* db) {
    int trusted = -1;
    int defensive = -1;
    return sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &trusted) == SQLITE_OK && trusted == 0 &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive) == SQLITE_OK && defensive == 1;
}
} // namespace

std::string tableForLength(int length) {
    if (length < 3 || length > 8) {
        return {};
    }
    return std::string(kTables[static_cast<std::size_t>(length - 3)]);
}

std::string openFailureText(const OpenFailure& failure, const std::string& advice) {
    if (failure.refused) {
        return failure.description;
    }
    std::string text = "Error:  " + std::to_string(failure.number) + failure.description;
    if (!advice.empty()) {
        text += kCrLf;
        text += advice;
    }
    return text;
}

std::optional<OpenFailure> WordDatabase::open(const std::string& path, TrustScope scope) {
    tables_ = {};
    dbWords.reset();
    file_.reset();
    strDbPath = path;
    // Checked by its path alone, before anything opens it: opening a named pipe would wait for ever.
    const TrustCheck trust = checkFileTrust(strDbPath, scope, ::geteuid());
    if (trust.verdict == TrustCheck::Verdict::Missing) {
        return sqliteFailure(DbError{SQLITE_CANTOPEN, sqlite3_errstr(SQLITE_CANTOPEN)});
    }
    if (trust.verdict == TrustCheck::Verdict::Refused) {
        std::string text = "The word database " + strDbPath + " is not trusted: " + trust.reason + ".";
        text += kCrLf;
        text += "Words are read only from a regular file that no other user can change.";
        return OpenFailure{0, text, true};
    }
    // A file we never write: read-only, and immutable so SQLite takes no locks and makes no journal.
    // The resolved path is the one checked.
    const std::string uri = "file:" + uriPath(trust.resolved.string()) + "?mode=ro&immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        return sqliteFailure(raw ? errorOf(raw) : DbError{rc, sqlite3_errstr(rc)});
    }
    if (!distrustSchema(db.get())) {
        return sqliteFailure(errorOf(db.get()));
    }
    // Opening reads nothing; reading the schema finds a file that is not a database now, not at
    // the first passphrase. An empty file opens as an empty database, and a database without any
    // of the word tables is no word database either. One that lacks only some of them opens; a
    // phrase that needs a missing table says so when it is read.
    SqliteStatement check;
    if (!prepare(db.get(), wordTablesQuery(), check) || step(check.get()) != SQLITE_ROW) {
        return sqliteFailure(errorOf(db.get()));
    }
    const sqlite3_int64 wordTables = sqlite3_column_int64(check.get(), 0);
    check.reset();
    if (wordTables == 0) {
        return sqliteFailure(
            DbError{SQLITE_NOTADB, "file is not a word database: it holds none of the tables " +
                                       std::string(kTables.front()) + " to " + std::string(kTables.back())});
    }
    dbWords = std::move(db);
    file_ = identityOf(trust.resolved);
    return std::nullopt;
}

std::optional<OpenFailure> WordDatabase::openSameFile(const WordDatabase& opened, TrustScope scope) {
    if (std::optional<OpenFailure> failure = open(opened.path(), scope)) {
        return failure;
    }
    if (!file_ || file_ != opened.file_) {
        tables_ = {};
        dbWords.reset();
        return OpenFailure{0, "The word database " + strDbPath + " changed after it was opened.", true};
    }
    return std::nullopt;
}

// Once per table while the file is open: whether it is there, its size and its lookup. A table that
// cannot be read keeps SQLite's reason for each read that asks for its words.
WordDatabase::WordTable& WordDatabase::wordTable(std::size_t index) const {
    WordTable& facts = tables_[index];
    sqlite3* db = dbWords.get();
    if (facts.examined || !db) {
        return facts;
    }
    facts.examined = true;
    const std::string name(kTables[index]);
    facts.stored = isStoredTable(db, name);
    if (!facts.stored) {
        return facts;
    }
    const std::string quoted = quotedTable(name);
    facts.rows = countRows(db, quoted);
    if (!facts.rows || !prepare(db, "SELECT Word FROM " + quoted + " WHERE WrdNbr = ?1", facts.lookup)) {
        facts.errorNumber = sqlite3_errcode(db);
        facts.errorText = sqlite3_errmsg(db);
    }
    return facts;
}

bool WordDatabase::Open_Database(const std::string& path, const std::string& advice, TrustScope scope) {
    const std::optional<OpenFailure> failure = open(path, scope);
    if (failure) {
        messages_.show(Message{"Opening Database", openFailureText(*failure, advice), MessageIcon::None});
    }
    return !failure;
}

bool WordDatabase::Close_Database() {
    if (!dbWords) {
        showCloseFailure(SQLITE_MISUSE, sqlite3_errstr(SQLITE_MISUSE));
        return false;
    }
    // A statement left unfinalized would keep the connection open.
    tables_ = {};
    sqlite3* db = dbWords.release();
    if (sqlite3_close(db) != SQLITE_OK) {
        const DbError error = errorOf(db);
        dbWords.reset(db); // still open; the handle closes it when the database object goes
        showCloseFailure(error.number, error.description);
        return false;
    }
    return true;
}

// The close message reads as the opening one does.
void WordDatabase::showCloseFailure(int number, const std::string& description) {
    messages_.show(Message{"Closing Database", openFailureText(OpenFailure{number, description, false}, {}),
                           MessageIcon::None});
}

bool WordDatabase::readFailure(int number, const std::string& description) {
    return showReadFailure(messages_, number, description);
}

bool WordDatabase::threeTriesFailure() {
    // The file by its own name: Vocabrix.mdb, as always, unless the user named another.
    std::string name = std::filesystem::path(strDbPath).filename().string();
    if (name.empty()) {
        name = kDatabaseFileName;
    }
    std::string text = "Have tried three times to find three different words.    ";
    text += kCrLf;
    text += "The table may be corrupted.  Replace the " + name;
    text += kCrLf;
    text += "file with another copy.";
    messages_.show(Message{"Reading Database", text, MessageIcon::Critical});
    return false;
}

WordTableSizes WordDatabase::count() const {
    WordTableSizes sizes;
    if (!dbWords) {
        return sizes;
    }
    for (std::size_t i = 0; i < kTables.size(); ++i) {
        const std::optional<std::int64_t>& rows = wordTable(i).rows;
        if (rows && *rows <= kMostWordsPerTable) {
            sizes.words[i] = *rows;
        }
    }
    return sizes;
}

bool WordDatabase::Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                              const NumberShuffle& shuffle) {
    wipe(words);
    words.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    sqlite3* db = dbWords.get();
    if (!db) {
        return readFailure(SQLITE_MISUSE, sqlite3_errstr(SQLITE_MISUSE));
    }
    const auto known = std::find(kTables.begin(), kTables.end(), table);
    if (known == kTables.end() || !wordTable(static_cast<std::size_t>(known - kTables.begin())).stored) {
        return readFailure(SQLITE_ERROR, "no such table: " + table);
    }
    WordTable& facts = wordTable(static_cast<std::size_t>(known - kTables.begin()));
    if (!facts.rows) {
        return readFailure(facts.errorNumber, facts.errorText);
    }
    // The whole table is shuffled for each read, so its size is bounded: a table of the most rows
    // allowed costs about a sixth of a second a phrase, and the count stays far inside the 32-bit
    // range of Shuffle_Numbers.
    const std::int64_t records = *facts.rows;
    if (records > kMostWordsPerTable) {
        return readFailure(0, table + " is too large for a word table: it holds more than " +
                                  std::to_string(kMostWordsPerTable) + " rows");
    }
    if (records == 0) {
        return readFailure(0, {});
    }
    if (records < n) {
        return readFailure(0, table + " holds " + std::to_string(records) + " words, fewer than the " +
                                  std::to_string(n) + " asked for");
    }
    sqlite3_stmt* lookup = facts.lookup.get();
    if (!lookup) {
        return readFailure(facts.errorNumber, facts.errorText);
    }
    const std::span<const std::int32_t> order = shuffle(static_cast<std::int32_t>(records));

    // Each slot takes the next number of the shuffled list; a number missing from the table, or a
    // record that holds no proper word, costs one try and the slot moves on to the following number.
    // The statement is reset on every way out, so no read stays open between phrases.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> resetAfter(lookup, &sqlite3_reset);
    const std::size_t length = wordLength(table);
    std::size_t next = 0; // into the order, from its first number
    int missing = 0;
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(n); ++slot) {
        for (;;) {
            if (next == order.size()) {
                return readFailure(0, table + " has too few numbered words");
            }
            sqlite3_reset(lookup);
            sqlite3_bind_int64(lookup, 1, order[next++]);
            const int rc = step(lookup);
            if (rc == SQLITE_ROW && isWord(lookup, length)) {
                const std::string_view word(reinterpret_cast<const char*>(sqlite3_column_text(lookup, 0)),
                                            length);
                // A word the table holds twice would show twice in one phrase: its second record
                // counts as one that holds no proper word.
                if (!drawnBefore(words, slot, word)) {
                    words[slot].assign(word);
                    break;
                }
            }
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
                return readFailure(sqlite3_errcode(db), sqlite3_errmsg(db));
            }
            if (++missing == kTries) {
                return threeTriesFailure();
            }
        }
    }
    return true;
}
