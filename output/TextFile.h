#pragma once
// Writes a saved file: whole or not at all where its folder allows, private to its owner when it is
// new, never into another user's file or through a link another user could have planted, and never
// by waiting for a pipe that nobody reads.
#include <QByteArray>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

#include <sys/types.h>

// What a name stands for just before the save; Missing also when the system will not say.
enum class TargetKind { Missing, RegularFile, Folder, Fifo, CharacterDevice, BlockDevice, Socket };

struct SaveTarget {
    TargetKind kind = TargetKind::Missing;
    bool folderTakesNewFiles = false; // a file may be made beside the target (of a link: its file)
    bool fileWritable = false;
};

enum class SaveMethod {
    // A complete temporary file beside the target takes its place: all or nothing.
    ReplaceWhole,
    // The file's own bytes are overwritten, where the folder takes no temporary file.
    RewriteInPlace,
    // A pipe or device takes the bytes as they come, and stays what it is.
    WriteThrough,
    // Not something a text file can be saved onto.
    Refuse,
};

SaveMethod chooseSaveMethod(const SaveTarget& target);

// What lstat says of a symbolic link on the way to the file saved to, and of the folder it lies in.
struct LinkFacts {
    uid_t owner = 0;
    uid_t folderOwner = 0;
    mode_t folderMode = 0;
};

// Why the save of `user` may not follow the link, "" when it may. In a folder that others may write
// to, a link is followed only when it is the user's, root's or the folder owner's, as the system's
// protected_symlinks has it: anyone else's could lead the results into a place of theirs.
QString linkRefusal(const LinkFacts& link, uid_t user);

// Why the save of `user` may not write into a file of `owner` (another user's), "" when it may.
QString ownerRefusal(uid_t owner, uid_t user);

// The steps of a rewrite in place, each done when it is named.
enum class RewriteStep {
    CopyKept,       // the old text and its record are on the disk; the file is as it was
    NewTextWritten, // the new bytes are over the old
    NewTextSynced,
    OldTailCut, // a shorter text's file is cut to its length
    CopyRemoved,
};

struct SaveSetup {
    // The user's private folder for the old text of a file rewritten in place (KeptCopy.h); without
    // one no file is rewritten in place.
    std::optional<std::filesystem::path> keptCopyFolder;
    // Told of each step of a rewrite in place, for tests that stop a save between two.
    std::function<void(RewriteStep)> afterStep;
    // Called once the name is checked and before anything is opened, for tests that change what is
    // there in between, as another user could.
    std::function<void()> afterCheck = {};
};

// Empty on success; otherwise the reason the file could not be written.
QString writeTextFile(const QString& fileName, const QByteArray& bytes, const SaveSetup& setup = {});
