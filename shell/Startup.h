#pragma once
// The program's start-up procedure.
#include "engine/MessageSink.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

class InstanceServer;

int runMain(int argc, char** argv);

// Builds, loads and runs the program once the application object exists; the exit status. A later
// start that reaches `instance` brings the window to the front. `folder` is the program's own
// (engine/words/DatabaseLocation.h), where the word database is looked for; none when it is not known.
int runProgram(const std::optional<std::filesystem::path>& folder, InstanceServer* instance = nullptr);

// Why the program cannot start when the system's random source fails (`reason` from
// systemRandomProblem()): on `errors`, and in a message box when there is a display to show it on.
void reportRandomProblem(const std::string& reason, std::FILE* errors, MessageSink* box);
