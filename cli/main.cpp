// zelvane-cli: the generator without a window, for terminals and scripts.
#include "cli/CommandLine.h"
#include "cli/CommandLineOptions.h"
#include "cli/ExitCodes.h"
#include "engine/SodiumRandom.h"

#include <csignal>
#include <exception>
#include <iostream>

namespace {
std::filesystem::path programFolder(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return self.parent_path();
    }
    return std::filesystem::absolute(argv0, error).parent_path();
}
} // namespace

int main(int argc, char** argv) {
    // A reader that goes away early is a write error to report, not a signal that ends the program.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        SodiumRandom random;
        SystemClock clock;
        const std::vector<std::string> args(argc > 0 ? argv + 1 : argv, argv + argc);
        return runCommandLine(args, CommandLineSeams{random, clock, programFolder(argc > 0 ? argv[0] : "")},
                              std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << kCommandName << ": " << error.what() << '\n';
        return kExitFailure;
    }
}
