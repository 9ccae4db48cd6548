#include "output/FileCommands.h"

#include "engine/TextUtil.h"
#include "engine/Wipe.h"
#include "output/TextFile.h"

#include <QCoreApplication>

const char* const kTextFileFilters = QT_TRANSLATE_NOOP("FileCommands", "Text Files (*.txt);;All Files (*)");

namespace {
// The failure told as "Error:  reason" over the file's name.
constexpr const char* kFileError = QT_TRANSLATE_NOOP("Engine", "Error:  %1\r\n%2");

QString shownFilters() {
    return QCoreApplication::translate("FileCommands", kTextFileFilters);
}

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
    const QString fileName = dialogs.saveFileName(shownFilters());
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
        dialogs.show(Message{QT_TRANSLATE_NOOP("Engine", "Saving File"),
                             "Error:  " + reason.toStdString() + "\r\n" + name,
                             MessageIcon::Critical,
                             kFileError,
                             {reason.toStdString(), name}});
    }
}

void mnuFileOpen_Click(DialogLayer& dialogs, EditorLauncher& editor) {
    const QString fileName = dialogs.openFileName(shownFilters());
    if (isBlank(fileName.toStdString())) {
        return;
    }
    // Told whenever it happens: the opener may end long after this command has returned.
    editor.open(fileName, [&dialogs, name = fileName.toStdString()](const QString& reason) {
        dialogs.show(Message{QT_TRANSLATE_NOOP("Engine", "Opening File"),
                             "Error:  " + reason.toStdString() + "\r\n" + name,
                             MessageIcon::Critical,
                             kFileError,
                             {reason.toStdString(), name}});
    });
}
