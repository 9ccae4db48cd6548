#pragma once
// The result boxes' editing keys: Ctrl+X, Ctrl+C, Ctrl+V and Delete go through basEdit, and the box
// does not handle the same key again.
#include <QObject>

class QPlainTextEdit;

class ResultBoxKeys final : public QObject {
public:
    explicit ResultBoxKeys(QObject* parent);
    void watch(QPlainTextEdit& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
