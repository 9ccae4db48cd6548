#pragma once
// Whether the word database may be believed. Whoever can change the file chooses every passphrase,
// so a file is read only when no one but its reader and root can change it: the file itself and,
// for a file the program found by itself, every folder on the way to it.
#include "engine/MessageSink.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// What lstat tells of one entry on a path.
struct EntryFacts {
    std::filesystem::path path;
    mode_t mode = 0;
    uid_t owner = 0;
};

enum class TrustScope {
    // A file the program looked up by itself: the file and every folder from it up to /.
    FileAndFolders,
    // A file the user named: the file alone; where it lies is the user's choice.
    FileOnly,
};

// Why a file cannot be trusted, as a phrase to follow "is not trusted: " ("the folder /tmp/share is
// owned by another user"); "" when it can. `folders` are those of the file's canonical path from /
// down to the file's own, none for TrustScope::FileOnly, and the first at fault is the one named;
// `user` is the user the program runs as. Root and `user` may own any of them, and none may be
// writable by its group or by everyone, but for a folder whose sticky bit keeps others from renaming
// or removing what they do not own (/tmp).
std::string distrustReason(const EntryFacts& file, const std::vector<EntryFacts>& folders, uid_t user);
// The same phrase as the window translates it; an empty template when the file can be trusted.
MessageText distrustText(const EntryFacts& file, const std::vector<EntryFacts>& folders, uid_t user);

struct TrustCheck {
    enum class Verdict { Trusted, Missing, Refused };
    Verdict verdict = Verdict::Missing;
    // The file's canonical path, the one to open: every link on the way is resolved, so what was
    // checked is what is opened.
    std::filesystem::path resolved;
    // Refused: distrustReason's phrase, and as the window translates it.
    std::string reason;
    MessageText reasonText = {};
};

// Resolves `file` and checks it, and within `scope` its folders, with lstat: nothing is opened, so a
// named pipe cannot hold the program up. Missing when the path does not lead to anything.
TrustCheck checkFileTrust(const std::filesystem::path& file, TrustScope scope, uid_t user);
