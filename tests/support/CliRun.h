#pragma once
// The command line run in-process with a seeded random source and a fixed clock.
#include "cli/CommandLine.h"
#include "engine/random/SodiumRandom.h"
#include "support/FixedClock.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The command line with this clock. programFolder is where the program would lie: the build folder,
// with the word database the build made, unless a test says otherwise.
inline CliResult runCliWithClock(Clock& clock, const std::vector<std::string>& args, std::uint64_t seed = 1,
                                 const std::filesystem::path& programFolder = ZELVANE_APP_FOLDER) {
    const CommandLineSeams seams{
        [] { return std::string(); },
        [seed] { return std::make_unique<SodiumRandom>(SodiumRandom::fromSeed(seed)); }, clock,
        programFolder};
    std::ostringstream out;
    std::ostringstream err;
    CliResult result;
    result.exitCode = runCommandLine(args, seams, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

inline CliResult runCli(const std::vector<std::string>& args, std::uint64_t seed = 1,
                        const std::filesystem::path& programFolder = ZELVANE_APP_FOLDER) {
    FixedClock clock;
    return runCliWithClock(clock, args, seed, programFolder);
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
