// Start-up: from process start to the main window's first finished frame (and, for comparison with
// older figures, to its first paint), and peak memory, for Zelvane and for a bare Qt Widgets window
// of about 30 controls started the same way, alternately.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
// Both times are milliseconds counted from just before the child is spawned, not from the child's
// own main().
struct Sample {
    double firstPaintMs = 0;
    double frameDoneMs = 0;
    double peakMiB = 0;
};

// A pipe whose two ends close with it.
class Pipe {
public:
    Pipe() {
        if (pipe(ends_) != 0) {
            std::perror("pipe");
            std::exit(1);
        }
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    // A copy would hold the same descriptor numbers and close them a second time, perhaps after
    // they had been reused.
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    // Index 0 is the read end and 1 the write end. The slot is set to -1 after closing, so runOnce
    // can close an end early and the destructor then passes over it.
    void closeEnd(int end) {
        if (ends_[end] >= 0) {
            close(ends_[end]);
            ends_[end] = -1;
        }
    }

private:
    int ends_[2] = {-1, -1};
};

// Starts one program, reads its output to the end, reaps it and turns its two clock readings into
// times. It returns false, with sample unchanged, when the spawn fails, the exit status is not 0,
// or two numbers cannot be read.
bool runOnce(const std::string& program, Sample& sample) {
    Pipe out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the write end becomes stdout, which is where FirstPaint prints its readings.
    posix_spawn_file_actions_adddup2(&actions, out.writeEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out.readEnd());
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    // Taken directly before the spawn, so process creation and loading count as start-up.
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    // The parent must give up its write end before reading; while it stays open, read() never
    // reports end of file and the loop below would hang.
    out.closeEnd(1);
    std::string text;
    char buffer[64];
    // Output may arrive in pieces, so they are appended until read() returns 0, once the child has
    // exited, or an error.
    for (ssize_t n; (n = read(out.readEnd(), buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the resource usage of this one child; RUSAGE_CHILDREN would give the largest
    // peak among all children waited for so far.
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
        return false;
    }
    long long painted = 0;
    long long done = 0;
    if (std::sscanf(text.c_str(), "%lld %lld", &painted, &done) != 2) {
        return false;
    }
    // The steady clock on Linux counts from the same origin in every process, so the child's
    // reading can be set against the parent's start. A start at 5,000,000,000 ns and a paint at
    // 5,042,500,000 ns give 42.5 ms.
    const auto sinceStart = [start](long long ns) {
        const auto at = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
        return std::chrono::duration<double, std::milli>(at - start).count();
    };
    sample.firstPaintMs = sinceStart(painted);
    sample.frameDoneMs = sinceStart(done);
    // Linux reports ru_maxrss in KiB: 51,200 becomes 50 MiB.
    sample.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return true;
}

// Takes a copy, so the caller's order is kept, and needs at least one value. For an even count it
// picks the upper of the two middle values: with 40 rounds, index 20.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

// Desktop sessions keep XDG_RUNTIME_DIR, where the single-instance lock lives, in memory; without a
// session the lock would go to a disk folder and its sync would be timed instead of the start-up.
class RuntimeFolder {
public:
    // An existing setting is left alone. Otherwise mkdtemp fills in the X's of the writable array,
    // and setenv changes environ, which runOnce hands to the children.
    RuntimeFolder() {
        if (std::getenv("XDG_RUNTIME_DIR")) {
            return;
        }
        char pattern[] = "/dev/shm/zelvane-bench-XXXXXX";
        if (mkdtemp(pattern)) {
            path_ = pattern;
            setenv("XDG_RUNTIME_DIR", pattern, 1);
        }
    }
    ~RuntimeFolder() {
        // path_ is set only for a folder made here, so a session's own runtime folder is never
        // removed. The error_code overload keeps a failed removal from throwing out of the
        // destructor.
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::string path_;
};

int main() {
    const RuntimeFolder runtime;
    // The child programs are looked up beside this executable, whatever the working directory is.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string programs[2] = {(folder / "startup_zelvane").string(),
                                     (folder / "startup_bare").string()};
    constexpr int kRounds = 40;
    std::vector<double> paint[2];
    std::vector<double> frame[2];
    std::vector<double> memory[2];
    for (int round = 0; round < kRounds; ++round) {
        // Running both programs within each round spreads slow changes in the machine's load over
        // the two of them.
        for (int p = 0; p < 2; ++p) {
            Sample sample;
            if (!runOnce(programs[p], sample)) {
                std::fprintf(stderr, "%s did not report its first frame\n", programs[p].c_str());
                return 1;
            }
            paint[p].push_back(sample.firstPaintMs);
            frame[p].push_back(sample.frameDoneMs);
            memory[p].push_back(sample.peakMiB);
        }
    }
    std::printf("start-up bench, %d rounds, medians from process start to the first paint and to the "
                "first finished frame, and of peak resident memory\n",
                kRounds);
    const char* names[2] = {"Zelvane", "bare window"};
    for (int p = 0; p < 2; ++p) {
        std::printf("  %-12s first paint %.1f ms, finished frame %.1f ms, peak memory %.1f MiB\n", names[p],
                    median(paint[p]), median(frame[p]), median(memory[p]));
    }
    // Index 0 over index 1: a start of 60 ms against a bare window's 40 ms prints 1.50, and a
    // value above 1 means Zelvane takes more.
    std::printf("  ratio        first paint %.2f, finished frame %.2f, memory %.2f\n",
                median(paint[0]) / median(paint[1]), median(frame[0]) / median(frame[1]),
                median(memory[0]) / median(memory[1]));
    return 0;
}
