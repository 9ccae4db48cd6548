#pragma once
// Where a program finds the word database: beside itself in a build folder, or in the shared data
// folder of an installed copy (bin/../share/zelvane). The data folder is found relative to the
// executable, so an installed copy works from any prefix and still works after it is moved. The
// working folder is never looked in: it is wherever the program was started from, and a file planted
// there would choose every passphrase. The window and the command line both follow these rules.
#include "engine/words/FileTrust.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kDatabaseFileName = "Vocabrix.mdb";

// What a program can learn of its own executable when it starts.
struct ExecutableClues {
    // The target of /proc/self/exe, read as bytes; none where /proc cannot be read (a chroot or a
    // container without it).
    std::optional<std::filesystem::path> selfLink;
    // argv[0] as the program was started: a path only when it was started by one.
    std::string argv0;
};

// The clues of the running program.
ExecutableClues executableClues(const char* argv0);

// The folder the executable lies in: the folder of /proc/self/exe, else that of an absolute argv[0];
// none when neither is known. A relative argv[0] ("zelvane-cli" started through PATH, "./zelvane")
// would only lead to the working folder, so it is not used.
std::optional<std::filesystem::path> programFolder(const ExecutableClues& clues);

// The installed data folder the build was configured for (CMAKE_INSTALL_FULL_DATADIR/zelvane).
std::filesystem::path installedDataFolder();

// The places to look, first choice first, for a program in programFolder: beside it, then its
// ../share/zelvane. Where the program's folder is unknown, or relative, only the installed data
// folder. Always absolute.
std::vector<std::filesystem::path>
databaseCandidates(const std::optional<std::filesystem::path>& programFolder);
// The first candidate that is a regular file; none when no candidate is.
std::optional<std::filesystem::path> findDatabase(const std::optional<std::filesystem::path>& programFolder);

// The word database a program opens, and what a message about it adds.
struct DatabaseChoice {
    std::filesystem::path file;
    TrustScope scope = TrustScope::FileAndFolders;
    // Lines after an opening error: the places looked in, or the file that would not open, and, for a
    // file the program looked up, how to get a good copy back.
    std::string advice;
    // The same lines, as the window translates them.
    MessageText adviceText = {};
};

// The file the user named (checked alone), or the first one found from programFolder (checked with
// its folders); with nothing found, the first place looked in, whose opening then fails.
DatabaseChoice chooseDatabase(const std::optional<std::filesystem::path>& programFolder,
                              const std::optional<std::filesystem::path>& named = std::nullopt);
