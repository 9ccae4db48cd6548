#pragma once
// File > Save As and File > Open.
#include "output/EditorLauncher.h"
#include "ui/DialogLayer.h"

#include <filesystem>
#include <optional>
#include <string>

// Text files, then all files; "*" matches every name, with or without an extension.
extern const char* const kTextFileFilters;

// Writes `text`, the visible result box with CR LF line breaks, then CR LF, to a file the user names.
// The command takes the text over and wipes it, and the bytes it writes, whichever way it ends.
// `keptCopyFolder` is the user's private folder for the old text of a file rewritten in place.
void mnuFileSaveAs_Click(std::string text, DialogLayer& dialogs,
                         const std::optional<std::filesystem::path>& keptCopyFolder);
// Opens a file the user picks in the desktop's text editor, without waiting for it. When nothing
// opens it, an "Opening File" box names the file; `dialogs` must outlive `editor`.
void mnuFileOpen_Click(DialogLayer& dialogs, EditorLauncher& editor);
