#pragma once
// Every SQLite call the engine makes (engine/words/), written down once. zelvane-cli loads SQLite only
// when a run first needs it (cli/SqliteOnDemand.cpp): it makes a stub of each call here that goes on
// to the loaded library, and it is linked without the library, so a call the engine makes that this
// list lacks fails the program's link ("undefined reference to `sqlite3_...'").
//
// ZELVANE_SQLITE_CALLS(CALL, OPTION_CALL) expands to one CALL(result, name, parameters, arguments,
// unloaded) for each call, where `unloaded` is what the stub returns when the library cannot be had:
// a code the engine already handles as a failure, with its pointers out set to null. The calls that
// take SQLite's variable argument lists come as OPTION_CALL(name) and are written by hand.
#include <sqlite3.h>

#define ZELVANE_SQLITE_CALLS(CALL, OPTION_CALL)                                                              \
    CALL(int, sqlite3_open_v2, (const char* filename, sqlite3** db, int flags, const char* vfs),             \
         (filename, db, flags, vfs), (*db = nullptr, SQLITE_CANTOPEN))                                       \
    CALL(int, sqlite3_deserialize,                                                                           \
         (sqlite3 * db, const char* schema, unsigned char* data, sqlite3_int64 size,                         \
          sqlite3_int64 bufferSize, unsigned flags),                                                         \
         (db, schema, data, size, bufferSize, flags), SQLITE_CANTOPEN)                                       \
    CALL(int, sqlite3_close, (sqlite3 * db), (db), SQLITE_OK)                                                \
    CALL(int, sqlite3_close_v2, (sqlite3 * db), (db), SQLITE_OK)                                             \
    OPTION_CALL(sqlite3_db_config)                                                                           \
    CALL(void, sqlite3_progress_handler, (sqlite3 * db, int steps, int (*handler)(void*), void* context),    \
         (db, steps, handler, context), void())                                                              \
    CALL(int, sqlite3_errcode, (sqlite3 * db), (db), SQLITE_CANTOPEN)                                        \
    CALL(const char*, sqlite3_errmsg, (sqlite3 * db), (db), unloadedReason())                                \
    CALL(const char*, sqlite3_errstr, (int code), (code), unloadedReason())                                  \
    CALL(int, sqlite3_prepare_v2,                                                                            \
         (sqlite3 * db, const char* sql, int bytes, sqlite3_stmt** statement, const char** tail),            \
         (db, sql, bytes, statement, tail), (*statement = nullptr, SQLITE_CANTOPEN))                         \
    CALL(sqlite3*, sqlite3_db_handle, (sqlite3_stmt * statement), (statement), nullptr)                      \
    CALL(int, sqlite3_bind_text,                                                                             \
         (sqlite3_stmt * statement, int index, const char* text, int bytes, void (*destructor)(void*)),      \
         (statement, index, text, bytes, destructor), SQLITE_CANTOPEN)                                       \
    CALL(int, sqlite3_bind_int64, (sqlite3_stmt * statement, int index, sqlite3_int64 value),                \
         (statement, index, value), SQLITE_CANTOPEN)                                                         \
    CALL(int, sqlite3_step, (sqlite3_stmt * statement), (statement), SQLITE_CANTOPEN)                        \
    CALL(int, sqlite3_reset, (sqlite3_stmt * statement), (statement), SQLITE_CANTOPEN)                       \
    CALL(int, sqlite3_finalize, (sqlite3_stmt * statement), (statement), SQLITE_OK)                          \
    CALL(sqlite3_int64, sqlite3_column_int64, (sqlite3_stmt * statement, int column), (statement, column),   \
         0)                                                                                                  \
    CALL(const unsigned char*, sqlite3_column_text, (sqlite3_stmt * statement, int column),                  \
         (statement, column), nullptr)                                                                       \
    CALL(int, sqlite3_column_bytes, (sqlite3_stmt * statement, int column), (statement, column), 0)
