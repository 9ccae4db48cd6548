#pragma once
// The program's start-up procedure.
#include <QString>

class InstanceServer;

int Main(int argc, char** argv);

// Builds, loads and runs the program once the application object exists; the exit status. A later
// start that reaches `instance` brings the window to the front.
int runProgram(const QString& appFolder, InstanceServer* instance = nullptr);
