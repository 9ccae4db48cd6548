#pragma once
// Owning handles for SQLite's connection and statement objects, and a bound on a statement's work.
#include <sqlite3.h>

#include <memory>

struct SqliteClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteClose>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;

// While in scope, interrupts any statement of `db` once it has run more than `steps` virtual-machine
// steps; sqlite3_step then returns SQLITE_INTERRUPT. A safety net, so no read of a hostile file can
// run for ever.
class StepBudget {
public:
    StepBudget(sqlite3* db, long long steps) : db_(db), checksLeft_(steps / kStepsPerCheck) {
        sqlite3_progress_handler(db_, kStepsPerCheck, &StepBudget::spend, this);
    }
    ~StepBudget() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    StepBudget(const StepBudget&) = delete;
    StepBudget& operator=(const StepBudget&) = delete;

private:
    static constexpr int kStepsPerCheck = 1000;
    static int spend(void* self) { return --static_cast<StepBudget*>(self)->checksLeft_ < 0 ? 1 : 0; }

    sqlite3* db_;
    long long checksLeft_;
};
