#pragma once
// The texts built from the program's version information: window caption, attribution line and
// About box. The values themselves are build settings.
#include "engine/MessageSink.h"

#include <QString>

// The desktop's id of the program (reverse-DNS): the desktop entry's and the icon's name.
QString applicationId();
// "Zelvane v1.3": the window caption and the About box's title.
QString programTitle();
// "Freeware by " the author, a line feed, the contact address.
QString attributionLine();
// The About box for an executable of this name (no folder, no extension).
Message aboutMessage(const QString& executableName);
// The running executable's name as the About box shows it: no folder, no extension.
QString executableName();
