#include "engine/DatabaseLocation.h"

std::vector<std::filesystem::path> databaseCandidates(const std::filesystem::path& programFolder) {
    return {programFolder / kDatabaseFileName,
            programFolder / ".." / "share" / "zelvane" / kDatabaseFileName};
}

std::optional<std::filesystem::path> findDatabase(const std::filesystem::path& programFolder) {
    for (const std::filesystem::path& candidate : databaseCandidates(programFolder)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}
