// The built program maps SQLite only for a run that reads words: the loader's own account of a start
// leaves it out, a passphrase run loads the system's shared library and makes its phrase, and a
// library that cannot be loaded stops only the runs that need it.
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {
struct LoaderRun {
    int exitCode = -1;
    std::string text; // standard output and standard error, as they came
};

// Runs the program with `args` and one more variable in its environment.
LoaderRun runWith(const std::string& variable, const std::vector<std::string>& args) {
    std::vector<std::string> words{ZELVANE_CLI};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int outPipe[2];
    EXPECT_EQ(pipe(outPipe), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(outPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(outPipe[1]);
        if (putenv(const_cast<char*>(variable.c_str())) != 0) {
            _exit(127);
        }
        // starts: zelvane-cli
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    LoaderRun run;
    char buffer[512];
    for (ssize_t n; (n = read(outPipe[0], buffer, sizeof buffer)) > 0;) {
        run.text.append(buffer, static_cast<std::size_t>(n));
    }
    close(outPipe[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
} // namespace

TEST(SqliteOnDemand, TheLoaderMapsNoSqliteAtStart) {
    // The dynamic loader lists the libraries it maps at start, as ldd shows them, and runs nothing.
    const LoaderRun run = runWith("LD_TRACE_LOADED_OBJECTS=1", {"-n", "1", "-l", "20"});
    EXPECT_EQ(run.exitCode, 0) << run.text;
    EXPECT_EQ(run.text.find("libsqlite3"), std::string::npos) << run.text;
}

TEST(SqliteOnDemand, APassphraseRunLoadsTheSharedLibrary) {
    const TempFolder folder;
    const std::filesystem::path db = folder.path() / "words.mdb";
    writeWordDb(db, {{"Char_5", numberedWords(5, 5)}});
    // The loader reports each library it loads on its error output, ahead of the phrase.
    const LoaderRun run = runWith("LD_DEBUG=files", {"-p", "-w", "1", "--database", db.string()});
    EXPECT_EQ(run.exitCode, 0) << run.text;
    EXPECT_NE(run.text.find("file=libsqlite3.so.0 [0];  dynamically loaded by"), std::string::npos)
        << run.text;
}

TEST(SqliteOnDemand, ALibraryThatCannotBeLoadedStopsOnlyPassphraseRuns) {
    // A file of the library's name that is no library, found first on the library path.
    const TempFolder folder;
    std::ofstream(folder.path() / "libsqlite3.so.0") << "not a library\n";
    const std::string libraryPath = "LD_LIBRARY_PATH=" + folder.path().string();

    const LoaderRun passwords = runWith(libraryPath, {"-n", "1", "-l", "20"});
    EXPECT_EQ(passwords.exitCode, 0) << passwords.text;
    EXPECT_EQ(passwords.text.size(), 21u) << passwords.text;

    const LoaderRun phrase = runWith(libraryPath, {"-p"});
    EXPECT_EQ(phrase.exitCode, 1) << phrase.text;
    EXPECT_EQ(phrase.text.rfind("zelvane-cli: cannot load libsqlite3.so.0: ", 0), 0u) << phrase.text;
    EXPECT_EQ(std::count(phrase.text.begin(), phrase.text.end(), '\n'), 1) << phrase.text;
}
