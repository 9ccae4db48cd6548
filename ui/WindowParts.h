#pragma once
// The parts the window is built of, each placed in twips and named as in the window's layout: the
// fixed backgrounds, frames, labels, lists, result boxes, the corner pictures and the panels' titles.
#include <QColor>
#include <QRect>
#include <QString>
#include <Qt>

class QComboBox;
class QFont;
class QFrame;
class QLabel;
class QPixmap;
class QPlainTextEdit;
class QWidget;

// A background the window fixes, with the text colours that stay readable on it (at least 4.5:1)
// whatever palette the desktop uses; disabled text is dimmer but still readable.
struct Surface {
    QColor background;
    QColor text;
    QColor disabledText;
};
inline const Surface kWindowGrey{QColor(0xE0, 0xE0, 0xE0), QColor(0x00, 0x00, 0x00),
                                 QColor(0x5A, 0x5A, 0x5A)};
inline const Surface kTeal{QColor(0x00, 0xC0, 0xC0), QColor(0x00, 0x00, 0x00), QColor(0x3A, 0x3A, 0x3A)};
// Nothing is written on the red itself; black is the only text colour readable on it.
inline const Surface kRed{QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0x00)};
inline const Surface kLightYellow{QColor(0xFF, 0xFF, 0x80), QColor(0x00, 0x00, 0x00),
                                  QColor(0x5A, 0x5A, 0x5A)};

// The object name of item `index` of a control array: name(index).
QString indexed(const char* name, int index);

// The labels on the widget inherit its text colours; controls with their own backgrounds (lists,
// boxes, buttons) use other roles and keep the desktop's.
void fill(QWidget* widget, const Surface& surface);

// The window's text face, and the lists' (and the quantity box's).
QFont textFont();
QFont listFont();

QFrame* makeFrame(QWidget* parent, const QString& name, QRect place, const Surface& colour);
// A grey frame for lists, with the lists' face: a list made in it takes the face as it is made. A
// face given to a list afterwards has Qt build the list's popup at once, widgets and all (about
// 0.7 M instructions a list at start), where it would otherwise wait for the list's first opening.
QFrame* makeListFrame(QWidget* parent, const QString& name, QRect place);
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QRect place,
                  Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop);
// A list beside the label above it, which names it for screen readers; the label keeps the text
// face.
QComboBox* makeList(QLabel* label, const QString& name, QRect place);
// A result box, without its face (`resultFont`): it starts empty, so the first frame draws no text
// in it.
QPlainTextEdit* makeResultBox(QWidget* parent, const QString& name, QRect place,
                              const QString& accessibleName, const QString& copyOneCaption);
QFont resultFont();
// Picture1(index), at x, y: the padlock on the system window colour, which screen readers skip.
void makeCornerPicture(QWidget* parent, int index, int x, int y, const QPixmap& padlock);
// The panel's title, which names the panel too.
QLabel* makePanelTitle(QFrame* parent, int index, const QString& text);
