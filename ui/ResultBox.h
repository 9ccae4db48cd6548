#pragma once
// A result box. Every copy Qt makes of its selection (the context menu's Copy and Cut, the standard
// copy and cut keys, a drag, X11's PRIMARY selection) comes from createMimeDataFromSelection, and so
// do Edit_Copy and Edit_Cut: one place decides what a copy of a password holds.
#include <QPlainTextEdit>

class QMimeData;

// `text` as plain text alone, marked as a secret: clipboard managers that read the hint keep it out
// of their history. No rich-text copies, which would carry the password under other names.
QMimeData* secretText(const QString& text);

class ResultBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ResultBox(QWidget* parent);

    // Public, so the window's own editing commands copy what Qt's paths copy.
    QMimeData* createMimeDataFromSelection() const override;
};
