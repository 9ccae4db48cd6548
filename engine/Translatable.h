#pragma once
// Marks an engine text that the window shows translated. The engine stays Qt-free, so this is a no-op
// of its own; lupdate is told to read it as QT_TRANSLATE_NOOP (translations/CMakeLists.txt).
#define ZELVANE_TR_NOOP(context, text) text
