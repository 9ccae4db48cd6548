// Built only by a test, which expects its link to fail: a SQLite call that cli/SqliteCalls.h does not
// list, as a new call of the engine would be, is linked as the command line is, without the library.
#include <sqlite3.h>

int main() {
    return sqlite3_libversion_number() > 0 ? 0 : 1;
}
