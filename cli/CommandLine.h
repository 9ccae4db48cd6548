#pragma once
// The command line as a whole: flags in, passwords or passphrases out, and the exit status.
#include "engine/Clock.h"
#include "engine/random/RandomSource.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct CommandLineSeams {
    // Why the system's random source cannot be read, or "" (systemRandomProblem()). Asked only once
    // the flags ask for a run, so help, the version and usage errors need no random source.
    std::function<std::string()> randomProblem;
    // The run's random source, made only once randomProblem has found none.
    std::function<std::unique_ptr<RandomSource>()> makeRandom;
    Clock& clock;
    // Where the program lies; the word database is looked for from there. Empty, or any relative
    // folder, when that is not known: the installed data folder is looked in then, never the working
    // folder.
    std::filesystem::path programFolder;
};

// args are the arguments after the program name. The output is written as it is made, a window's
// batch at a time (cli/ResultStream.h): a failure leaves standard output empty for a count the
// window could make, and otherwise stops the run with the earlier batches written. Every buffer that
// held results is wiped before this returns. Returns the exit status (cli/ExitCodes.h).
int runCommandLine(const std::vector<std::string>& args, const CommandLineSeams& seams, std::ostream& out,
                   std::ostream& err);
