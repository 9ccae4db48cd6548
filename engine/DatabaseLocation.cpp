#include "engine/DatabaseLocation.h"

#include <filesystem>
#include <system_error>

std::vector<std::string> wordDatabaseCandidates(const std::string& executableDir) {
    const std::filesystem::path dir(executableDir);
    // bin/ and share/ are siblings in every prefix the install uses.
    return {(dir / kWordDatabaseName).lexically_normal().string(),
            (dir / ".." / "share" / "zelvane" / kWordDatabaseName).lexically_normal().string()};
}

std::string findWordDatabase(const std::string& executableDir) {
    for (const std::string& candidate : wordDatabaseCandidates(executableDir)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}
