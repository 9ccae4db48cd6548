#pragma once
// Writes a saved file: whole or not at all where its folder allows, private to its owner when it is
// new, and never by waiting for a pipe that nobody reads.
#include <QByteArray>
#include <QString>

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

// Empty on success; otherwise the reason the file could not be written.
QString writeTextFile(const QString& fileName, const QByteArray& bytes);
