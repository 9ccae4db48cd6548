#include "output/FileCommands.h"

#include "engine/TextUtil.h"
#include "output/TextFile.h"
#include "ui/LineBreaks.h"

#include <QPlainTextEdit>

const char* const kTextFileFilters = "Text Files (*.txt);;All Files (*.*)";

namespace {
QPlainTextEdit* Source_Box(frmMain& window, const basPassphrase& engine) {
    return engine.blnPasswordMode ? window.txtPasswords : window.txtPassphrase;
}

bool Blank(const std::string& text) {
    return Trim(text).empty();
}
} // namespace

void mnuFileSaveAs_Click(frmMain& window, const basPassphrase& engine, DialogLayer& dialogs) {
    const std::string text = FromBoxText(Source_Box(window, engine)->toPlainText());
    if (Blank(text)) {
        return;
    }
    window.strSaveText = text;
    if (Blank(window.strSaveText)) {
        return;
    }
    const QString fileName = dialogs.Save_File_Name(QString::fromLatin1(kTextFileFilters));
    window.strFileName = fileName.toStdString();
    if (Blank(window.strFileName)) {
        return;
    }
    // The texts are ASCII; the file holds one byte a character.
    const QByteArray bytes = QString::fromStdString(window.strSaveText + std::string(kCrLf)).toLatin1();
    const QString reason = Write_Text_File(fileName, bytes);
    if (!reason.isEmpty()) {
        dialogs.Show(Message{"Saving File", "Error:  " + reason.toStdString() + "\r\n" + window.strFileName,
                             MessageIcon::Critical});
    }
}

void mnuFileOpen_Click(frmMain& window, DialogLayer& dialogs, EditorLauncher& editor) {
    const QString fileName = dialogs.Open_File_Name(QString::fromLatin1(kTextFileFilters));
    window.strFileName = fileName.toStdString();
    if (Blank(window.strFileName)) {
        return;
    }
    editor.Open(fileName);
}
