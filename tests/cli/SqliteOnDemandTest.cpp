// The built program maps SQLite only for a run that reads words: the loader's own account of a start
// leaves it out, a passphrase run loads the system's shared library and makes its phrase, and a
// library that cannot be loaded, or lacks a call, stops only the runs that need it, as a database
// that cannot be opened stops them.
#include "support/CapturedChild.h"
#include "support/RowName.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {
// Runs the program with `args` and one more variable in its environment; standard output and standard
// error together, as they came.
CapturedRun runWith(const std::string& variable, const std::vector<std::string>& args) {
    std::vector<std::string> words{ZELVANE_CLI};
    words.insert(words.end(), args.begin(), args.end());
    return runCaptured(std::move(words), true,
                       [&] { return putenv(const_cast<char*>(variable.c_str())) == 0; });
}
} // namespace

TEST(SqliteOnDemand, TheLoaderMapsNoSqliteAtStart) {
    // The dynamic loader lists the libraries it maps at start, as ldd shows them, and runs nothing.
    const CapturedRun run = runWith("LD_TRACE_LOADED_OBJECTS=1", {"-n", "1", "-l", "20"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("libsqlite3"), std::string::npos) << run.out;
}

TEST(SqliteOnDemand, APassphraseRunLoadsTheSharedLibrary) {
    const TempFolder folder;
    const std::filesystem::path db = folder.path() / "words.mdb";
    writeWordDb(db, {{"Char_5", numberedWords(5, 5)}});
    // The loader reports each library it loads on its error output, ahead of the phrase.
    const CapturedRun run = runWith("LD_DEBUG=files", {"-p", "-w", "1", "--database", db.string()});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("file=libsqlite3.so.0 [0];  dynamically loaded by"), std::string::npos) << run.out;
}

// A library put first on the library path that the program cannot use, and why SQLite's calls then
// fail.
struct UnusableLibraryCase {
    const char* name;
    // The folder that holds the libsqlite3.so.0.
    std::string (*folder)(const TempFolder& temporary);
    std::string reason;
};
using rows::PrintTo;

class UnusableLibrary : public testing::TestWithParam<UnusableLibraryCase> {};

TEST_P(UnusableLibrary, StopsOnlyPassphraseRunsAndSaysWhyOnce) {
    const TempFolder temporary;
    const std::string libraryPath = "LD_LIBRARY_PATH=" + GetParam().folder(temporary);

    const CapturedRun passwords = runWith(libraryPath, {"-n", "1", "-l", "20"});
    EXPECT_EQ(passwords.exitCode, 0) << passwords.out;
    EXPECT_EQ(passwords.out.size(), 21u) << passwords.out;

    // The database cannot be opened, as the engine tells it; the loader's reason is SQLite's text.
    const CapturedRun phrase = runWith(libraryPath, {"-p"});
    EXPECT_EQ(phrase.exitCode, 1) << phrase.out;
    const std::string told = "zelvane-cli: Opening Database: " + GetParam().reason;
    EXPECT_EQ(phrase.out.rfind(told, 0), 0u) << phrase.out;
    EXPECT_EQ(phrase.out.find(GetParam().reason, told.size()), std::string::npos) << phrase.out;
    EXPECT_NE(phrase.out.find("(SQLite error 14)\nThe word database:\n"), std::string::npos) << phrase.out;
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, UnusableLibrary,
    testing::Values(UnusableLibraryCase{"NoLibraryAtAll",
                                        [](const TempFolder& temporary) {
                                            std::ofstream(temporary.path() / "libsqlite3.so.0")
                                                << "not a library\n";
                                            return temporary.path().string();
                                        },
                                        "cannot load libsqlite3.so.0: "},
                    // It has sqlite3_open_v2, the first call a run makes, but not the rest.
                    UnusableLibraryCase{
                        "OneThatLacksCalls",
                        [](const TempFolder&) { return std::string(ZELVANE_SQLITE_LACKING_CALLS); },
                        "cannot find sqlite3_deserialize in libsqlite3.so.0: "}),
    [](const testing::TestParamInfo<UnusableLibraryCase>& info) { return info.param.name; });
