#pragma once
// Writes a saved file: whole or not at all, and private to its owner when it is new.
#include <QByteArray>
#include <QString>

// Empty on success; otherwise the reason the file could not be written.
QString writeTextFile(const QString& fileName, const QByteArray& bytes);
