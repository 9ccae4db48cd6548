#include "ui/WindowParts.h"

#include "ui/Accessibility.h"
#include "ui/Fonts.h"
#include "ui/ResultBox.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

void fill(QWidget* widget, const Surface& surface) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, surface.background);
    palette.setColor(QPalette::Active, QPalette::WindowText, surface.text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, surface.text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, surface.disabledText);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFont textFont() {
    return windowFont(Face::MsSansSerif, 8.25, false);
}

QFont listFont() {
    return windowFont(Face::MsSansSerif, 8.25, true);
}

QFrame* makeListFrame(QWidget* parent, const QString& name, QRect place) {
    QFrame* frame = makeFrame(parent, name, place, kWindowGrey);
    frame->setFont(listFont());
    return frame;
}

QFrame* makeFrame(QWidget* parent, const QString& name, QRect place, const Surface& colour) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(place);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    fill(frame, colour);
    return frame;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QRect place,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    // A caption padded for the layout is spoken without the padding.
    if (spokenText(text) != text) {
        label->setAccessibleName(spokenText(text));
    }
    return label;
}

QComboBox* makeList(QLabel* label, const QString& name, QRect place) {
    auto* list = new QComboBox(label->parentWidget());
    nameList(*list, spokenText(label->text()));
    list->setObjectName(name);
    list->setGeometry(place);
    list->setEditable(false);
    label->setFont(textFont());
    label->setBuddy(list);
    return list;
}

QPlainTextEdit* makeResultBox(QWidget* parent, const QString& name, QRect place,
                              const QString& accessibleName, const QString& copyOneCaption) {
    auto* box = new ResultBox(parent, copyOneCaption);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setAccessibleName(accessibleName);
    box->setTabChangesFocus(true);
    return box;
}

QFont resultFont() {
    return windowFont(Face::Fixedsys, 9, false);
}

void makeCornerPicture(QWidget* parent, int index, int x, int y, const QPixmap& padlock) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(indexed("Picture1", index));
    picture->setGeometry(twipsRect(x, y, 510, 510));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setLineWidth(1);
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    picture->setPalette(palette);
    picture->setAutoFillBackground(true);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(padlock);
    markDecorative(*picture);
}

QLabel* makePanelTitle(QFrame* parent, int index, const QString& text) {
    QLabel* title = makeLabel(parent, indexed("Label2", index), text, twipsRect(300, 300, 6090, 915));
    namePanel(*parent, spokenText(text));
    title->setFont(windowFont(Face::TimesNewRoman, 36, true, true));
    return title;
}
