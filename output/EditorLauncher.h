#pragma once
// Starts the desktop's text editor on a file and returns at once.
#include <QObject>
#include <QString>

#include <functional>

class EditorLauncher {
public:
    virtual ~EditorLauncher() = default;
    // Why no program opened the file; called at once when the opener cannot be started, or later,
    // from the event loop, when it ends in failure.
    using Failure = std::function<void(const QString& reason)>;
    virtual void open(const QString& fileName, Failure failed) = 0;
};

// The desktop's own way to open a file with its default application (xdg-open here). The name is
// one argument of the program, never part of a shell command line. The opener is watched without
// waiting for it: it may stay as long as the editor it runs. Openers still running when the launcher
// goes are left to run, unwatched.
class DesktopEditorLauncher final : public EditorLauncher {
public:
    void open(const QString& fileName, Failure failed) override;

private:
    QObject watches_;
};
