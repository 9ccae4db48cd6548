// Build step: turns the word lists into the word database, tables Char_3 to Char_8 with the words
// numbered 1 to the count. Usage: make_word_db OUTPUT WORDS_3 ... WORDS_8
#include "engine/words/SqliteHandles.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Returns false so that a check and its report fit in one expression, as in exec. SQLite keeps
// only the latest error of a connection, so call this before anything else is done with db.
bool fail(sqlite3* db, const char* what) {
    std::fprintf(stderr, "make_word_db: %s: %s\n", what, sqlite3_errmsg(db));
    return false;
}

bool exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK || fail(db, sql.c_str());
}

// Fills one table from one list and stops at the first problem. The number grows only for words
// that are stored, so blank lines leave no gap: the lines "cat", "", "dog" give cat 1 and dog 2.
bool loadTable(sqlite3* db, int length, const char* listPath) {
    const std::string table = "Char_" + std::to_string(length);
    if (!exec(db, "CREATE TABLE \"" + table + "\" (WrdNbr INTEGER PRIMARY KEY, Word TEXT NOT NULL)")) {
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    const std::string insert = "INSERT INTO \"" + table + "\" (WrdNbr, Word) VALUES (?1, ?2)";
    if (sqlite3_prepare_v2(db, insert.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        return fail(db, "prepare");
    }
    const SqliteStatement statement(raw);
    std::ifstream list(listPath);
    if (!list) {
        std::fprintf(stderr, "make_word_db: cannot read %s\n", listPath);
        return false;
    }
    std::string word;
    sqlite3_int64 number = 0;
    while (std::getline(list, word)) {
        if (word.empty()) {
            continue;
        }
        // The size counts bytes. With length 3, "cat" passes and "cats" ends the build rather than
        // being skipped.
        if (static_cast<int>(word.size()) != length) {
            std::fprintf(stderr, "make_word_db: %s: \"%s\" is not %d letters\n", listPath, word.c_str(),
                         length);
            return false;
        }
        sqlite3_bind_int64(statement.get(), 1, ++number);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, since the next getline
        // overwrites word.
        sqlite3_bind_text(statement.get(), 2, word.c_str(), static_cast<int>(word.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement.get()) != SQLITE_DONE) {
            return fail(db, "insert");
        }
        // A stepped statement must be reset before new values can be bound for the next word.
        sqlite3_reset(statement.get());
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: make_word_db OUTPUT WORDS_3 ... WORDS_8\n");
        return 2;
    }
    const std::string output = argv[1];
    const std::string partial = output + ".part";
    // A leftover from an interrupted run would already hold Char_3, and CREATE TABLE would then
    // fail.
    std::remove(partial.c_str());
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(partial.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the error text and has to be
        // closed.
        fail(raw, "open");
        sqlite3_close(raw);
        return 1;
    }
    {
        const SqliteDb db(raw);
        // Without a journal there is no rollback, which is acceptable because a failed partial
        // file is deleted. One transaction spans all six tables, which spares a commit for each
        // insert.
        bool ok = exec(db.get(), "PRAGMA journal_mode=OFF") && exec(db.get(), "BEGIN");
        for (int length = 3; ok && length <= 8; ++length) {
            // argv[1] is the output, so length 3 reads argv[2] and length 8 reads argv[7]; hence
            // the argc of 8 required above.
            ok = loadTable(db.get(), length, argv[length - 1]);
        }
        // VACUUM cannot run inside a transaction, so it has to follow COMMIT.
        ok = ok && exec(db.get(), "COMMIT") && exec(db.get(), "VACUUM");
        if (!ok) {
            std::remove(partial.c_str());
            return 1;
        }
    }
    // Appears whole or not at all, so an interrupted build never leaves a half-written database.
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::perror("make_word_db: rename");
        return 1;
    }
    return 0;
}
