#pragma once
// Reads which programs the tests start: from the C++ sources (QProcess, popen, std::system, the exec
// and posix_spawn families), from the shell scripts, and from the add_test and execute_process
// commands of the CMake files. No Qt: the check runs before anything else is trusted.
//
// A start whose program cannot be read (a variable, a computed path) is reported as unreadable; a
// comment `starts: NAME...` on its line or the line above names the programs it starts.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

enum class StartKind {
    External,    // a program of the system, found on PATH or under a system folder
    BuildOutput, // one of the project's own executables
    Unreadable,  // the scan cannot tell which program
};

struct ProgramStart {
    StartKind kind = StartKind::External;
    std::string program; // the executable's name; for an unreadable start, what was written
    std::string place;   // file:line
};

// What the CMake files tell about names a test command may use.
struct BuildFacts {
    std::set<std::string> targets;                                // add_executable names
    std::map<std::string, std::string> definitions;               // compile definitions, NAME -> value
    std::map<std::string, std::string> foundPrograms;             // find_program variable -> program name
    std::map<std::string, std::set<std::string>> targetVariables; // file -> variables naming a target
    std::map<std::string, std::size_t> targetFunctions; // function -> its argument that names a target
};

struct ScanResult {
    std::vector<ProgramStart> starts;
    std::vector<std::filesystem::path> scripts; // scripts a test command runs, to be read as well
};

// Adds what one CMake file says to facts.
void readBuildFacts(const std::string& text, const std::string& file, BuildFacts& facts);

// sourceDir is the folder of the CMake file, root the repository's: they replace
// ${CMAKE_CURRENT_SOURCE_DIR} and ${CMAKE_SOURCE_DIR} in commands.
ScanResult scanCmake(const std::string& text, const std::string& file, const BuildFacts& facts,
                     const std::filesystem::path& sourceDir, const std::filesystem::path& root);
ScanResult scanCpp(const std::string& text, const std::string& file, const BuildFacts& facts);
ScanResult scanShell(const std::string& text, const std::string& file, const BuildFacts& facts);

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
