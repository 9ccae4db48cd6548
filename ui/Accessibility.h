#pragma once
// The window as screen readers meet it: its panels named after their titles, each list named by the
// label above it (on Linux Qt names a list by its chosen entry and leaves the label to the label
// relation, which a flat review does not read), list entries spoken without the spaces they are
// shown with, and the pictures that only decorate left out.
#include <QString>
#include <QVariant>

class QComboBox;
class QFrame;
class QWidget;

// A caption as it is spoken: without access-key marks (&) and surrounding spaces.
QString spokenText(const QString& caption);

// Takes the picture out of the accessible tree: its parent leaves it out of its children, and the
// picture itself reports itself invisible to anything that reaches it directly.
void markDecorative(QWidget& picture);
// Presents the frame as a group named `name`.
void namePanel(QFrame& panel, const QString& name);
// Names `list` `name`, with the chosen entry as its value. Call it before anything else is done with
// the list: the first accessibility event for a widget fixes its interface.
void nameList(QComboBox& list, const QString& name);
// Adds an entry shown as `text`, spoken without its padding and carrying `value`.
void addEntry(QComboBox& list, const QString& text, const QVariant& value);

class QAction;

// Presents the checkable `entry` of an exclusive group as a choice: Qt gives menu entries no radio
// role, so screen readers meet it as a radio button that is checked or not. Its menu holds only
// choices, and neither is asked for its interface before.
void markChoice(QAction& entry);
// What a screen reader says of a new result of `made` passwords (or a passphrase, when `phrase`),
// with the strength line `strength` as shown and the Tab presses from the focus to the result box
// (0 when the focus is already there or nowhere in the window).
QString resultAnnouncement(bool phrase, int made, const QString& strength, int tabPresses);
// The Tab presses that take the focus from the focused control of `window` to `target`; 0 when the
// focus is on it, or outside the window's Tab order.
int tabPressesTo(const QWidget& window, const QWidget& target);
// Speaks `text` to screen readers without moving the focus or showing anything: a notification of
// `window` that only the accessible tree holds, shown to screen readers anew at each call.
void announce(QWidget& window, const QString& text);
