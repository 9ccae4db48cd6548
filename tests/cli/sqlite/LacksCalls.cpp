// A library of SQLite's run-time name that has only some of its calls, as an old or a stripped copy
// put first on the library path would: the program takes all of the calls it makes or none.
extern "C" {
int sqlite3_config(int /*option*/, ...) {
    return 0;
}
int sqlite3_open_v2(const char* /*filename*/, void** db, int /*flags*/, const char* /*vfs*/) {
    *db = nullptr;
    return 0;
}
}
