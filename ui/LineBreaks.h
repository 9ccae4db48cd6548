#pragma once
// The generators lay text out with CR LF; Qt's text boxes hold LF. Every crossing goes through here.
#include <QString>

#include <string>

QString toBoxText(const std::string& text);
std::string fromBoxText(const QString& text);
