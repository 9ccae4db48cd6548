#pragma once
// The program's start-up procedure.
#include "engine/MessageSink.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class DialogLayer;
class InstanceServer;
class Program;

// What a test puts in place of the desktop's parts; a real start leaves them all empty.
struct StartSeams {
    DialogLayer* dialogs = nullptr;
    // Where the word database is looked for, in place of the executable's folder.
    std::optional<std::filesystem::path> programFolder;
    // Run in the event loop once the window is up.
    std::function<void(Program&)> whenLoaded;
};

int runMain(int argc, char** argv, const StartSeams& seams = {});

// What the process sets up before anything else: how it takes the signals a save may raise.
void setUpSignals();

// Builds, loads and runs the program once the application object exists; the exit status. A later
// start that reaches `instance` brings the window to the front. `folder` is the program's own
// (engine/words/DatabaseLocation.h), where the word database is looked for; none when it is not known.
int runProgram(const std::optional<std::filesystem::path>& folder, InstanceServer* instance = nullptr,
               const StartSeams& seams = {});

// Why the program cannot start when the system's random source fails (`reason` from
// systemRandomProblem()): on `errors`, and in a message box when there is a display to show it on.
void reportRandomProblem(const std::string& reason, std::FILE* errors, MessageSink* box);
