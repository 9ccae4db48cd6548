#pragma once
// The program's start-up procedure.

int Main(int argc, char** argv);
