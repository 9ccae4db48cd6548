#pragma once
// The built program as a process of its own, for what only a real process shows: how it ends,
// signals, limits and what /proc tells of it.
#include "engine/UniqueFd.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct OwnedPipe {
    UniqueFd read;
    UniqueFd write;
};

inline OwnedPipe makePipe() {
    int ends[2] = {-1, -1};
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    return OwnedPipe{UniqueFd(ends[0]), UniqueFd(ends[1])};
}

struct CliChild {
    std::string program = ZELVANE_CLI;
    // Becomes the program's standard output; -1 leaves it closed.
    int standardOutput = -1;
    // RLIMIT_FSIZE, in bytes, when set.
    std::optional<rlim_t> fileSizeLimit;
    // RLIMIT_AS, in bytes, when set: as `ulimit -v` leaves it.
    std::optional<rlim_t> addressSpaceLimit;
    // Core files allowed as far as the hard limit lets them, so a program that turns them off shows it.
    bool allowCoreFiles = false;
    // The user to run the program as, when set; only root can choose one.
    std::optional<uid_t> user;
    // Started with SIGPIPE ignored, as a shell leaves it after trap '' PIPE.
    bool ignoresSigpipe = false;
};

struct ChildEnd {
    int status = 0; // as waitpid() gives it
    std::string err;
};

class CliProcess {
public:
    CliProcess(const std::vector<std::string>& args, const CliChild& child = {}) {
        OwnedPipe errors = makePipe();
        std::vector<std::string> words = {child.program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls from here to exec.
            if (child.standardOutput >= 0) {
                ::dup2(child.standardOutput, STDOUT_FILENO);
            } else {
                ::close(STDOUT_FILENO);
            }
            ::dup2(errors.write.get(), STDERR_FILENO);
            if (child.fileSizeLimit) {
                const rlimit size{*child.fileSizeLimit, *child.fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &size);
            }
            if (child.addressSpaceLimit) {
                const rlimit space{*child.addressSpaceLimit, *child.addressSpaceLimit};
                ::setrlimit(RLIMIT_AS, &space);
            }
            if (child.allowCoreFiles) {
                rlimit core{};
                ::getrlimit(RLIMIT_CORE, &core);
                core.rlim_cur = core.rlim_max;
                ::setrlimit(RLIMIT_CORE, &core);
            }
            if (child.ignoresSigpipe) {
                struct sigaction ignore {};
                ignore.sa_handler = SIG_IGN;
                ::sigaction(SIGPIPE, &ignore, nullptr);
            }
            if (child.user &&
                (::setgroups(0, nullptr) != 0 || ::setgid(*child.user) != 0 || ::setuid(*child.user) != 0)) {
                ::_exit(126);
            }
            // starts: zelvane-cli
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        EXPECT_GT(pid_, 0);
        errors_ = std::move(errors.read);
    }
    ~CliProcess() {
        if (pid_ > 0) {
            finish();
        }
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    pid_t pid() const { return pid_; }

    // Everything the program wrote on standard error, once it has ended, and how it ended.
    ChildEnd finish() {
        ChildEnd end;
        char buffer[512];
        for (ssize_t n; (n = ::read(errors_.get(), buffer, sizeof buffer)) > 0;) {
            end.err.append(buffer, static_cast<std::size_t>(n));
        }
        errors_.close();
        EXPECT_EQ(::waitpid(pid_, &end.status, 0), pid_);
        pid_ = -1;
        return end;
    }

private:
    pid_t pid_ = -1;
    UniqueFd errors_;
};

// The program with its standard output as given, run to its end.
inline ChildEnd runCliProcess(const std::vector<std::string>& args, const CliChild& child = {}) {
    return CliProcess(args, child).finish();
}
