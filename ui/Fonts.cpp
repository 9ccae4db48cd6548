#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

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

// The first of the families that is installed, alone: Qt has fontconfig sort the fallbacks of a
// font's other families when the font is first used, about 2.5 M instructions a face at start, for
// glyphs the installed face already has. With none installed, the whole list and the style hint.
QStringList installedFamily(const QStringList& families) {
    for (const QString& family : families) {
        // A look-up of the one family; the list of every family costs a desktop's hundreds of them.
        if (!QFontDatabase::styles(family).isEmpty()) {
            return {family};
        }
    }
    return families;
}
} // namespace

QFont windowFont(Face face, qreal pointSize, bool bold, bool italic) {
    const FaceChoice choice = choiceFor(face);
    QFont font;
    // Matching walks the list and then the style hint when the font is first used, which spares
    // start-up a scan of every installed family.
    font.setStyleHint(choice.hint);
    font.setFamilies(installedFamily(choice.families));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
