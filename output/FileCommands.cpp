#include "output/FileCommands.h"

#include "engine/TextUtil.h"
#include "engine/Wipe.h"
#include "output/TextFile.h"

const char* const kTextFileFilters = "Text Files (*.txt);;All Files (*)";

namespace {
bool isBlank(const std::string& text) {
    return trim(text).empty();
}
} // namespace

void mnuFileSaveAs_Click(frmMain& window, DialogLayer& dialogs) {
    // The copies made here are wiped whichever way the command ends.
    std::string text = window.resultText();
    const WipeOnExit<std::string> wipeText(text);
    if (isBlank(text)) {
        return;
    }
    window.strSaveText = text;
    const WipeOnExit<std::string> wipeSaveText(window.strSaveText);
    if (isBlank(window.strSaveText)) {
        return;
    }
    const QString fileName = dialogs.saveFileName(QString::fromLatin1(kTextFileFilters));
    window.strFileName = fileName.toStdString();
    if (isBlank(window.strFileName)) {
        return;
    }
    // UTF-8, as the box text came: generated text is ASCII and keeps its bytes, and whatever the
    // user typed into the box is saved as typed.
    std::string content = window.strSaveText + std::string(kCrLf);
    const WipeOnExit<std::string> wipeContent(content);
    const QString reason = writeTextFile(
        fileName, QByteArray::fromRawData(content.data(), static_cast<qsizetype>(content.size())));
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
