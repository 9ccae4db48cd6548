// The strength line: the figure for the settings as they are now, updated on every option change.
#include "ui/StrengthLine.h"

#include "engine/strength/Strength.h"
#include "engine/strength/StrengthRating.h"
#include "ui/Twips.h"
#include "ui/frmMain.h"

#include <QLabel>

#include <utility>

void frmMain::createStrengthLine(QWidget* client) {
    lblStrength = new QLabel(client);
    lblStrength->setObjectName("lblStrength");
    lblStrength->setGeometry(twipsRect(375, kStrengthLineTop, 6300, kStrengthLineHeight));
    lblStrength->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void frmMain::setWordTableCounter(std::function<WordTableSizes()> counter) {
    wordTableCounter_ = std::move(counter);
    wordTables_.reset();
    showStrength();
}

void frmMain::showStrength() {
    const Settings now = settings();
    if (now.product == Product::Passphrase && !wordTables_ && wordTableCounter_) {
        wordTables_ = wordTableCounter_();
    }
    const Bits bits = strengthOf(now, wordTables_.value_or(WordTableSizes{}));
    const QString what =
        now.product == Product::Passwords ? QStringLiteral("password") : QStringLiteral("passphrase");
    const QString shannon = QString::fromStdString(bitsText(bits.shannon));
    const QString minEntropy = QString::fromStdString(bitsText(bits.minEntropy));
    lblStrength->setText(
        QStringLiteral("Strength: %1").arg(QString::fromStdString(strengthText(bits.shannon))));
    // Both figures are exact or lower bounds, shown rounded down.
    const QString explanation =
        QStringLiteral(
            "The entropy of one %1 made with these settings, worked out from how this program draws "
            "it: %2 bits, rounded down. To an attacker who knows the settings the likeliest %1 has a "
            "chance of at most 1 in 2^%3 (min-entropy %3 bits).")
            .arg(what, shannon, minEntropy);
    lblStrength->setToolTip(explanation);
    // Qt tells screen readers of every description set, changed or not.
    if (lblStrength->accessibleDescription() != explanation) {
        lblStrength->setAccessibleDescription(explanation);
    }
}
