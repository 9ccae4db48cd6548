// zelvane-cli: the generator without a window, for terminals and scripts.
#include "cli/CommandLine.h"
#include "cli/CommandLineOptions.h"
#include "cli/ExitCodes.h"
#include "cli/StreamMessages.h"
#include "engine/Hardening.h"
#include "engine/OutOfMemory.h"
#include "engine/random/SodiumRandom.h"
#include "engine/random/SystemClock.h"
#include "engine/random/SystemRandom.h"
#include "engine/words/DatabaseLocation.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>

namespace {
// Ends the program as SIGPIPE ends the tools beside it in a pipeline, once its buffers are wiped. A
// caller that ignores SIGPIPE (trap '' PIPE) keeps it ignored and gets the status alone.
int endAsTheReaderLeft(bool callerIgnoresPipe) {
    if (callerIgnoresPipe) {
        return kExitReaderGone;
    }
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
    std::raise(SIGPIPE);
    return kExitReaderGone; // only if the signal could not end the program
}

int run(int argc, char** argv) {
    try {
        SystemClock clock;
        const std::vector<std::string> args(argc > 0 ? argv + 1 : argv, argv + argc);
        // Empty where the executable's folder is not known: the installed data folder is used then.
        const std::filesystem::path folder =
            programFolder(executableClues(argc > 0 ? argv[0] : nullptr)).value_or(std::filesystem::path());
        const CommandLineSeams seams{[] { return systemRandomProblem(); },
                                     [] { return std::make_unique<SodiumRandom>(); }, clock, folder};
        return runCommandLine(args, seams, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        // Out of the run's reach, as where a thread is set up or the word list is read: told as the
        // generator tells it.
        StreamMessages(std::cerr).show(outOfMemoryMessage());
        return kExitFailure;
    } catch (const std::exception& error) {
        std::cerr << kCommandName << ": " << error.what() << '\n';
        return kExitFailure;
    }
}
} // namespace

int main(int argc, char** argv) {
    // Before anything is generated, so no secret can end up in a core file.
    disableCoreDumps();
    // Unbuffered, the output goes from its own buffer, which is wiped, straight to the system, and
    // leaves no copy in the C library's.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // A reader that goes away early is told by EPIPE, so the buffers are wiped before the program
    // ends; a file size limit (ulimit -f) is a write error to report, not a signal that ends it.
    const bool callerIgnoresPipe = std::signal(SIGPIPE, SIG_IGN) == SIG_IGN;
    std::signal(SIGXFSZ, SIG_IGN);
    const int status = run(argc, argv);
    return status == kExitReaderGone ? endAsTheReaderLeft(callerIgnoresPipe) : status;
}
