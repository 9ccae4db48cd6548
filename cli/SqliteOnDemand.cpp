// zelvane-cli loads SQLite only once a run opens the word database. Most runs make passwords, and
// mapping and relocating the library at start was about a tenth of such a run's time. The engine's
// SQLite calls end here and go on to the system's shared library, the very file the dynamic loader
// would have mapped, so the system's updates still reach it. Compiled with hidden visibility: these
// definitions serve the engine alone and never stand in for the library's own calls.
#include "cli/CommandLineOptions.h"
#include "cli/ExitCodes.h"

#include <sqlite3.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

namespace {
// The library's run-time name, as its package installs it and the loader would look it up.
constexpr const char* kSqliteLibrary = "libsqlite3.so.0";

[[noreturn]] void cannotLoadSqlite() {
    const char* reason = ::dlerror();
    std::fprintf(stderr, "%s: cannot load %s: %s\n", kCommandName, kSqliteLibrary,
                 reason != nullptr ? reason : "unknown reason");
    // Nothing has been generated yet: the words are read before any phrase is made.
    std::_Exit(kExitFailure);
}

// The library for the rest of the run, its own symbols bound at once (RTLD_NOW). Each function the
// engine calls is looked up on its first call; the package's dependency guarantees a version that has
// them all, so a missing one only shows with a library put first on the path by hand.
class LoadedSqlite {
public:
    LoadedSqlite() : handle_(::dlopen(kSqliteLibrary, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) {
            cannotLoadSqlite();
        }
        // Before SQLite starts: its count of the memory it holds takes one global lock for every
        // allocation, and the threads that make passphrases, each on a connection of its own (to the
        // one copy of the file's bytes), would wait on one another for it.
        using Config = int(int, ...);
        reinterpret_cast<Config*>(find("sqlite3_config"))(SQLITE_CONFIG_MEMSTATUS, 0);
    }
    ~LoadedSqlite() { ::dlclose(handle_); }
    LoadedSqlite(const LoadedSqlite&) = delete;
    LoadedSqlite& operator=(const LoadedSqlite&) = delete;

    void* find(const char* name) const {
        void* address = ::dlsym(handle_, name);
        if (address == nullptr) {
            cannotLoadSqlite();
        }
        return address;
    }

private:
    void* handle_;
};

const LoadedSqlite& sqliteLibrary() {
    static const LoadedSqlite library;
    return library;
}

template <typename Function> Function* sqliteFunction(const char* name) {
    return reinterpret_cast<Function*>(sqliteLibrary().find(name));
}
} // namespace

extern "C" {
int sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs) {
    static auto* const real = sqliteFunction<decltype(sqlite3_open_v2)>("sqlite3_open_v2");
    return real(filename, db, flags, vfs);
}

int sqlite3_deserialize(sqlite3* db, const char* schema, unsigned char* data, sqlite3_int64 size,
                        sqlite3_int64 bufferSize, unsigned flags) {
    static auto* const real = sqliteFunction<decltype(sqlite3_deserialize)>("sqlite3_deserialize");
    return real(db, schema, data, size, bufferSize, flags);
}

int sqlite3_close(sqlite3* db) {
    static auto* const real = sqliteFunction<decltype(sqlite3_close)>("sqlite3_close");
    return real(db);
}

int sqlite3_close_v2(sqlite3* db) {
    static auto* const real = sqliteFunction<decltype(sqlite3_close_v2)>("sqlite3_close_v2");
    return real(db);
}

int sqlite3_db_config(sqlite3* db, int op, ...) {
    static auto* const real = sqliteFunction<decltype(sqlite3_db_config)>("sqlite3_db_config");
    // The options that name a database or lay out memory take other arguments; the engine sets
    // neither.
    if (op == SQLITE_DBCONFIG_MAINDBNAME || op == SQLITE_DBCONFIG_LOOKASIDE) {
        return SQLITE_MISUSE;
    }
    // Every other option is switched by an int and reports its state through an int*.
    va_list args;
    va_start(args, op);
    const int value = va_arg(args, int);
    int* state = va_arg(args, int*);
    va_end(args);
    return real(db, op, value, state);
}

void sqlite3_progress_handler(sqlite3* db, int steps, int (*handler)(void*), void* context) {
    static auto* const real = sqliteFunction<decltype(sqlite3_progress_handler)>("sqlite3_progress_handler");
    real(db, steps, handler, context);
}

int sqlite3_errcode(sqlite3* db) {
    static auto* const real = sqliteFunction<decltype(sqlite3_errcode)>("sqlite3_errcode");
    return real(db);
}

const char* sqlite3_errmsg(sqlite3* db) {
    static auto* const real = sqliteFunction<decltype(sqlite3_errmsg)>("sqlite3_errmsg");
    return real(db);
}

const char* sqlite3_errstr(int code) {
    static auto* const real = sqliteFunction<decltype(sqlite3_errstr)>("sqlite3_errstr");
    return real(code);
}

int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement, const char** tail) {
    static auto* const real = sqliteFunction<decltype(sqlite3_prepare_v2)>("sqlite3_prepare_v2");
    return real(db, sql, bytes, statement, tail);
}

sqlite3* sqlite3_db_handle(sqlite3_stmt* statement) {
    static auto* const real = sqliteFunction<decltype(sqlite3_db_handle)>("sqlite3_db_handle");
    return real(statement);
}

int sqlite3_bind_text(sqlite3_stmt* statement, int index, const char* text, int bytes,
                      void (*destructor)(void*)) {
    static auto* const real = sqliteFunction<decltype(sqlite3_bind_text)>("sqlite3_bind_text");
    return real(statement, index, text, bytes, destructor);
}

int sqlite3_bind_int64(sqlite3_stmt* statement, int index, sqlite3_int64 value) {
    static auto* const real = sqliteFunction<decltype(sqlite3_bind_int64)>("sqlite3_bind_int64");
    return real(statement, index, value);
}

int sqlite3_step(sqlite3_stmt* statement) {
    static auto* const real = sqliteFunction<decltype(sqlite3_step)>("sqlite3_step");
    return real(statement);
}

int sqlite3_reset(sqlite3_stmt* statement) {
    static auto* const real = sqliteFunction<decltype(sqlite3_reset)>("sqlite3_reset");
    return real(statement);
}

int sqlite3_finalize(sqlite3_stmt* statement) {
    static auto* const real = sqliteFunction<decltype(sqlite3_finalize)>("sqlite3_finalize");
    return real(statement);
}

sqlite3_int64 sqlite3_column_int64(sqlite3_stmt* statement, int column) {
    static auto* const real = sqliteFunction<decltype(sqlite3_column_int64)>("sqlite3_column_int64");
    return real(statement, column);
}

const unsigned char* sqlite3_column_text(sqlite3_stmt* statement, int column) {
    static auto* const real = sqliteFunction<decltype(sqlite3_column_text)>("sqlite3_column_text");
    return real(statement, column);
}

int sqlite3_column_bytes(sqlite3_stmt* statement, int column) {
    static auto* const real = sqliteFunction<decltype(sqlite3_column_bytes)>("sqlite3_column_bytes");
    return real(statement, column);
}
} // extern "C"
