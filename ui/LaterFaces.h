#pragma once
// Faces of controls that the window's first frame does not draw. Each face costs start-up its
// matching, its file and its glyphs, so these are given to their controls in the first event-loop
// pass after the window's first paint, once the frame is finished, and loaded there; `apply` gives
// them at once when a control is to be shown sooner.
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class LaterFaces final : public QObject {
public:
    explicit LaterFaces(QWidget& window);

    void add(QWidget& control, const QFont& font);
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        QFont font;
    };
    QList<Entry> entries_;
    bool scheduled_ = false;
};
