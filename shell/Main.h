#pragma once
// The program's start-up procedure.
#include <QString>

int Main(int argc, char** argv);

// Builds, loads and runs the program once the application object exists; the exit status.
int Run_Program(const QString& appFolder);
