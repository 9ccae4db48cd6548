#pragma once
// A program run as a child with its output captured, for tests that must set up the child's own
// folder or environment before it starts.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

struct CapturedRun {
    int exitCode = -1; // -1 when it did not exit by itself
    std::string out;   // standard output, and standard error too when asked for
};

// Runs args[0] (a path, or a name looked up in PATH) with the rest of `args`, once `prepare()` has set
// up the child; a child whose prepare() returns false ends with 127 unstarted.
template <typename Prepare>
CapturedRun runCaptured(std::vector<std::string> args, bool withErrors, Prepare prepare) {
    std::vector<char*> argv;
    for (std::string& word : args) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int outPipe[2];
    EXPECT_EQ(pipe(outPipe), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        if (withErrors) {
            dup2(outPipe[1], STDERR_FILENO);
        }
        close(outPipe[0]);
        close(outPipe[1]);
        if (!prepare()) {
            _exit(127);
        }
        // starts: zelvane-cli
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    CapturedRun run;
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
