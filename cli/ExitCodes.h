#pragma once
// The command line's exit status, as its help text and manual page give it.

inline constexpr int kExitSuccess = 0;
// The random source or the word database could not be read, or the output could not be written.
inline constexpr int kExitFailure = 1;
// A flag or its value is not allowed, alone or with the other flags.
inline constexpr int kExitUsage = 2;
