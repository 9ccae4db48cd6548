#pragma once
// The window's type faces, with metric-compatible stand-ins where the originals are not installed.
#include <QFont>

enum class Face { TimesNewRoman, MsSansSerif, Fixedsys, CourierNew };

QFont windowFont(Face face, qreal pointSize, bool bold, bool italic = false);
