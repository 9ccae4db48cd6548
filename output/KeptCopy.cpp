#include "output/KeptCopy.h"
#include "output/WriteAll.h"

#include "engine/PrivateFolder.h"
#include "engine/UniqueFd.h"
#include "engine/Wipe.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string_view>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr mode_t kOwnerAll = S_IRWXU;
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
constexpr int kCreateFlags = O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
// Held shared by every save while it keeps a copy, and alone by the scan of a start, so a start in
// another session never takes a copy that is still being made for one that is left over.
const char* const kLockName = ".lock";
const std::string_view kCopyEnd = ".old";
const std::string_view kRecordEnd = ".old.for";
// Enough of the file's own name that the user knows the copy, short of any name limit.
constexpr std::size_t kMostNameBytes = 80;
constexpr std::size_t kChunk = 64 * 1024;
constexpr int kMostNameTries = 1000;

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

int syncError(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Every byte of `from` over `to` from the start; 0 or the error, and the count in `copied`.
int copyBytes(int from, int to, off_t& copied) {
    std::string chunk(kChunk, '\0');
    const WipeOnExit<std::string> wipeChunk(chunk); // the old text is as secret as the new
    copied = 0;
    for (;;) {
        const ssize_t got = ::pread(from, chunk.data(), chunk.size(), copied);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        if (const int error =
                writeAll(to, std::string_view(chunk.data(), static_cast<std::size_t>(got)), copied);
            error != 0) {
            return error;
        }
        copied += got;
    }
}

// The folder, made with its missing parents (each 0700, as the user's own base folders are made),
// open and checked as the user's alone; `problem` says why not.
UniqueFd openPrivateFolder(const std::filesystem::path& folder, bool create, std::string& problem) {
    const uid_t user = ::geteuid();
    if (create) {
        std::filesystem::path made;
        for (const std::filesystem::path& part : folder) {
            made /= part;
            ::mkdir(made.c_str(), kOwnerAll);
        }
    }
    if (!isPrivateFolder(folder.string(), user, false)) {
        problem = "it is not a folder of the user's alone";
        return UniqueFd();
    }
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 ||
        folderTrust(status, user) != FolderTrust::Private) {
        problem = "it is not a folder of the user's alone";
        return UniqueFd();
    }
    return fd;
}

UniqueFd lockFolder(int folder, int how) {
    UniqueFd lock(::openat(folder, kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly));
    if (!lock.isOpen()) {
        // errno is the open's now: a loop on it would spin without trying anything again.
        return UniqueFd();
    }
    int result = -1;
    do {
        result = ::flock(lock.get(), how);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? std::move(lock) : UniqueFd();
}

// What a record says: the file it names once it is complete (its name ends in a NUL). A record that
// cannot be read now (a failing disk, no descriptor to spare) says nothing, and decides nothing.
struct Record {
    bool read = false;
    std::optional<std::string> file;
};

Record readRecord(int folder, const std::string& name) {
    const UniqueFd fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    if (status.st_size > PATH_MAX) {
        return {true, std::nullopt};
    }
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    if (::pread(fd.get(), text.data(), text.size(), 0) != status.st_size) {
        return {};
    }
    if (text.size() < 2 || text.back() != '\0') {
        return {true, std::nullopt};
    }
    text.pop_back();
    return {true, text};
}
} // namespace

std::optional<std::filesystem::path> defaultKeptCopyFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') { // a relative one is to be ignored
        return std::filesystem::path(state) / "zelvane";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local/state/zelvane";
    }
    return std::nullopt;
}

std::vector<LeftoverCopy> leftoverCopies(const std::filesystem::path& folder) {
    std::string problem;
    const UniqueFd folderFd = openPrivateFolder(folder, false, problem);
    if (!folderFd.isOpen()) {
        return {};
    }
    const UniqueFd lock = lockFolder(folderFd.get(), LOCK_EX | LOCK_NB);
    if (!lock.isOpen()) {
        return {};
    }
    std::set<std::string> copies;
    std::set<std::string> records;
    {
        // The listing takes a descriptor of its own, kept from the programs the window starts, and
        // closed here when the listing cannot be made of it.
        UniqueFd listed(::fcntl(folderFd.get(), F_DUPFD_CLOEXEC, 0));
        const std::unique_ptr<DIR, int (*)(DIR*)> entries(
            listed.get() < 0 ? nullptr : ::fdopendir(listed.get()), ::closedir);
        if (!entries) {
            return {};
        }
        listed.release();
        while (const dirent* entry = ::readdir(entries.get())) {
            const std::string name = entry->d_name;
            struct stat status {};
            if (::fstatat(folderFd.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(status.st_mode)) {
                continue;
            }
            if (endsWith(name, kRecordEnd)) {
                records.insert(name);
            } else if (endsWith(name, kCopyEnd)) {
                copies.insert(name);
            }
        }
    }
    std::vector<LeftoverCopy> leftovers;
    for (const std::string& copy : copies) {
        const std::string record = copy + ".for";
        const Record said =
            records.count(record) != 0 ? readRecord(folderFd.get(), record) : Record{true, {}};
        if (!said.read) {
            // Perhaps the only old text of a file that was half rewritten: left for a later start.
            continue;
        }
        if (said.file) {
            leftovers.push_back({folder / copy, std::filesystem::path(*said.file)});
            continue;
        }
        // No complete record: the file was never touched.
        ::unlinkat(folderFd.get(), record.c_str(), 0);
        ::unlinkat(folderFd.get(), copy.c_str(), 0);
    }
    for (const std::string& record : records) {
        // Without its copy: the rewrite had ended and the copy was on its way out.
        if (copies.count(record.substr(0, record.size() - 4)) == 0) {
            ::unlinkat(folderFd.get(), record.c_str(), 0);
        }
    }
    return leftovers;
}

const char* const kLeftoverCopyTemplate = QT_TRANSLATE_NOOP(
    "Engine", "Zelvane stopped while it was saving over\r\n%1\r\nwhich may now hold only part of the "
              "new text. The text it held before is kept in\r\n%2\r\nCopy it back if you need "
              "it, and delete the copy once you do not: it may hold passwords.");

std::string leftoverCopyText(const LeftoverCopy& leftover) {
    return "Zelvane stopped while it was saving over\r\n" + leftover.file.string() +
           "\r\nwhich may now hold only part of the new text. The text it held before is kept in\r\n" +
           leftover.copy.string() +
           "\r\nCopy it back if you need it, and delete the copy once you do not: it may hold passwords.";
}

KeptCopy::KeptCopy(const std::filesystem::path& folder) : folder_(folder) {
    folderFd_ = openPrivateFolder(folder, true, folderProblem_);
    if (!folderFd_.isOpen()) {
        return;
    }
    lock_ = lockFolder(folderFd_.get(), LOCK_SH);
    if (!lock_.isOpen()) {
        folderProblem_ = std::generic_category().message(errno);
        folderFd_ = UniqueFd();
    }
}

KeptCopy::~KeptCopy() {
    if (!recorded_) {
        removeFiles();
    }
}

int KeptCopy::keep(int source, const std::string& file) {
    if (!folderFd_.isOpen()) {
        return EACCES;
    }
    std::string stem = std::filesystem::path(file).filename().string();
    if (stem.size() > kMostNameBytes) {
        // Not inside a letter of more than one byte, so the copy's name reads whole in a message.
        std::size_t cut = kMostNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        stem.resize(cut);
    }
    const std::string base = stem + "." + std::to_string(::getpid());
    for (int attempt = 0; attempt < kMostNameTries && !copyFd_.isOpen(); ++attempt) {
        name_ = base + "-" + std::to_string(attempt) + std::string(kCopyEnd);
        copyFd_ = UniqueFd(::openat(folderFd_.get(), name_.c_str(), O_RDWR | kCreateFlags, kOwnerOnly));
        if (!copyFd_.isOpen() && errno != EEXIST) {
            return errno;
        }
        // A record left from a crash with no copy beside it would be taken for this copy's.
        struct stat status {};
        const std::string record = name_ + ".for";
        if (copyFd_.isOpen() &&
            ::fstatat(folderFd_.get(), record.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
            removeFiles();
        }
    }
    if (!copyFd_.isOpen()) {
        return EEXIST;
    }
    off_t copied = 0;
    if (const int error = copyBytes(source, copyFd_.get(), copied); error != 0) {
        return error;
    }
    if (const int error = syncError(copyFd_.get()); error != 0) {
        return error;
    }
    // The record only once the copy is complete on the disk: a record stands for a whole copy.
    const std::string record = name_ + ".for";
    UniqueFd recordFd(::openat(folderFd_.get(), record.c_str(), O_WRONLY | kCreateFlags, kOwnerOnly));
    if (!recordFd.isOpen()) {
        return errno;
    }
    int error = writeAll(recordFd.get(), std::string_view(file.c_str(), file.size() + 1), 0); // with its NUL
    if (error == 0) {
        error = syncError(recordFd.get());
    }
    if (error == 0) {
        error = recordFd.close();
    }
    if (error == 0) {
        error = syncError(folderFd_.get());
    }
    if (error != 0) {
        ::unlinkat(folderFd_.get(), record.c_str(), 0);
        return error;
    }
    recorded_ = true;
    return 0;
}

int KeptCopy::putBack(int target) const {
    off_t copied = 0;
    int error = copyBytes(copyFd_.get(), target, copied);
    if (error == 0 && ::ftruncate(target, copied) != 0) {
        error = errno;
    }
    return error == 0 ? syncError(target) : error;
}

void KeptCopy::remove() {
    removeFiles();
    recorded_ = false;
}

void KeptCopy::removeFiles() {
    if (!copyFd_.isOpen()) {
        return;
    }
    // The record first: a copy without one is taken for one whose file was never touched.
    ::unlinkat(folderFd_.get(), (name_ + ".for").c_str(), 0);
    ::unlinkat(folderFd_.get(), name_.c_str(), 0);
    copyFd_ = UniqueFd();
    ::fsync(folderFd_.get());
}
