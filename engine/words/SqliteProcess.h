#pragma once
// SQLite's settings for the whole process, made before it is first used.

// Turns off SQLite's count of the memory it holds: every allocation takes one global lock for it, and
// threads that each read their own connection then wait on one another. Call it before anything else
// uses SQLite; later it changes nothing.
void stopSqliteMemoryCount();
