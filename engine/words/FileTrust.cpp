#include "engine/words/FileTrust.h"

#include <sys/stat.h>

#include <system_error>

namespace {
bool ownedByUs(const EntryFacts& entry, uid_t user) {
    return entry.owner == 0 || entry.owner == user;
}

// "by every user" wins over "by its group" when both may write.
std::string writers(mode_t mode) {
    if ((mode & S_IWOTH) != 0) {
        return "every user";
    }
    return (mode & S_IWGRP) != 0 ? "its group" : "";
}

// What a non-regular file is, for the message.
std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    return "something else";
}

std::string folderReason(const EntryFacts& folder, uid_t user) {
    const std::string name = "the folder " + folder.path.string();
    if (!S_ISDIR(folder.mode)) {
        // Only a folder swapped for something else while it was checked gets here.
        return name + " changed while it was checked";
    }
    if (!ownedByUs(folder, user)) {
        return name + " is owned by another user";
    }
    // The sticky bit lets others add entries but not take away or rename ours.
    if (const std::string who = writers(folder.mode); !who.empty() && (folder.mode & S_ISVTX) == 0) {
        return name + " is writable by " + who;
    }
    return {};
}

bool lstatFacts(const std::filesystem::path& path, EntryFacts& facts) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return false;
    }
    facts = EntryFacts{path, status.st_mode, status.st_uid};
    return true;
}
} // namespace

std::string distrustReason(const EntryFacts& file, const std::vector<EntryFacts>& folders, uid_t user) {
    if (!S_ISREG(file.mode)) {
        return "it is " + kindOf(file.mode) + ", not a regular file";
    }
    for (const EntryFacts& folder : folders) {
        if (std::string reason = folderReason(folder, user); !reason.empty()) {
            return reason;
        }
    }
    if (!ownedByUs(file, user)) {
        return "it is owned by another user";
    }
    if (const std::string who = writers(file.mode); !who.empty()) {
        return "it is writable by " + who;
    }
    return {};
}

TrustCheck checkFileTrust(const std::filesystem::path& file, TrustScope scope, uid_t user) {
    TrustCheck check;
    std::error_code error;
    check.resolved = std::filesystem::canonical(file, error);
    EntryFacts facts;
    if (error || !lstatFacts(check.resolved, facts)) {
        // A link into /proc that names no path, as /dev/stdin or <(command) give for a pipe, still
        // leads to something: say what it is rather than that nothing is there.
        struct stat status {};
        if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
            check.verdict = TrustCheck::Verdict::Refused;
            check.reason = distrustReason(EntryFacts{file, status.st_mode, status.st_uid}, {}, user);
        }
        return check;
    }
    std::vector<EntryFacts> folders;
    if (scope == TrustScope::FileAndFolders) {
        // From / down, so the folder named is the highest at fault.
        std::vector<std::filesystem::path> above;
        for (std::filesystem::path folder = check.resolved.parent_path();; folder = folder.parent_path()) {
            above.push_back(folder);
            if (folder == folder.root_path()) {
                break;
            }
        }
        for (auto folder = above.rbegin(); folder != above.rend(); ++folder) {
            EntryFacts folderFacts;
            if (!lstatFacts(*folder, folderFacts)) {
                check.verdict = TrustCheck::Verdict::Refused;
                check.reason = "the folder " + folder->string() + " cannot be examined";
                return check;
            }
            folders.push_back(folderFacts);
        }
    }
    check.reason = distrustReason(facts, folders, user);
    check.verdict = check.reason.empty() ? TrustCheck::Verdict::Trusted : TrustCheck::Verdict::Refused;
    return check;
}
