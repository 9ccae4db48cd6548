#include "ui/Fonts.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QTimer>

namespace {
struct FaceChoice {
    // The first installed one wins. The metric-compatible faces that come with the program's packages
    // go first: asking for a face that is not installed sends the font matcher through its
    // substitution rules, which costs start-up about 2 ms.
    QStringList families;
    QFont::StyleHint hint;
};

FaceChoice choiceFor(Face face) {
    switch (face) {
    case Face::TimesNewRoman:
        return {{"Liberation Serif", "Times New Roman"}, QFont::Serif};
    case Face::MsSansSerif:
        return {{"Liberation Sans", "MS Sans Serif"}, QFont::SansSerif};
    case Face::Fixedsys:
        return {{"Liberation Mono", "Fixedsys"}, QFont::TypeWriter};
    case Face::CourierNew:
        return {{"Liberation Mono", "Courier New"}, QFont::TypeWriter};
    }
    return {{}, QFont::AnyStyle};
}
} // namespace

QFont windowFont(Face face, qreal pointSize, bool bold, bool italic) {
    const FaceChoice choice = choiceFor(face);
    QFont font;
    // Matching walks the list and then the style hint when the font is first used, which spares
    // start-up a scan of every installed family.
    font.setStyleHint(choice.hint);
    font.setFamilies(choice.families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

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
