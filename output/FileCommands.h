#pragma once
// File > Save As and File > Open.
#include "output/EditorLauncher.h"
#include "ui/DialogLayer.h"
#include "ui/frmMain.h"

// Text files, then all files; "*" matches every name, with or without an extension.
extern const char* const kTextFileFilters;

// Writes the visible result box, CR LF line breaks, then CR LF, to a file the user names.
void mnuFileSaveAs_Click(frmMain& window, DialogLayer& dialogs);
// Opens a file the user picks in the desktop's text editor, without waiting for it.
void mnuFileOpen_Click(frmMain& window, DialogLayer& dialogs, EditorLauncher& editor);
