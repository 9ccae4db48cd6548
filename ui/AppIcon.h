#pragma once
// The program's icon, the padlock: the window icon and the panels' corner pictures, in the sizes the
// build renders from the one artwork that is also installed for the desktop.
#include <QIcon>
#include <QPixmap>

QIcon appIcon();
// The 32 x 32 corner picture for a screen of this pixel ratio; drawn from the larger sizes, so it
// stays sharp at 2x.
QPixmap appIconPixmap(qreal devicePixelRatio = 1.0);
