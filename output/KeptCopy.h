#pragma once
// Where a save keeps the old text of a file it rewrites in place until the new text is on the disk,
// and what a later start finds there when a save never finished.
#include "engine/UniqueFd.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// $XDG_STATE_HOME/zelvane, else ~/.local/state/zelvane: the user's own, kept across log-outs and
// restarts (the runtime folder is emptied at log-out) and left alone by cache cleaners, as a copy
// that a crash of the machine left behind must be. None without a home folder.
std::optional<std::filesystem::path> defaultKeptCopyFolder();

// A copy that a save which never finished left behind: the text `file` held before, in `copy`.
struct LeftoverCopy {
    std::filesystem::path copy;
    std::filesystem::path file;
};

// The copies left in `folder`, in name order. A copy whose rewrite had not yet begun or had ended
// (one without its complete record, a record without its copy) is removed; one whose record cannot be
// read now is left as it is, untold. None when the folder is missing, not the user's alone, or a save
// is keeping a copy there right now.
std::vector<LeftoverCopy> leftoverCopies(const std::filesystem::path& folder);

// What the window says of a leftover copy when it starts.
// The template of that text, for the window to translate: %1 the file, %2 the copy.
extern const char* const kLeftoverCopyTemplate;
std::string leftoverCopyText(const LeftoverCopy& leftover);

// The old text of one file, kept in the private folder while the file is rewritten: the copy (mode
// 0600) and a record of the file it belongs to, both on the disk before the first byte of the file
// changes. A copy that never got its record goes with the object; a recorded one stays until
// remove(), so a rewrite that cannot be undone leaves it for the user.
class KeptCopy {
public:
    // Opens `folder`, made with mode 0700 where it is missing, and holds off the scan of a start.
    explicit KeptCopy(const std::filesystem::path& folder);
    ~KeptCopy();
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    // Empty when the folder may hold the copy; otherwise why not.
    const std::string& folderProblem() const { return folderProblem_; }
    // Copies every byte of `source` and records `file` as the one it belongs to, all synced; 0 or the
    // error.
    int keep(int source, const std::string& file);
    // Writes the old text back over `target`, cut to its length and synced; 0 or the error.
    int putBack(int target) const;
    // The record, then the copy: the rewrite is over.
    void remove();
    std::filesystem::path copyPath() const { return folder_ / name_; }

private:
    void removeFiles();

    std::filesystem::path folder_;
    std::string folderProblem_;
    UniqueFd folderFd_;
    UniqueFd lock_;
    UniqueFd copyFd_;
    std::string name_;
    bool recorded_ = false;
};
