#pragma once
// Reads which programs the tests start: from the C++ sources (QProcess, popen, std::system, the exec
// and posix_spawn families), from the shell scripts, and from the add_test and execute_process
// commands of the CMake files. No Qt: the check runs before anything else is trusted.
//
// A start whose program cannot be read (a variable, a computed path) is reported as unreadable; a
// comment `starts: NAME...` on its line or the line above names the programs it starts.
//
// The scanner, by file:
// - ScanCommands: what a command starts, shared by every language (the wrappers such as env and
//   timeout, `bash -c`, build outputs and system folders), and the collector of one file's starts;
// - ShellScan: shell scripts (a lexer and a parser of simple commands);
// - CmakeScan: the CMake files' facts (targets, definitions, find_program) and their test commands;
// - CppScan: the C++ calls that start a program;
// - ProgramScan (here): which files are read, and tests/setup/test-programs.txt.
#include "setup/CmakeScan.h"
#include "setup/CppScan.h"
#include "setup/ScanCommands.h"
#include "setup/ShellScan.h"

#include <filesystem>
#include <string>
#include <vector>

// Every start by the tests under root/tests, and by the scripts their commands run.
std::vector<ProgramStart> scanTests(const std::filesystem::path& root);

// One line of tests/setup/test-programs.txt.
struct ListedProgram {
    std::string program;
    std::string package;
    bool base = false;     // from an Essential or required package, on every Debian system
    bool indirect = false; // started by a listed program, not by a test's own code
    int line = 0;
};

// The entries, and a message for each line that is not one.
std::vector<ListedProgram> readProgramList(const std::string& text, std::vector<std::string>& errors);
