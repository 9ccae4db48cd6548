#pragma once
// How many connections a program opened and how many statement steps it took, for a test program
// linked with --wrap=sqlite3_open_v2 and --wrap=sqlite3_step (sqlite_work_tests): the SQLite work of
// a read, counted rather than timed.
struct SqliteCallCount {
    long opens = 0;
    long steps = 0;   // calls of sqlite3_step
    long vmSteps = 0; // the virtual-machine operations those calls ran
};

// The calls made so far, by every thread.
SqliteCallCount sqliteCallsSoFar();

// The calls made between its making and `sinceThen()`.
class SqliteCallWatch {
public:
    SqliteCallWatch() : start_(sqliteCallsSoFar()) {}
    SqliteCallCount sinceThen() const {
        const SqliteCallCount now = sqliteCallsSoFar();
        return {now.opens - start_.opens, now.steps - start_.steps, now.vmSteps - start_.vmSteps};
    }

private:
    SqliteCallCount start_;
};
