#include "ui/StrengthLine.h"

#include "engine/strength/Strength.h"
#include "engine/strength/StrengthRating.h"

#include <QCoreApplication>
#include <QLocale>

#include <string_view>
#include <utility>

namespace {
// Mixed case raises positions of the whole batch text, so a small batch's passwords are not drawn
// apart from each other; from a batch of 10 on, what one tells about another is under 0.01 bits.
constexpr int kLargestTiedBatch = 9;

// A figure as the language of the window's texts writes it (34,9 in German): each translation names
// its language. With none loaded the figure is the engine's, byte for byte.
QString shownFigure(double bits) {
    const QString language = QCoreApplication::translate(
        "StrengthLine", "en",
        "The code of this translation's language: figures are written as it writes them.");
    if (language == QLatin1String("en")) {
        return QString::fromStdString(bitsText(bits));
    }
    return QLocale(language).toString(shownBits(bits), 'f', 1);
}

bool tiesTheBatch(const Settings& settings) {
    return settings.product == Product::Passwords && settings.caseStyle == CaseStyle::Mixed &&
           settings.quantity >= 2 && settings.quantity <= kLargestTiedBatch;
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
    if (tiesTheBatch(settings)) {
        explanation += QCoreApplication::translate(
            "StrengthLine",
            "\n\nMixed Case raises letters of the whole batch at once, so in a batch of fewer than\n"
            "10 one password's capitals tell something about another's: for passwords of 8 letters,\n"
            "0.74 bits in a batch of 2, 0.13 in a batch of 3, less than 0.01 in a batch of 9, and a\n"
            "little more for longer passwords. The figure is for the weakest password, the first.");
    }
    setToolTip(explanation);
    // Qt tells screen readers of every description set, changed or not.
    if (accessibleDescription() != explanation) {
        setAccessibleDescription(explanation);
    }
}
