#pragma once
// A message's title and text as the window shows them: translated for the user's language.
#include "engine/MessageSink.h"

#include <QString>

QString shownTitle(const Message& message);
// The text with Windows line ends made Qt's.
QString shownText(const Message& message);
// `text` with each %1 to %99 replaced by its argument, in one pass, so an argument that holds "%2"
// stays as it is. A number without an argument is left as written.
QString withArguments(const QString& text, const std::vector<std::string>& arguments);
