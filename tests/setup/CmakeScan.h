#pragma once
// The programs the CMake files' add_test and execute_process commands start, and what the CMake files
// tell of the names those commands use (targets, compile definitions, find_program results).
#include "setup/ScanCommands.h"

#include <filesystem>
#include <string>

// Adds what one CMake file says to facts.
void readBuildFacts(const std::string& text, const std::string& file, BuildFacts& facts);

// sourceDir is the folder of the CMake file, root the repository's: they replace
// ${CMAKE_CURRENT_SOURCE_DIR} and ${CMAKE_SOURCE_DIR} in commands.
ScanResult scanCmake(const std::string& text, const std::string& file, const BuildFacts& facts,
                     const std::filesystem::path& sourceDir, const std::filesystem::path& root);
