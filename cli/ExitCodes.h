#pragma once
// The command line's exit status, as its help text and manual page give it.
#include <csignal>

inline constexpr int kExitSuccess = 0;
// The random source or the word database could not be read, or the output could not be written.
inline constexpr int kExitFailure = 1;
// A flag or its value is not allowed, alone or with the other flags.
inline constexpr int kExitUsage = 2;
// The reader of standard output went away before all of it was written. The program then ends by
// SIGPIPE, as the tools beside it in a pipeline do, which shells report as 128 + 13.
inline constexpr int kExitReaderGone = 128 + SIGPIPE;
