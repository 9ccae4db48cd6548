#include "engine/words/DatabaseLocation.h"

#include "engine/TextUtil.h"
#include "engine/Translatable.h"

#include <system_error>

namespace {
constexpr const char* kReinstallHint =
    ZELVANE_TR_NOOP("Engine", "Reinstalling the program restores the file.");

MessageText lines(MessageText first, MessageText second) {
    return MessageText{"%1\r\n%2", {std::move(first), std::move(second)}, true};
}

// The places looked in, or the file that would not open, as lines under a heading.
MessageText advice(const char* heading, const std::vector<std::filesystem::path>& files) {
    MessageText text{heading};
    for (const std::filesystem::path& file : files) {
        text = lines(std::move(text), verbatimText("    " + file.string()));
    }
    return text;
}

DatabaseChoice choice(const std::filesystem::path& file, TrustScope scope, MessageText advice) {
    std::string english = englishText(advice);
    return DatabaseChoice{file, scope, std::move(english), std::move(advice)};
}
} // namespace

ExecutableClues executableClues(const char* argv0) {
    ExecutableClues clues;
    clues.argv0 = argv0 ? argv0 : "";
    std::error_code error;
    // std::filesystem keeps the bytes as they are: a folder name that is not UTF-8 stays the folder.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        clues.selfLink = std::move(self);
    }
    return clues;
}

std::optional<std::filesystem::path> programFolder(const ExecutableClues& clues) {
    if (clues.selfLink && clues.selfLink->is_absolute()) {
        return clues.selfLink->parent_path();
    }
    const std::filesystem::path started(clues.argv0);
    if (started.is_absolute()) {
        return started.parent_path();
    }
    return std::nullopt;
}

std::filesystem::path installedDataFolder() {
    return ZELVANE_INSTALLED_DATA_FOLDER;
}

std::vector<std::filesystem::path>
databaseCandidates(const std::optional<std::filesystem::path>& programFolder) {
    if (!programFolder || !programFolder->is_absolute()) {
        return {(installedDataFolder() / kDatabaseFileName).lexically_normal()};
    }
    // bin/ and share/ are siblings in every prefix the install uses.
    return {(*programFolder / kDatabaseFileName).lexically_normal(),
            (*programFolder / ".." / "share" / "zelvane" / kDatabaseFileName).lexically_normal()};
}

std::optional<std::filesystem::path> findDatabase(const std::optional<std::filesystem::path>& programFolder) {
    for (const std::filesystem::path& candidate : databaseCandidates(programFolder)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

DatabaseChoice chooseDatabase(const std::optional<std::filesystem::path>& programFolder,
                              const std::optional<std::filesystem::path>& named) {
    if (named) {
        // The user's own file: named in the message, with no word of reinstalling.
        return choice(*named, TrustScope::FileOnly,
                      advice(ZELVANE_TR_NOOP("Engine", "The word database:"), {*named}));
    }
    if (const std::optional<std::filesystem::path> found = findDatabase(programFolder)) {
        return choice(*found, TrustScope::FileAndFolders,
                      lines(advice(ZELVANE_TR_NOOP("Engine", "The word database:"), {*found}),
                            MessageText{kReinstallHint}));
    }
    // The first place, as before; the message names every place looked in.
    const std::vector<std::filesystem::path> candidates = databaseCandidates(programFolder);
    return choice(candidates.front(), TrustScope::FileAndFolders,
                  lines(advice(ZELVANE_TR_NOOP("Engine", "The word database was looked for in:"), candidates),
                        MessageText{kReinstallHint}));
}
