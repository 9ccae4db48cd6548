#include "ui/StrengthLine.h"

#include "engine/strength/Strength.h"
#include "engine/strength/StrengthRating.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace {
// The language of the window's texts, which figures are written in (34,9 in German): each
// translation names its own.
QString figureLanguage() {
    return QCoreApplication::translate(
        "StrengthLine", "en",
        "The code of this translation's language: figures are written as it writes them.");
}

// A figure as that language writes it. With no translation loaded it is the engine's, byte for byte.
QString shownFigure(double bits) {
    const QString language = figureLanguage();
    if (language == QLatin1String("en")) {
        return QString::fromStdString(bitsText(bits));
    }
    return QLocale(language).toString(shownBits(bits), 'f', 1);
}

// A small figure with two significant digits at least (0.66, 0.032, 0.0035), in the translation's
// language as shownFigure writes it.
QString shownLink(double bits) {
    const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(bits))), 2, 6);
    const QString language = figureLanguage();
    return language == QLatin1String("en") ? QString::number(bits, 'f', decimals)
                                           : QLocale(language).toString(bits, 'f', decimals);
}
} // namespace

StrengthLine::StrengthLine(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void StrengthLine::setWordTableCounter(std::function<WordTableSizes()> counter) {
    wordTableCounter_ = std::move(counter);
    wordTables_.reset();
}

void StrengthLine::showStrengthOf(const Settings& settings) {
    if (settings.product == Product::Passphrase && !wordTables_ && wordTableCounter_) {
        wordTables_ = wordTableCounter_();
    }
    const Bits bits = strengthOf(settings, wordTables_.value_or(WordTableSizes{}));
    const QString what = settings.product == Product::Passwords
                             ? QCoreApplication::translate("StrengthLine", "password")
                             : QCoreApplication::translate("StrengthLine", "passphrase");
    const std::string_view rating = ratingName(rateStrength(bits));
    setText(QCoreApplication::translate("StrengthLine", "Strength: %1 bits (%2)")
                .arg(shownFigure(ratedBits(bits)),
                     QCoreApplication::translate("Engine", std::string(rating).c_str())));
    // Both figures are exact or lower bounds, shown rounded down. Plain text is not wrapped, so the
    // tooltip breaks its own lines.
    QString explanation =
        QCoreApplication::translate(
            "StrengthLine",
            "The min-entropy of one %1 made with these settings, worked out from how this\n"
            "program draws it: %2 bits, rounded down. To an attacker who knows the settings, even\n"
            "the likeliest %1 has a chance of at most 1 in 2^%2; the rating follows this figure.\n"
            "Its Shannon entropy, the average over every %1 these settings make, is %3 bits.")
            .arg(what, shownFigure(ratedBits(bits)), shownFigure(bits.shannon));
    // Mixed case raises half the positions of the batch's whole text, so the other passwords'
    // capitals tell how many the first can hold.
    const double link = mixedCaseLinkBits(settings);
    if (link > 0) {
        explanation +=
            QCoreApplication::translate(
                "StrengthLine",
                "\n\nMixed Case raises letters of the whole batch at once, so the capitals of the other\n"
                "passwords of a batch tell %1 bits about those of the first: to someone who sees\n"
                "them, the first has that much less Shannon entropy. The figures above are for the\n"
                "weakest password, the first, seen alone.")
                .arg(shownLink(link));
    }
    setToolTip(explanation);
    // Qt tells screen readers of every description set, changed or not.
    if (accessibleDescription() != explanation) {
        setAccessibleDescription(explanation);
    }
}
