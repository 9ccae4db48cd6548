#include "output/TextFile.h"

#include "engine/UniqueFd.h"
#include "output/KeptCopy.h"
#include "output/WriteAll.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
// What a replaced file's permissions are taken from; set-id bits do not pass to the new file.
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;
constexpr int kMostNameTries = 1000;
// Not an error of the system's: the name came to hold another file than the one just put there.
constexpr int kTakenOver = -1;
// An open that never waits: a pipe with no reader fails at once, and so does a file another program
// holds a lease on. A terminal saved onto does not become the program's own.
constexpr int kOpenFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

const char* const kNoReader = QT_TRANSLATE_NOOP("TextFile", "No program is reading from it");
const char* const kChanged = QT_TRANSLATE_NOOP("TextFile", "It changed while it was being saved");
constexpr uid_t kRoot = 0;
// As many links as the system itself follows in one name.
constexpr int kMostLinks = 40;

QString systemReason(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

// A reader that goes away must fail the save, not end the program: SIGPIPE is held back in this
// thread while it writes, and one its writes raised is taken before the signal is let through again.
class PipeSignalHeld {
public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        wasPending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        held_ = ::pthread_sigmask(SIG_BLOCK, &pipe_, &before_) == 0;
    }
    ~PipeSignalHeld() {
        if (!held_) {
            return;
        }
        if (!wasPending_) {
            const timespec noWait{};
            ::sigtimedwait(&pipe_, nullptr, &noWait);
        }
        ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t before_{};
    bool wasPending_ = false;
    bool held_ = false;
};

// A full disk on a delayed-allocation file system may only say so when the data goes to the disk,
// and that must happen before the old file is replaced. EINVAL and EROFS mean the file cannot be
// synced at all (a pipe, a terminal), which is no failure of this save.
int syncError(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
}

TargetKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return TargetKind::RegularFile;
    }
    if (S_ISDIR(mode)) {
        return TargetKind::Folder;
    }
    if (S_ISFIFO(mode)) {
        return TargetKind::Fifo;
    }
    if (S_ISCHR(mode)) {
        return TargetKind::CharacterDevice;
    }
    if (S_ISBLK(mode)) {
        return TargetKind::BlockDevice;
    }
    return TargetKind::Socket; // the one kind left once links are followed
}

// As this process's effective user, who makes the files and writes them.
bool mayAccess(const QString& path, int mode) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

std::string parentOf(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : folder.substr(0, slash);
}

std::string leafOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

std::string joined(const std::string& folder, const std::string& entry) {
    std::string path = folder;
    if (path.back() != '/') {
        path.push_back('/');
    }
    return path.append(entry);
}

// Puts the parts of `path` before those still to go.
void prependParts(const std::string& path, std::deque<std::string>& parts) {
    std::size_t end = path.size();
    while (end > 0) {
        const std::size_t slash = path.rfind('/', end - 1);
        const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
        if (end > begin) {
            parts.push_front(path.substr(begin, end - begin));
        }
        if (slash == std::string::npos) {
            break;
        }
        end = slash;
    }
}

struct ResolvedName {
    QString path;    // with every link on the way followed: the name the save writes
    QString refusal; // why the save may not go there; empty when it may
};

// Follows the name one part at a time, as the system would, and checks each link on the way with
// linkRefusal before it is followed, and the file it ends at with ownerRefusal. A part that is missing
// is left for the save to report.
ResolvedName resolveForSaving(const QString& fileName, uid_t user) {
    std::string name = QFile::encodeName(fileName).toStdString();
    if (name.empty() || name.front() != '/') {
        // Not cleaned as text: "link/.." is where the system takes it, the link's folder's parent.
        std::error_code unknown;
        name = joined(std::filesystem::current_path(unknown).string(), name);
    }
    std::deque<std::string> parts;
    prependParts(name, parts);
    std::string current = "/"; // a real folder: no link in it
    int links = 0;
    while (!parts.empty()) {
        const std::string part = parts.front();
        parts.pop_front();
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            current = parentOf(current);
            continue;
        }
        const std::string next = joined(current, part);
        struct stat entry {};
        if (::lstat(next.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
            current = next;
            continue;
        }
        struct stat folder {};
        if (::lstat(current.c_str(), &folder) != 0) {
            return {QString(), systemReason(errno)};
        }
        if (const QString refusal = linkRefusal(LinkFacts{entry.st_uid, folder.st_uid, folder.st_mode}, user);
            !refusal.isEmpty()) {
            return {QString(), refusal};
        }
        // The process's own links (/dev/stdout leads to one) may lead to a pipe that has no name to
        // follow: the system follows them when the file is opened. One to a file is followed to its
        // name, where the file is replaced.
        struct statfs system {};
        if (::statfs(current.c_str(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC) {
            std::string rest = next;
            for (const std::string& left : parts) {
                rest = joined(rest, left);
            }
            struct stat reached {};
            if (::stat(rest.c_str(), &reached) == 0 && !S_ISREG(reached.st_mode) &&
                !S_ISDIR(reached.st_mode)) {
                return {QFile::decodeName(QByteArray::fromStdString(rest)), QString()};
            }
        }
        std::string target(static_cast<std::size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(next.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size() || ++links > kMostLinks) {
            return {QString(), systemReason(length < 0 ? errno : ELOOP)};
        }
        target.resize(static_cast<std::size_t>(length));
        if (!target.empty() && target.front() == '/') {
            current.assign(1, '/');
        }
        prependParts(target, parts);
    }
    struct stat file {};
    if (::lstat(current.c_str(), &file) == 0) {
        if (const QString refusal = ownerRefusal(file.st_uid, user); !refusal.isEmpty()) {
            return {QString(), refusal};
        }
    }
    return {QFile::decodeName(QByteArray::fromStdString(current)), QString()};
}

// What the check saw at the name, for the save to find again once it holds the folder open.
struct CheckedName {
    SaveTarget target;
    struct stat folder {}; // all 0 where it found none
    struct stat file {};
};

CheckedName lookAt(const QString& fileName) {
    CheckedName seen;
    const std::string name = QFile::encodeName(fileName).toStdString();
    ::stat(parentOf(name).c_str(), &seen.folder);
    if (::stat(name.c_str(), &seen.file) != 0) {
        return seen;
    }
    SaveTarget& target = seen.target;
    target.kind = kindOf(seen.file.st_mode);
    // Of a link, the folder of the file it leads to.
    const QString folder = QFileInfo(QFileInfo(fileName).canonicalFilePath()).absolutePath();
    target.folderTakesNewFiles = mayAccess(folder, W_OK | X_OK);
    target.fileWritable = mayAccess(fileName, W_OK);
    return seen;
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The folder of the checked name (which holds no link), opened one part at a time from the root
// without following a link: a folder swapped for a link, or for another folder, since the check
// fails the save instead of leading it elsewhere. The folders on the way may be ones the user can
// only pass through; the last is opened for reading where it may be, to be synced.
UniqueFd openCheckedFolder(const std::string& path, const struct stat& seen, QString& problem) {
    UniqueFd folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::deque<std::string> parts;
    prependParts(path, parts);
    for (const std::string& part : parts) {
        UniqueFd next(::openat(folder.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.isOpen()) {
            // The check found a folder at every part; a link or a file there now came since.
            const bool changed = seen.st_ino != 0 && (errno == ELOOP || errno == ENOTDIR);
            problem = changed ? QCoreApplication::translate("TextFile", kChanged) : systemReason(errno);
            return {};
        }
        folder = std::move(next);
    }
    if (UniqueFd readable(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        readable.isOpen()) {
        folder = std::move(readable);
    }
    struct stat now {};
    if (!folder.isOpen() || ::fstat(folder.get(), &now) != 0) {
        problem = systemReason(errno);
        return {};
    }
    if (!sameFile(now, seen)) {
        problem = QCoreApplication::translate("TextFile", kChanged);
        return {};
    }
    return folder;
}

// The new text's file beside the old one, made in the folder's descriptor. It has no name until it
// is complete where the file system allows, so a save that never ends leaves nothing behind; one that
// had to be named goes with the object unless it took the old one's place.
class TemporaryFile {
public:
    TemporaryFile(int folder, const std::string& leaf)
        : folder_(folder), base_(leaf + "." + std::to_string(::getpid()) + "-") {
        fd_ = UniqueFd(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kOwnerOnly));
        if (!fd_.isOpen() && (errno == EOPNOTSUPP || errno == EISDIR)) {
            error_ = giveName();
        } else if (!fd_.isOpen()) {
            error_ = errno;
        }
    }
    ~TemporaryFile() {
        if (named_) {
            ::unlinkat(folder_, name_.c_str(), 0);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    int error() const { return error_; }
    int get() const { return fd_.get(); }

    // Puts the complete file in place of `leaf`. A rename replaces whatever is there, a link too,
    // and follows nothing; 0 or the error.
    int replace(const std::string& leaf) {
        if (const int error = named_ ? 0 : giveName(); error != 0) {
            return error;
        }
        if (::renameat(folder_, name_.c_str(), folder_, leaf.c_str()) != 0) {
            return errno;
        }
        named_ = false;
        // Where others may write to the folder, what took the name may not be this file.
        struct stat mine {};
        struct stat there {};
        if (::fstat(fd_.get(), &mine) != 0 ||
            ::fstatat(folder_, leaf.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(mine, there)) {
            return kTakenOver;
        }
        return fd_.close();
    }

private:
    int giveName() {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
        for (int attempt = 0; attempt < kMostNameTries; ++attempt) {
            name_ = base_ + std::to_string(attempt) + ".tmp";
            const bool made =
                fd_.isOpen()
                    ? ::linkat(AT_FDCWD, self.c_str(), folder_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0
                    : (fd_ = UniqueFd(::openat(folder_, name_.c_str(),
                                               O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                                               kOwnerOnly)))
                          .isOpen();
            if (made) {
                named_ = true;
                return 0;
            }
            if (errno != EEXIST) {
                return errno;
            }
        }
        return EEXIST;
    }

    int folder_;
    std::string base_;
    UniqueFd fd_;
    std::string name_;
    bool named_ = false;
    int error_ = 0;
};

QString refusalReason(TargetKind kind) {
    if (kind == TargetKind::BlockDevice) {
        return QCoreApplication::translate("TextFile", "It is a disk, not a file");
    }
    if (kind == TargetKind::Socket) {
        return QCoreApplication::translate("TextFile", "It is a socket, not a file");
    }
    return systemReason(EISDIR);
}

// The new content goes to a temporary file that replaces the old one only once it is complete and on
// disk. Everything is done in the folder the check found, by its descriptor, and nothing at the name
// is followed: a link planted there since is replaced, not written through.
// A file of the user's (or root's) keeps its permissions; a new one holds secrets and is its owner's
// alone, and so is one that replaces anything else found at the name, which may be another's.
QString replaceWhole(const QString& fileName, const QByteArray& bytes, const CheckedName& seen, uid_t user) {
    const std::string name = QFile::encodeName(fileName).toStdString();
    const std::string leaf = leafOf(name);
    QString problem;
    const UniqueFd folder = openCheckedFolder(parentOf(name), seen.folder, problem);
    if (!folder.isOpen()) {
        return problem;
    }
    mode_t mode = kOwnerOnly;
    struct stat old {};
    if (::fstatat(folder.get(), leaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode) &&
        ownerRefusal(old.st_uid, user).isEmpty()) {
        if (::faccessat(folder.get(), leaf.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
            return QCoreApplication::translate("TextFile", "Existing file %1 is not writable").arg(fileName);
        }
        mode = old.st_mode & kPermissionBits;
    }
    TemporaryFile file(folder.get(), leaf);
    if (file.error() != 0) {
        return systemReason(file.error());
    }
    if (::fchmod(file.get(), mode) != 0) {
        return systemReason(errno);
    }
    if (const int error =
            writeAll(file.get(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        error != 0) {
        return systemReason(error);
    }
    if (const int error = syncError(file.get()); error != 0) {
        return systemReason(error);
    }
    if (const int error = file.replace(leaf); error != 0) {
        return error == kTakenOver ? QCoreApplication::translate("TextFile", kChanged) : systemReason(error);
    }
    // The rename is on the disk only with the folder; one opened only to pass through cannot be synced.
    if (const int error = syncError(folder.get()); error != 0 && error != EBADF) {
        return systemReason(error);
    }
    return {};
}

// Takes the disk room for the bytes past the old end without moving the end, so the file never
// shows bytes that were not written; 0 where the file system cannot take it ahead.
int reserve(int fd, off_t from, off_t length) {
    int result = 0;
    do {
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, from, length);
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL ? 0 : errno;
}

// Whether the process may write a file of `size` bytes: a size limit fails the save before it starts.
bool withinSizeLimit(off_t size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           static_cast<rlim_t>(size) <= limit.rlim_cur;
}

QString cannotKeep(const QString& why) {
    return QCoreApplication::translate(
               "TextFile", "Its folder takes no new file, and its old text could not be kept aside "
                           "while it is rewritten (%1); choose another folder")
        .arg(why);
}

// A writable file in a folder that takes no new file is rewritten, as editors do. That is not all or
// nothing, so a crash at any moment must leave the old text, the new, or the old in a copy the next
// start tells of (KeptCopy.h):
// - the old text is copied to the user's private folder, with a record of the file, both synced,
//   before the first byte of the file is overwritten; a file whose old text cannot be kept so is
//   not rewritten;
// - a size limit or a full disk stops the save before any byte of the file changes;
// - the file grows only as the new bytes reach it and is cut to length only once they are on the
//   disk, so it never shows bytes nobody wrote;
// - a write or sync that fails puts the old text back from the copy;
// - the copy goes once the new text is on the disk, or the old is back; otherwise it stays, and the
//   message says where.
QString rewriteInPlace(const QString& fileName, const QByteArray& bytes, const CheckedName& seen, uid_t user,
                       const SaveSetup& setup) {
    const auto step = [&setup](RewriteStep done) {
        if (setup.afterStep) {
            setup.afterStep(done);
        }
    };
    const QByteArray name = QFile::encodeName(fileName);
    const std::string leaf = leafOf(name.toStdString());
    QString problem;
    const UniqueFd place = openCheckedFolder(parentOf(name.toStdString()), seen.folder, problem);
    if (!place.isOpen()) {
        return problem;
    }
    // The name had no link in it; one that is there now, or another file, was put there since.
    UniqueFd file(::openat(place.get(), leaf.c_str(), O_RDWR | O_NOFOLLOW | kOpenFlags));
    if (!file.isOpen()) {
        return errno == EACCES  ? cannotKeep(QStringLiteral("the file cannot be read"))
               : errno == ELOOP ? QCoreApplication::translate("TextFile", kChanged)
                                : systemReason(errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return systemReason(errno);
    }
    if (!S_ISREG(info.st_mode) || !sameFile(info, seen.file)) {
        return QCoreApplication::translate("TextFile", kChanged);
    }
    if (const QString refusal = ownerRefusal(info.st_uid, user); !refusal.isEmpty()) {
        return refusal;
    }
    const off_t oldSize = info.st_size;
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const auto newSize = static_cast<off_t>(text.size());
    if (!withinSizeLimit(newSize)) {
        return systemReason(EFBIG);
    }
    if (!setup.keptCopyFolder) {
        return cannotKeep(QStringLiteral("the user has no private folder for it"));
    }
    KeptCopy copy(*setup.keptCopyFolder);
    const QString folder = QFile::decodeName(QByteArray::fromStdString(setup.keptCopyFolder->string()));
    if (!copy.folderProblem().empty()) {
        return cannotKeep(folder + ": " + QString::fromStdString(copy.folderProblem()));
    }
    if (const int error = copy.keep(file.get(), name.toStdString()); error != 0) {
        return cannotKeep(folder + ": " + systemReason(error));
    }
    if (newSize > oldSize) {
        if (const int error = reserve(file.get(), oldSize, newSize - oldSize); error != 0) {
            // The end never moved, so the file is as it was; the room taken before it ran out goes
            // back with the cut.
            [[maybe_unused]] const int cut = ::ftruncate(file.get(), oldSize);
            copy.remove();
            return systemReason(error);
        }
    }
    step(RewriteStep::CopyKept);
    int error = writeAll(file.get(), text);
    step(RewriteStep::NewTextWritten);
    if (error == 0) {
        error = syncError(file.get());
        step(RewriteStep::NewTextSynced);
    }
    if (error == 0 && newSize < oldSize) {
        error = ::ftruncate(file.get(), newSize) == 0 ? 0 : errno;
        step(RewriteStep::OldTailCut);
        if (error == 0) {
            error = syncError(file.get());
        }
    }
    if (error != 0) {
        if (copy.putBack(file.get()) != 0) {
            const std::string kept = copy.copyPath().string();
            return systemReason(error) + "; its old text is kept in " +
                   QFile::decodeName(QByteArray::fromStdString(kept));
        }
        copy.remove();
        return systemReason(error);
    }
    copy.remove();
    step(RewriteStep::CopyRemoved);
    if (const int closeFailure = file.close(); closeFailure != 0) {
        return systemReason(closeFailure);
    }
    return {};
}

// A pipe or device cannot be replaced by a file; it is written as it is. The open does not wait, so a
// pipe that nobody reads fails the save at once instead of holding the window. Once a reader is
// there the writes wait for it, as any writer's do: a reader that stops reading while more than a
// pipe holds is still to come holds the save too.
QString writeThrough(const QString& fileName, TargetKind kind, const QByteArray& bytes, uid_t user) {
    UniqueFd file(::open(QFile::encodeName(fileName).constData(), O_WRONLY | kOpenFlags));
    if (!file.isOpen()) {
        return errno == ENXIO && kind == TargetKind::Fifo ? QCoreApplication::translate("TextFile", kNoReader)
                                                          : systemReason(errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return systemReason(errno);
    }
    // A file that took the pipe's place would be overwritten without being cut to length.
    if (S_ISREG(info.st_mode)) {
        return QCoreApplication::translate("TextFile", kChanged);
    }
    // Another user's pipe or terminal would hand the results to them.
    if (const QString refusal = ownerRefusal(info.st_uid, user); !refusal.isEmpty()) {
        return refusal;
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return systemReason(errno);
    }
    const PipeSignalHeld pipeSignalHeld;
    if (const int error =
            writeAll(file.get(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        error != 0) {
        return systemReason(error);
    }
    if (const int error = syncError(file.get()); error != 0) {
        return systemReason(error);
    }
    if (const int error = file.close(); error != 0) {
        return systemReason(error);
    }
    return {};
}
} // namespace

SaveMethod chooseSaveMethod(const SaveTarget& target) {
    switch (target.kind) {
    case TargetKind::Missing:
        return SaveMethod::ReplaceWhole;
    case TargetKind::RegularFile:
        // Where no temporary file can be made beside a file that may be written, it is rewritten.
        // A file that may not be written either is left to ReplaceWhole, which says why it cannot.
        return !target.folderTakesNewFiles && target.fileWritable ? SaveMethod::RewriteInPlace
                                                                  : SaveMethod::ReplaceWhole;
    case TargetKind::Fifo:
    case TargetKind::CharacterDevice:
        return SaveMethod::WriteThrough;
    case TargetKind::Folder:
    case TargetKind::BlockDevice:
    case TargetKind::Socket:
        return SaveMethod::Refuse;
    }
    return SaveMethod::Refuse;
}

QString linkRefusal(const LinkFacts& link, uid_t user) {
    const bool othersWrite = (link.folderMode & (S_IWGRP | S_IWOTH)) != 0;
    if (!othersWrite || link.owner == user || link.owner == kRoot || link.owner == link.folderOwner) {
        return {};
    }
    return QCoreApplication::translate("TextFile",
                                       "It is a link another user made in a folder others may write to");
}

QString ownerRefusal(uid_t owner, uid_t user) {
    return owner == user || owner == kRoot
               ? QString()
               : QCoreApplication::translate("TextFile", "It is another user's file");
}

QString writeTextFile(const QString& requestedName, const QByteArray& bytes, const SaveSetup& setup) {
    const uid_t user = ::geteuid();
    const ResolvedName resolved = resolveForSaving(requestedName, user);
    if (!resolved.refusal.isEmpty()) {
        return resolved.refusal;
    }
    const QString& fileName = resolved.path;
    const CheckedName seen = lookAt(fileName);
    const SaveTarget& target = seen.target;
    const SaveMethod method = chooseSaveMethod(target);
    if (setup.afterCheck) {
        setup.afterCheck();
    }
    switch (method) {
    case SaveMethod::ReplaceWhole:
        return replaceWhole(fileName, bytes, seen, user);
    case SaveMethod::RewriteInPlace:
        return rewriteInPlace(fileName, bytes, seen, user, setup);
    case SaveMethod::WriteThrough:
        return writeThrough(fileName, target.kind, bytes, user);
    case SaveMethod::Refuse:
        break;
    }
    return refusalReason(target.kind);
}
