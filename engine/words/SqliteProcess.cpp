#include "engine/words/SqliteProcess.h"

#include <sqlite3.h>

void stopSqliteMemoryCount() {
    // SQLITE_MISUSE once SQLite has started: the count then simply stays on.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}
