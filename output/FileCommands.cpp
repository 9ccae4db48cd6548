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

void mnuFileSaveAs_Click(std::string text, DialogLayer& dialogs,
                         const std::optional<std::filesystem::path>& keptCopyFolder) {
    const WipeOnExit<std::string> wipeText(text);
    if (isBlank(text)) {
        return;
    }
    const QString fileName = dialogs.saveFileName(QString::fromLatin1(kTextFileFilters));
    const std::string name = fileName.toStdString();
    if (isBlank(name)) {
        return;
    }
    // UTF-8, as the box text came: generated text is ASCII and keeps its bytes, and whatever the
    // user typed into the box is saved as typed. Reserved first, so the bytes never move.
    std::string content;
    const WipeOnExit<std::string> wipeContent(content);
    content.reserve(text.size() + kCrLf.size());
    content.append(text).append(kCrLf);
    const QString reason = writeTextFile(
        fileName, QByteArray::fromRawData(content.data(), static_cast<qsizetype>(content.size())),
        SaveSetup{keptCopyFolder, {}});
    if (!reason.isEmpty()) {
        dialogs.show(
            Message{"Saving File", "Error:  " + reason.toStdString() + "\r\n" + name, MessageIcon::Critical});
    }
}

void mnuFileOpen_Click(DialogLayer& dialogs, EditorLauncher& editor) {
    const QString fileName = dialogs.openFileName(QString::fromLatin1(kTextFileFilters));
    if (isBlank(fileName.toStdString())) {
        return;
    }
    // Told whenever it happens: the opener may end long after this command has returned.
    editor.open(fileName, [&dialogs, name = fileName.toStdString()](const QString& reason) {
        dialogs.show(Message{"Opening File", "Error:  " + reason.toStdString() + "\r\n" + name,
                             MessageIcon::Critical});
    });
}
