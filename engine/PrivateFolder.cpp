#include "engine/PrivateFolder.h"

#include <cerrno>

namespace {
constexpr mode_t kOwnerAll = S_IRWXU;
constexpr mode_t kGroupAndOthers = S_IRWXG | S_IRWXO;
constexpr uid_t kRoot = 0;

std::string parentOf(const std::string& path) {
    std::string parent = path;
    while (parent.size() > 1 && parent.back() == '/') {
        parent.pop_back();
    }
    const std::size_t slash = parent.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : parent.substr(0, slash);
}
} // namespace

FolderTrust folderTrust(const struct stat& status, uid_t uid) {
    if (!S_ISDIR(status.st_mode)) {
        return FolderTrust::NotAFolder;
    }
    if (status.st_uid != uid) {
        return FolderTrust::OtherOwner;
    }
    if ((status.st_mode & kGroupAndOthers) != 0 || (status.st_mode & kOwnerAll) != kOwnerAll) {
        return FolderTrust::OpenToOthers;
    }
    return FolderTrust::Private;
}

bool parentKeepsItsEntries(const struct stat& status, uid_t uid) {
    if (!S_ISDIR(status.st_mode) || (status.st_uid != uid && status.st_uid != kRoot)) {
        return false;
    }
    const bool othersWrite = (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return !othersWrite || (status.st_mode & S_ISVTX) != 0;
}

bool isPrivateFolder(const std::string& path, uid_t uid, bool create) {
    if (path.empty() || path.front() != '/') {
        return false;
    }
    struct stat parent {};
    // The parent may be reached through a link (/tmp often is); the folder itself may not.
    if (::stat(parentOf(path).c_str(), &parent) != 0 || !parentKeepsItsEntries(parent, uid)) {
        return false;
    }
    if (create && ::mkdir(path.c_str(), kOwnerAll) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat folder {};
    return ::lstat(path.c_str(), &folder) == 0 && folderTrust(folder, uid) == FolderTrust::Private;
}
