#pragma once
// Folders reachable by this user alone, so nobody else can plant a file where the program looks: the
// single-instance socket's, and the one where a save keeps a file's old text while it rewrites it.
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

// What lstat says of a folder, for the user `uid`.
enum class FolderTrust {
    Private,      // a real directory of `uid`, with no group or other permission bits
    NotAFolder,   // missing, a symbolic link, or some other kind of file
    OtherOwner,   // someone else's
    OpenToOthers, // group or others may enter it, or the owner cannot use it
};
FolderTrust folderTrust(const struct stat& status, uid_t uid);

// Whether a folder's parent keeps others from renaming or replacing it: owned by `uid` or root, and
// writable by nobody else unless sticky (as /tmp is).
bool parentKeepsItsEntries(const struct stat& status, uid_t uid);

// Whether `path` is a private folder of `uid` in a parent that keeps it; with `create`, a missing
// folder is first made with mode 0700. Nothing is followed or changed: a folder that fails is left as
// it is.
bool isPrivateFolder(const std::string& path, uid_t uid, bool create);
