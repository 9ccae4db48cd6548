#pragma once
// Where a program finds the word database: beside itself in a build folder, or in the shared data
// folder of an installed copy (bin/../share/zelvane). The data folder is found relative to the
// executable, so an installed copy works from any prefix and still works after it is moved.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

inline constexpr std::string_view kDatabaseFileName = "Vocabrix.mdb";

// The places to look, first choice first, for a program in programFolder.
std::vector<std::filesystem::path> databaseCandidates(const std::filesystem::path& programFolder);
// The first candidate that is a file; none when no candidate is.
std::optional<std::filesystem::path> findDatabase(const std::filesystem::path& programFolder);
