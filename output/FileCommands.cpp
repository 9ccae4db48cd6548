#include "output/FileCommands.h"

#include "engine/TextUtil.h"
#include "output/TextFile.h"

const char* const kTextFileFilters = "Text Files (*.txt);;All Files (*)";

namespace {
bool isBlank(const std::string& text) {
    return trim(text).empty();
}
} // namespace

void mnuFileSaveAs_Click(frmMain& window, DialogLayer& dialogs) {
    const std::string text = window.resultText();
    if (isBlank(text)) {
        return;
    }
    window.strSaveText = text;
    if (isBlank(window.strSaveText)) {
        return;
    }
    const QString fileName = dialogs.saveFileName(QString::fromLatin1(kTextFileFilters));
    window.strFileName = fileName.toStdString();
    if (isBlank(window.strFileName)) {
        return;
    }
    // The texts are ASCII; the file holds one byte a character.
    const QByteArray bytes = QString::fromStdString(window.strSaveText + std::string(kCrLf)).toLatin1();
    const QString reason = writeTextFile(fileName, bytes);
    if (!reason.isEmpty()) {
        dialogs.show(Message{"Saving File", "Error:  " + reason.toStdString() + "\r\n" + window.strFileName,
                             MessageIcon::Critical});
    }
}

void mnuFileOpen_Click(frmMain& window, DialogLayer& dialogs, EditorLauncher& editor) {
    const QString fileName = dialogs.openFileName(QString::fromLatin1(kTextFileFilters));
    window.strFileName = fileName.toStdString();
    if (isBlank(window.strFileName)) {
        return;
    }
    editor.open(fileName);
}
