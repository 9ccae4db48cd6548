#include "engine/words/FileTrust.h"

#include "engine/Translatable.h"

#include <sys/stat.h>

#include <system_error>

namespace {
bool ownedByUs(const EntryFacts& entry, uid_t user) {
    return entry.owner == 0 || entry.owner == user;
}

// "by every user" wins over "by its group" when both may write.
std::string writers(mode_t mode) {
    if ((mode & S_IWOTH) != 0) {
        return ZELVANE_TR_NOOP("Engine", "every user");
    }
    return (mode & S_IWGRP) != 0 ? ZELVANE_TR_NOOP("Engine", "its group") : "";
}

MessageText translatedText(std::string textTemplate, std::vector<MessageText> arguments = {}) {
    return MessageText{std::move(textTemplate), std::move(arguments)};
}

// What a non-regular file is, for the message.
std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return ZELVANE_TR_NOOP("Engine", "a named pipe");
    }
    if (S_ISDIR(mode)) {
        return ZELVANE_TR_NOOP("Engine", "a folder");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return ZELVANE_TR_NOOP("Engine", "a device");
    }
    if (S_ISSOCK(mode)) {
        return ZELVANE_TR_NOOP("Engine", "a socket");
    }
    if (S_ISLNK(mode)) {
        return ZELVANE_TR_NOOP("Engine", "a symbolic link");
    }
    return ZELVANE_TR_NOOP("Engine", "something else");
}

MessageText folderReason(const EntryFacts& folder, uid_t user) {
    const MessageText name = verbatimText(folder.path.string());
    if (!S_ISDIR(folder.mode)) {
        // Only a folder swapped for something else while it was checked gets here.
        return translatedText(ZELVANE_TR_NOOP("Engine", "the folder %1 changed while it was checked"),
                              {name});
    }
    if (!ownedByUs(folder, user)) {
        return translatedText(ZELVANE_TR_NOOP("Engine", "the folder %1 is owned by another user"), {name});
    }
    // The sticky bit lets others add entries but not take away or rename ours.
    if (const std::string who = writers(folder.mode); !who.empty() && (folder.mode & S_ISVTX) == 0) {
        return translatedText(ZELVANE_TR_NOOP("Engine", "the folder %1 is writable by %2"),
                              {name, translatedText(who)});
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

MessageText distrustText(const EntryFacts& file, const std::vector<EntryFacts>& folders, uid_t user) {
    if (!S_ISREG(file.mode)) {
        return translatedText(ZELVANE_TR_NOOP("Engine", "it is %1, not a regular file"),
                              {translatedText(kindOf(file.mode))});
    }
    for (const EntryFacts& folder : folders) {
        if (MessageText reason = folderReason(folder, user); !reason.textTemplate.empty()) {
            return reason;
        }
    }
    if (!ownedByUs(file, user)) {
        return translatedText(ZELVANE_TR_NOOP("Engine", "it is owned by another user"));
    }
    if (const std::string who = writers(file.mode); !who.empty()) {
        return translatedText(ZELVANE_TR_NOOP("Engine", "it is writable by %1"), {translatedText(who)});
    }
    return {};
}

std::string distrustReason(const EntryFacts& file, const std::vector<EntryFacts>& folders, uid_t user) {
    return englishText(distrustText(file, folders, user));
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
            check.reasonText = distrustText(EntryFacts{file, status.st_mode, status.st_uid}, {}, user);
            check.reason = englishText(check.reasonText);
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
                check.reasonText =
                    translatedText(ZELVANE_TR_NOOP("Engine", "the folder %1 cannot be examined"),
                                   {verbatimText(folder->string())});
                check.reason = englishText(check.reasonText);
                return check;
            }
            folders.push_back(folderFacts);
        }
    }
    check.reasonText = distrustText(facts, folders, user);
    check.reason = englishText(check.reasonText);
    check.verdict = check.reason.empty() ? TrustCheck::Verdict::Trusted : TrustCheck::Verdict::Refused;
    return check;
}
