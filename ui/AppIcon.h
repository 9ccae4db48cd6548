#pragma once
// The program's 32 x 32 icon: the window icon and the panels' corner pictures.
#include <QIcon>
#include <QPixmap>

QPixmap appIconPixmap();
QIcon appIcon();
