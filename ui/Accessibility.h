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
