#pragma once
// The generators lay text out with CR LF; Qt's text boxes hold LF. A run's results go into a result
// box through toBoxText, and what the box holds comes back for saving and printing through
// fromBoxText, which also makes any bare LF typed or pasted into the box a CR LF. Message texts are
// converted by the dialog layer on their own.
#include <QString>

#include <string>

QString toBoxText(const std::string& text);
std::string fromBoxText(const QString& text);
