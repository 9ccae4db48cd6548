#include "ui/LaterFaces.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <utility>

LaterFaces::LaterFaces(QWidget& window) : QObject(&window) {
    window.installEventFilter(this);
}

void LaterFaces::add(QWidget& control, const QFont& font) {
    entries_.append({&control, font});
}

bool LaterFaces::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !scheduled_) {
        scheduled_ = true;
        watched->removeEventFilter(this);
        // Runs after the frame this paint opens has been drawn and flushed.
        QTimer::singleShot(0, this, [this] { apply(); });
    }
    return false;
}

void LaterFaces::apply() {
    for (const Entry& entry : std::as_const(entries_)) {
        if (!entry.control) {
            continue;
        }
        entry.control->setFont(entry.font);
        // Draws the control's text once, off screen, so that the face is matched and its glyphs are
        // in the cache before the control is first shown.
        if (const auto* label = qobject_cast<const QLabel*>(entry.control.data())) {
            QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&scratch);
            painter.setFont(entry.font);
            painter.drawText(0, 0, label->text());
        }
    }
    entries_.clear();
}
