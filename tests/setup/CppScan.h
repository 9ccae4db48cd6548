#pragma once
// The programs C++ test sources start: QProcess (its statics, and the members of the objects it names),
// popen and std::system (whose command line is read as shell), the exec and posix_spawn families.
#include "setup/ScanCommands.h"

#include <string>

ScanResult scanCpp(const std::string& text, const std::string& file, const BuildFacts& facts);
