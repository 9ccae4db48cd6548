#pragma once
// The generators lay text out with CR LF; Qt's text boxes hold LF. Every crossing goes through here.
#include <QString>

#include <string>

QString ToBoxText(const std::string& text);
std::string FromBoxText(const QString& text);
