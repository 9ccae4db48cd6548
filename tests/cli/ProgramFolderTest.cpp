// The built program copied into a folder whose name is not UTF-8 and started from another folder
// that holds a planted word database: it takes its words from beside itself, never from where it was
// started.
#include "cli/ExitCodes.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
struct ChildRun {
    int exitCode = -1;
    std::string out;
};

// Runs `program` in `folder` with `args` and this PATH; standard error is left to the test's own.
ChildRun runIn(const std::filesystem::path& folder, const std::string& program,
               const std::vector<std::string>& args, const std::string& path) {
    std::vector<std::string> words{program};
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
        close(outPipe[0]);
        close(outPipe[1]);
        if (chdir(folder.c_str()) != 0 || setenv("PATH", path.c_str(), 1) != 0) {
            _exit(127);
        }
        // starts: zelvane-cli
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    ChildRun run;
    char buffer[512];
    for (ssize_t n; (n = read(outPipe[0], buffer, sizeof buffer)) > 0;) {
        run.out.append(buffer, static_cast<std::size_t>(n));
    }
    close(outPipe[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
} // namespace

TEST(ProgramFolder, AFolderNameThatIsNotUtf8IsWhereTheWordsComeFrom) {
    const TempFolder top;
    // prefix/bin/zelvane-cli with its words in prefix/share/zelvane, the prefix named by bytes that are
    // not UTF-8.
    const std::filesystem::path prefix = top.path() / "\xff\xfe-zelvane";
    const std::filesystem::path bin = prefix / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(prefix / "share" / "zelvane");
    std::filesystem::copy_file(ZELVANE_CLI, bin / "zelvane-cli");
    const WordRows words = numberedWords(5, 5);
    writeWordDb(prefix / "share" / "zelvane" / "Vocabrix.mdb", {{"Char_5", words}});
    // The folder it is started from holds a planted database where a relative lookup would find it.
    const std::filesystem::path work = top.path() / "work" / "bin";
    std::filesystem::create_directories(work);
    writePlantedDb(work / "Vocabrix.mdb");
    std::filesystem::create_directories(top.path() / "work" / "share" / "zelvane");
    writePlantedDb(top.path() / "work" / "share" / "zelvane" / "Vocabrix.mdb");

    std::set<std::string> expected;
    for (const auto& row : words) {
        expected.insert(row.second);
    }
    const std::vector<std::string> args = {"-p", "-w", "5", "--word-length", "5"};
    // By its full path, and by its name alone through PATH.
    for (const std::string& program : {(bin / "zelvane-cli").string(), std::string("zelvane-cli")}) {
        SCOPED_TRACE(program);
        const ChildRun run = runIn(work, program, args, bin.string());
        EXPECT_EQ(run.exitCode, kExitSuccess);
        std::istringstream phrase(run.out);
        EXPECT_EQ(std::set<std::string>(std::istream_iterator<std::string>(phrase), {}), expected) << run.out;
    }
}
