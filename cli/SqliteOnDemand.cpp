// zelvane-cli loads SQLite only once a run opens the word database. Most runs make passwords, and
// mapping and relocating the library at start was about a tenth of such a run's time. The engine's
// SQLite calls (cli/SqliteCalls.h) end here and go on to the system's shared library, the very file
// the dynamic loader would have mapped, so the system's updates still reach it. Compiled with hidden
// visibility: these definitions serve the engine alone and never stand in for the library's own calls.
//
// A library that cannot be loaded, or lacks a call, fails every call as the engine's failures are
// told: the database cannot be opened, and SQLite's error text is why the library could not be had.
// Nothing has been generated then: the words are read before any phrase is made.
#include "cli/SqliteCalls.h"

#include <cstdarg>
#include <string>

#include <dlfcn.h>

namespace {
// The library's run-time name, as its package installs it and the loader would look it up.
constexpr const char* kSqliteLibrary = "libsqlite3.so.0";

// The loader's own last error, or "unknown reason".
std::string loaderError() {
    const char* reason = ::dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

// The library for the rest of the run, its own symbols bound at once (RTLD_NOW), and every call of
// the list looked up together, so a run has all of them or none.
class LoadedSqlite {
public:
    LoadedSqlite() : handle_(::dlopen(kSqliteLibrary, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) {
            reason_ = std::string("cannot load ") + kSqliteLibrary + ": " + loaderError();
            return;
        }
        using Config = int(int, ...);
        auto* const config = reinterpret_cast<Config*>(find("sqlite3_config"));
#define ZELVANE_FIND(result, name, parameters, arguments, unloaded)                                          \
    calls_.name = reinterpret_cast<decltype(&::name)>(find(#name));
#define ZELVANE_FIND_OPTION(name) calls_.name = reinterpret_cast<decltype(&::name)>(find(#name));
        ZELVANE_SQLITE_CALLS(ZELVANE_FIND, ZELVANE_FIND_OPTION)
#undef ZELVANE_FIND
#undef ZELVANE_FIND_OPTION
        if (!reason_.empty()) {
            ::dlclose(handle_);
            handle_ = nullptr;
            return;
        }
        // Before SQLite starts: its count of the memory it holds takes one global lock for every
        // allocation, and the threads that make passphrases, each on a connection of its own (to the
        // one copy of the file's bytes), would wait on one another for it.
        config(SQLITE_CONFIG_MEMSTATUS, 0);
    }
    ~LoadedSqlite() {
        if (handle_ != nullptr) {
            ::dlclose(handle_);
        }
    }
    LoadedSqlite(const LoadedSqlite&) = delete;
    LoadedSqlite& operator=(const LoadedSqlite&) = delete;

    // The calls, or null when the library could not be had.
    struct Calls {
#define ZELVANE_POINTER(result, name, parameters, arguments, unloaded) decltype(&::name) name = nullptr;
#define ZELVANE_OPTION_POINTER(name) decltype(&::name) name = nullptr;
        ZELVANE_SQLITE_CALLS(ZELVANE_POINTER, ZELVANE_OPTION_POINTER)
#undef ZELVANE_POINTER
#undef ZELVANE_OPTION_POINTER
    };
    const Calls* calls() const {
        return handle_ != nullptr ? &calls_ : nullptr;
    }
    // Why the library could not be had, for SQLite's error texts.
    const char* reason() const {
        return reason_.c_str();
    }

private:
    // The address of the call; the first one missing gives the reason.
    void* find(const char* name) {
        void* address = ::dlsym(handle_, name);
        if (address == nullptr && reason_.empty()) {
            reason_ = std::string("cannot find ") + name + " in " + kSqliteLibrary + ": " + loaderError();
        }
        return address;
    }

    void* handle_;
    Calls calls_;
    std::string reason_;
};

const LoadedSqlite& sqliteLibrary() {
    static const LoadedSqlite library;
    return library;
}

const char* unloadedReason() {
    return sqliteLibrary().reason();
}
} // namespace

extern "C" {
#define ZELVANE_STUB(result, name, parameters, arguments, unloaded)                                          \
    result name parameters {                                                                                 \
        const LoadedSqlite::Calls* calls = sqliteLibrary().calls();                                          \
        if (calls == nullptr) {                                                                              \
            return unloaded;                                                                                 \
        }                                                                                                    \
        return calls->name arguments;                                                                        \
    }
#define ZELVANE_NO_STUB(name)
ZELVANE_SQLITE_CALLS(ZELVANE_STUB, ZELVANE_NO_STUB)
#undef ZELVANE_STUB
#undef ZELVANE_NO_STUB

int sqlite3_db_config(sqlite3* db, int op, ...) {
    const LoadedSqlite::Calls* calls = sqliteLibrary().calls();
    if (calls == nullptr) {
        return SQLITE_CANTOPEN;
    }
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
    return calls->sqlite3_db_config(db, op, value, state);
}
} // extern "C"
