#pragma once
// What a copy of a secret holds and how it reaches the clipboard. Every copy is the plain text alone,
// marked as a secret: clipboard managers that read the hint keep it out of their history. No
// rich-text copies, which would carry the password under other names.
#include <QString>

class QMimeData;

// `text` as a secret copy.
QMimeData* secretText(const QString& text);
// A copy of a result box's text: a secret copy that also says it is a result (ClipboardClearer
// empties only those).
QMimeData* resultCopy(const QString& text);
// Whether `data` is a copy a result box made, still marked as a secret.
bool isResultCopy(const QMimeData* data);
// Replaces what the clipboard holds with `data`, which it takes over.
void putOnClipboard(QMimeData* data);
