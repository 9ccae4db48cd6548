#pragma once
// Starts the desktop's text editor on a file and returns at once.
#include <QString>

class EditorLauncher {
public:
    virtual ~EditorLauncher() = default;
    // False when the editor could not be started.
    virtual bool open(const QString& fileName) = 0;
};

// The desktop's own way to open a file with its default application (xdg-open here). The name is
// one argument of the program, never part of a shell command line.
class DesktopEditorLauncher final : public EditorLauncher {
public:
    bool open(const QString& fileName) override;
};
