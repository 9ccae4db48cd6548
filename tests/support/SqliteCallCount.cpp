#include "support/SqliteCallCount.h"

#include <sqlite3.h>

#include <atomic>

namespace {
std::atomic<long> opens{0};
std::atomic<long> steps{0};
std::atomic<long> vmSteps{0};
} // namespace

extern "C" {
int __real_sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs);
int __real_sqlite3_step(sqlite3_stmt* statement);

int __wrap_sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs) {
    ++opens;
    return __real_sqlite3_open_v2(filename, db, flags, vfs);
}

int __wrap_sqlite3_step(sqlite3_stmt* statement) {
    ++steps;
    const int rc = __real_sqlite3_step(statement);
    // Taken and cleared, so each operation is counted once.
    vmSteps += sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 1);
    return rc;
}
}

SqliteCallCount sqliteCallsSoFar() {
    return {opens.load(), steps.load(), vmSteps.load()};
}
