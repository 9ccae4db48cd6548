#pragma once
// The texts built from the program's version information: window caption, attribution line and
// About box. The values themselves are build settings.
#include "engine/MessageSink.h"

#include <QString>

// "Zelvane v1.3": the window caption and the About box's title.
QString Program_Title();
// "Freeware by " the author, a line feed, the contact address.
QString Attribution_Line();
// The About box for an executable of this name (no folder, no extension).
Message About_Message(const QString& executableName);
// The running executable's name as the About box shows it: no folder, no extension.
QString Executable_Name();
