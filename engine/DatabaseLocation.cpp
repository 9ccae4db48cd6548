/*
 * Looks for the database beside the program first, then in the sibling share folder; the first
 * regular file wins.
 */
#include "engine/DatabaseLocation.h"

#include <system_error>

std::vector<std::filesystem::path> databaseCandidates(const std::filesystem::path& programFolder) {
    // bin/ and share/ are siblings in every prefix the install uses.
    return {(programFolder / kDatabaseFileName).lexically_normal(),
            (programFolder / ".." / "share" / "zelvane" / kDatabaseFileName).lexically_normal()};
}

std::optional<std::filesystem::path> findDatabase(const std::filesystem::path& programFolder) {
    for (const std::filesystem::path& candidate : databaseCandidates(programFolder)) {
        // Taking the error here keeps an unreadable path from throwing: it counts as no match and
        // the next candidate is tried.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}
