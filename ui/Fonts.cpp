#include "ui/Fonts.h"

#include <QStringList>

namespace {
struct FaceChoice {
    QStringList families; // first installed one wins
    QFont::StyleHint hint;
};

FaceChoice choiceFor(Face face) {
    switch (face) {
    case Face::TimesNewRoman:
        return {{"Times New Roman", "Liberation Serif"}, QFont::Serif};
    case Face::MsSansSerif:
        return {{"MS Sans Serif", "Liberation Sans"}, QFont::SansSerif};
    case Face::Fixedsys:
        return {{"Fixedsys", "Liberation Mono"}, QFont::TypeWriter};
    case Face::CourierNew:
        return {{"Courier New", "Liberation Mono"}, QFont::TypeWriter};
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
