#pragma once
// Where the word database lies: beside the executable in a build folder, in the data folder of an
// installed tree. The data folder is found relative to the executable, so an installed copy works
// from any prefix and still works after it is moved.
#include <string>
#include <vector>

inline constexpr const char* kWordDatabaseName = "Vocabrix.mdb";

// The files looked for, in order, for an executable in `executableDir`.
std::vector<std::string> wordDatabaseCandidates(const std::string& executableDir);
// The first of those that exists; "" when none does.
std::string findWordDatabase(const std::string& executableDir);
