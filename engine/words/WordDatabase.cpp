#include "engine/words/WordDatabase.h"

#include "engine/TextUtil.h"
#include "engine/Translatable.h"
#include "engine/UniqueFd.h"
#include "engine/Wipe.h"
#include "engine/words/DatabaseLocation.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kTries = 3;
// A closed connection's read fails as SQLite fails a call on one.
static_assert(kNoDatabaseNumber == SQLITE_MISUSE);

struct DbError {
    int number = 0;
    std::string description;
};

DbError errorOf(sqlite3* db) {
    return DbError{sqlite3_errcode(db), sqlite3_errmsg(db)};
}

OpenFailure sqliteFailure(const DbError& error) {
    return OpenFailure{error.number, error.description, false};
}

OpenFailure refusal(MessageText told) {
    std::string text = englishText(told);
    return OpenFailure{0, std::move(text), true, std::move(told)};
}

OpenFailure untrusted(const std::string& path, const MessageText& reason) {
    return refusal(MessageText{ZELVANE_TR_NOOP("Engine", "The word database %1 is not trusted: %2.\r\n"
                                                         "Words are read only from a regular file that no "
                                                         "other user can change."),
                               {verbatimText(path), reason}});
}

// The bytes of the file `trust` checked, read through one descriptor that is checked again: a file
// swapped in at the path since is refused, and the bytes read are those of the file that passed. A
// failure to open or read reads as SQLite's would.
std::optional<OpenFailure> readTrusted(const std::string& path, const TrustCheck& trust,
                                       std::vector<unsigned char>& bytes) {
    // Never blocks (a named pipe put in its place), never follows a link put in its place.
    const UniqueFd file(
        ::open(trust.resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat facts {};
    if (file.get() < 0 || ::fstat(file.get(), &facts) != 0) {
        return sqliteFailure(DbError{SQLITE_CANTOPEN, sqlite3_errstr(SQLITE_CANTOPEN)});
    }
    // Folders that were checked on the way here no other user can change; the file is the one opened.
    if (const MessageText reason =
            distrustText(EntryFacts{trust.resolved, facts.st_mode, facts.st_uid}, {}, ::geteuid());
        !reason.textTemplate.empty()) {
        return untrusted(path, reason);
    }
    const auto tooLarge = [&] {
        return refusal(MessageText{ZELVANE_TR_NOOP("Engine", "The word database %1 is too large: a word "
                                                             "database may hold at most %2 bytes."),
                                   {verbatimText(path), verbatimText(std::to_string(kMostDatabaseBytes))}});
    };
    if (facts.st_size > kMostDatabaseBytes) {
        return tooLarge();
    }
    // One byte more than fstat told, so a file that grew since is read to its end, or to the bound.
    bytes.assign(static_cast<std::size_t>(facts.st_size) + 1, 0);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > static_cast<std::size_t>(kMostDatabaseBytes)) {
                return tooLarge();
            }
            bytes.resize(std::min(bytes.size() * 2, static_cast<std::size_t>(kMostDatabaseBytes) + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return sqliteFailure(DbError{SQLITE_IOERR, sqlite3_errstr(SQLITE_IOERR)});
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return std::nullopt;
}

// One of the six fixed table names, quoted as an identifier; "" for any other name.
std::string quotedTable(const std::string& table) {
    for (const std::string_view known : kTableNames) {
        if (table == known) {
            return "\"" + table + "\"";
        }
    }
    return {};
}

// The row's Word, A to Z folded to a to z, in `word`, when it is exactly `length` letters of either
// case; false otherwise. NULL, a number, a space or a word of another length would show in the phrase
// as it is, or as an empty slot.
bool takeWord(sqlite3_stmt* row, std::size_t length, std::string& word) {
    const unsigned char* text = sqlite3_column_text(row, 0);
    if (!text || static_cast<std::size_t>(sqlite3_column_bytes(row, 0)) != length ||
        !std::all_of(text, text + length,
                     [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); })) {
        return false;
    }
    word.assign(reinterpret_cast<const char*>(text), length);
    for (char& c : word) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return true;
}

// Real tables only: a view, or a virtual table, runs SQL or code of the file's choosing when it is read
// (a view over a recursive query never ends). A table has a root page of its own; the others have none.
constexpr const char* kStoredTable = "type = 'table' AND rootpage > 0";

// How many of the six tables the schema holds. SQLite matches table names without regard to case,
// and so does this.
std::string wordTablesQuery() {
    std::string sql = "SELECT count(*) FROM sqlite_schema WHERE " + std::string(kStoredTable) +
                      " AND name COLLATE NOCASE IN (";
    for (const std::string_view table : kTableNames) {
        sql += (table == kTableNames.front() ? "'" : ", '") + std::string(table) + "'";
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

// Whether `table`, a real table of the open database, has a column that is worked out each time a row
// is read: its expression is the file's, and one step of it may take any time (a word of printf's
// making a hundred million characters long), which no step budget sees. A column stored as it was
// worked out is read as any other. False too when the columns cannot be listed; `error` says so.
bool computesOnRead(sqlite3* db, const std::string& table, bool& error) {
    SqliteStatement columns;
    // Hidden 2: a generated column that is not stored.
    error = !prepare(db, "SELECT count(*) FROM pragma_table_xinfo(?1) WHERE hidden = 2", columns);
    if (error) {
        return false;
    }
    sqlite3_bind_text(columns.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    error = step(columns.get()) != SQLITE_ROW;
    return !error && sqlite3_column_int64(columns.get(), 0) > 0;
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

// The table read through once, `rows` rows counted. Whether two rows hold the same word, once folded
// to lower case: each row is one chance in a draw, so a word held twice would weigh double, and a table
// of a few words many times over would look as strong as its row count. The word in `twice` (the first
// in a to z order of those held twice); rows that hold no word are left to the reads, which skip them.
// With `numbered`, the table's words by number in `words` too: for each number, what the lookup
// "WrdNbr = n" finds first. False when the table cannot be read through. The scan is one statement's
// work, under one budget.
bool readRows(sqlite3* db, const std::string& quoted, std::size_t length, std::int64_t rows, bool numbered,
              std::string& twice, std::shared_ptr<const NumberedWords>& words) {
    // The only whole number a row's WrdNbr can equal is its value cast to one, and SQLite compares
    // the two as the lookup compares it with a bound number, which has no affinity either: so a row
    // answers to the number the lookup would find it by, whatever the column's type, collation or
    // values, and one that answers to none gives 0, no record's number. NOT INDEXED keeps the table's
    // own order, in which a lookup without an index finds the first of two rows of one number.
    SqliteStatement scan;
    if (!prepare(db,
                 numbered ? "SELECT Word, CASE WHEN WrdNbr = +CAST(WrdNbr AS INTEGER) THEN CAST(WrdNbr AS "
                            "INTEGER) ELSE 0 END FROM " +
                                quoted + " NOT INDEXED"
                          : "SELECT Word FROM " + quoted,
                 scan)) {
        return false;
    }
    auto byNumber =
        numbered ? std::make_shared<NumberedWords>(static_cast<std::size_t>(rows), length) : nullptr;
    std::vector<std::uint64_t> codes;
    codes.reserve(static_cast<std::size_t>(rows));
    std::string word;
    {
        const StepBudget budget(db, kMostStepsPerStatement);
        for (;;) {
            const int rc = sqlite3_step(scan.get());
            if (rc == SQLITE_DONE) {
                break;
            }
            if (rc != SQLITE_ROW) {
                return false;
            }
            const bool proper = takeWord(scan.get(), length, word);
            if (proper) {
                codes.push_back(wordCode(word));
            }
            if (byNumber) {
                byNumber->add(sqlite3_column_int64(scan.get(), 1), proper ? &word : nullptr);
            }
        }
    }
    std::sort(codes.begin(), codes.end());
    if (const auto same = std::adjacent_find(codes.begin(), codes.end()); same != codes.end()) {
        wordOfCode(*same, length, twice);
    }
    words = std::move(byNumber);
    return true;
}

// The statement that looks a word of kTableNames[index] up by its number.
std::string lookupQuery(std::size_t index) {
    return "SELECT Word FROM " + quotedTable(std::string(kTableNames[index])) + " WHERE WrdNbr = ?1";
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

MessageText openFailureMessage(const OpenFailure& failure, const MessageText& advice) {
    MessageText description = failure.descriptionText.textTemplate.empty() ? verbatimText(failure.description)
                                                                           : failure.descriptionText;
    if (failure.refused) {
        return description;
    }
    MessageText number = verbatimText(std::to_string(failure.number));
    if (englishText(advice).empty()) {
        return MessageText{ZELVANE_TR_NOOP("Engine", "Error:  %1%2"),
                           {std::move(number), std::move(description)}};
    }
    return MessageText{ZELVANE_TR_NOOP("Engine", "Error:  %1%2\r\n%3"),
                       {std::move(number), std::move(description), advice}};
}

std::optional<OpenFailure> WordDatabase::open(const std::string& path, TrustScope scope) {
    tables_ = {};
    dbWords.reset();
    bytes_.reset();
    open_ = false;
    strDbPath = path;
    // Checked by its path alone, before anything opens it: opening a named pipe would wait for ever.
    const TrustCheck trust = checkFileTrust(strDbPath, scope, ::geteuid());
    if (trust.verdict == TrustCheck::Verdict::Missing) {
        return sqliteFailure(DbError{SQLITE_CANTOPEN, sqlite3_errstr(SQLITE_CANTOPEN)});
    }
    if (trust.verdict == TrustCheck::Verdict::Refused) {
        return untrusted(strDbPath, trust.reasonText);
    }
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    if (std::optional<OpenFailure> failure = readTrusted(strDbPath, trust, *bytes)) {
        return failure;
    }
    return connect(std::move(bytes));
}

std::optional<OpenFailure> WordDatabase::openShared(const WordDatabase& opened) {
    tables_ = {};
    dbWords.reset();
    bytes_.reset();
    open_ = false;
    strDbPath = opened.strDbPath;
    if (!opened.open_) {
        return sqliteFailure(DbError{SQLITE_MISUSE, sqlite3_errstr(SQLITE_MISUSE)});
    }
    // What `opened` found of its tables, their words shared: no thread counts, reads or holds a table
    // again.
    tables_ = opened.tables_;
    open_ = true;
    return std::nullopt;
}

void WordDatabase::readTables(int shortest, int longest) {
    for (int length = std::max(shortest, kShortestWord); length <= std::min(longest, kLongestWord);
         ++length) {
        wordTable(static_cast<std::size_t>(length - kShortestWord));
    }
}

std::optional<OpenFailure> WordDatabase::connect(std::shared_ptr<const std::vector<unsigned char>> bytes) {
    // An empty database in memory, read-only, which then reads the file's bytes in place: read-only
    // too, so SQLite neither writes to them nor copies them, and they stay ours to free once it has
    // closed.
    // Only ever used by one thread at a time (the threads of a run share the words, not the
    // connection), so SQLite need not lock it at every call.
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        return sqliteFailure(raw ? errorOf(raw) : DbError{rc, sqlite3_errstr(rc)});
    }
    if (!distrustSchema(db.get())) {
        return sqliteFailure(errorOf(db.get()));
    }
    if (!bytes->empty()) {
        const auto size = static_cast<sqlite3_int64>(bytes->size());
        // Never written through: the flag makes the database read-only.
        auto* data = const_cast<unsigned char*>(bytes->data());
        if (sqlite3_deserialize(db.get(), "main", data, size, size, SQLITE_DESERIALIZE_READONLY) !=
            SQLITE_OK) {
            return sqliteFailure(errorOf(db.get()));
        }
    }
    // Reading the schema finds bytes that are not a database now, not at the first passphrase. An
    // empty file is an empty database, and a database without any of the word tables is no word
    // database either. One that lacks only some of them opens; a phrase that needs a missing table
    // says so when it is read.
    SqliteStatement check;
    if (!prepare(db.get(), wordTablesQuery(), check) || step(check.get()) != SQLITE_ROW) {
        return sqliteFailure(errorOf(db.get()));
    }
    const sqlite3_int64 wordTables = sqlite3_column_int64(check.get(), 0);
    check.reset();
    if (wordTables == 0) {
        MessageText told{
            ZELVANE_TR_NOOP("Engine", "file is not a word database: it holds none of the tables %1 to %2"),
            {verbatimText(std::string(kTableNames.front())), verbatimText(std::string(kTableNames.back()))}};
        OpenFailure failure = sqliteFailure(DbError{SQLITE_NOTADB, englishText(told)});
        failure.descriptionText = std::move(told);
        return failure;
    }
    bytes_ = std::move(bytes);
    dbWords = std::move(db);
    open_ = true;
    return std::nullopt;
}

// Once per table while the file is open: whether it is there, its size and its words. A table that
// cannot be read keeps SQLite's reason for each read that asks for its words.
WordDatabase::WordTable& WordDatabase::wordTable(std::size_t index) const {
    WordTable& facts = tables_[index];
    if (!facts.examined && dbWords) {
        examine(dbWords.get(), index, facts);
        releaseOnceAllRead();
    }
    return facts;
}

void WordDatabase::examine(sqlite3* db, std::size_t index, WordTable& facts) {
    facts.examined = true;
    const std::string name(kTableNames[index]);
    facts.stored = isStoredTable(db, name);
    if (!facts.stored) {
        return;
    }
    bool unlisted = false;
    if (computesOnRead(db, name, unlisted) || unlisted) {
        facts.errorNumber = unlisted ? sqlite3_errcode(db) : 0;
        facts.errorText = unlisted ? std::string(sqlite3_errmsg(db))
                                   : name + " works its words out as they are read instead of holding them";
        return;
    }
    const std::string quoted = quotedTable(name);
    facts.rows = countRows(db, quoted);
    // A table too large is not read through.
    if (facts.rows && *facts.rows <= kMostWordsPerTable) {
        // The lookup a word is found by, only prepared: a table it does not fit (no WrdNbr column)
        // fails each read with SQLite's own words for it, and is still counted.
        SqliteStatement lookup;
        const bool numbered = prepare(db, lookupQuery(index), lookup);
        if (!numbered) {
            facts.errorNumber = sqlite3_errcode(db);
            facts.errorText = sqlite3_errmsg(db);
        }
        lookup.reset();
        if (!readRows(db, quoted, static_cast<std::size_t>(kShortestWord) + index, *facts.rows, numbered,
                      facts.twice, facts.words)) {
            facts.rows.reset();
        }
    }
    if (!facts.rows) {
        facts.errorNumber = sqlite3_errcode(db);
        facts.errorText = sqlite3_errmsg(db);
    }
}

void WordDatabase::releaseOnceAllRead() const {
    if (std::all_of(tables_.begin(), tables_.end(), [](const WordTable& facts) { return facts.examined; })) {
        dbWords.reset();
        bytes_.reset();
    }
}

bool WordDatabase::Open_Database(const std::string& path, const std::string& advice, TrustScope scope) {
    return Open_Database(path, verbatimText(advice), scope);
}

bool WordDatabase::Open_Database(const std::string& path, const MessageText& advice, TrustScope scope) {
    const std::optional<OpenFailure> failure = open(path, scope);
    if (failure) {
        messages_.show(Message{ZELVANE_TR_NOOP("Engine", "Opening Database"),
                               openFailureText(*failure, englishText(advice)),
                               MessageIcon::None,
                               {},
                               {},
                               openFailureMessage(*failure, advice)});
    }
    return !failure;
}

bool WordDatabase::Close_Database() {
    if (!open_) {
        showCloseFailure(SQLITE_MISUSE, sqlite3_errstr(SQLITE_MISUSE));
        return false;
    }
    tables_ = {};
    if (sqlite3* db = dbWords.release(); db && sqlite3_close(db) != SQLITE_OK) {
        const DbError error = errorOf(db);
        dbWords.reset(db); // still open; the handle closes it when the database object goes
        showCloseFailure(error.number, error.description);
        return false;
    }
    bytes_.reset();
    open_ = false;
    return true;
}

// The close message reads as the opening one does.
void WordDatabase::showCloseFailure(int number, const std::string& description) {
    const OpenFailure failure{number, description, false};
    messages_.show(Message{ZELVANE_TR_NOOP("Engine", "Closing Database"),
                           openFailureText(failure, {}),
                           MessageIcon::None,
                           {},
                           {},
                           openFailureMessage(failure, verbatimText({}))});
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
    constexpr const char* kText =
        ZELVANE_TR_NOOP("Engine", "Have tried three times to find three different words.    \r\n"
                                  "The table may be corrupted.  Replace the %1\r\n"
                                  "file with another copy.");
    std::string text = "Have tried three times to find three different words.    ";
    text += kCrLf;
    text += "The table may be corrupted.  Replace the " + name;
    text += kCrLf;
    text += "file with another copy.";
    messages_.show(
        Message{ZELVANE_TR_NOOP("Engine", "Reading Database"), text, MessageIcon::Critical, kText, {name}});
    return false;
}

WordTableSizes WordDatabase::count() const {
    WordTableSizes sizes;
    if (!open_) {
        return sizes;
    }
    for (std::size_t i = 0; i < kTableNames.size(); ++i) {
        const WordTable& facts = wordTable(i);
        if (facts.rows && *facts.rows <= kMostWordsPerTable && facts.twice.empty()) {
            sizes.words[i] = *facts.rows;
        }
    }
    return sizes;
}

bool WordDatabase::Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                              const NumberShuffle& shuffle) {
    wipe(words);
    words.assignEmpty(static_cast<std::size_t>(n < 0 ? 0 : n));
    if (!open_) {
        return showNoDatabase(messages_);
    }
    const auto known = std::find(kTableNames.begin(), kTableNames.end(), table);
    if (known == kTableNames.end()) {
        return readFailure(SQLITE_ERROR, "no such table: " + table);
    }
    const WordTable& facts = wordTable(static_cast<std::size_t>(known - kTableNames.begin()));
    if (!facts.examined) {
        // A reader of openShared that was not given this table.
        return showNoDatabase(messages_);
    }
    if (!facts.stored) {
        return readFailure(SQLITE_ERROR, "no such table: " + table);
    }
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
    if (!facts.twice.empty()) {
        return readFailure(0, table + " holds the word " + facts.twice + " more than once");
    }
    if (records == 0) {
        return readFailure(0, {});
    }
    if (records < n) {
        return readFailure(0, table + " holds " + std::to_string(records) + " words, fewer than the " +
                                  std::to_string(n) + " asked for");
    }
    if (!facts.words) {
        return readFailure(facts.errorNumber, facts.errorText);
    }
    const NumberedWords& byNumber = *facts.words;
    const std::span<const std::int32_t> order = shuffle(static_cast<std::int32_t>(records));

    // Each slot takes the next number of the shuffled list; a number missing from the table, or a
    // record that holds no proper word, costs one try and the slot moves on to the following number.
    std::size_t next = 0; // into the order, from its first number
    int missing = 0;
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(n); ++slot) {
        for (;;) {
            if (next == order.size()) {
                return readFailure(0, table + " has too few numbered words");
            }
            if (byNumber.wordOf(order[next++], words[slot])) {
                break;
            }
            if (++missing == kTries) {
                return threeTriesFailure();
            }
        }
    }
    return true;
}
