#pragma once
// The column layout of a password batch, which the command line follows too.

// Passwords per line for a password length.
int passwordsPerLine(int charLength);
