// The Options menu and the panels' lists: what to create, the length, the case style, the word
// lengths and the special considerations.
#include "ui/frmMain.h"

#include "engine/ConversionOption.h"
#include "engine/TextUtil.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {
constexpr qsizetype kLastPassphraseLength = 5;    // "8 Chars"
constexpr qsizetype kFirstPasswordOnlyLength = 6; // "9 Chars"

// The word-length list for a minimum length of 3 to 8: " All n", then " n to m" up to 8.
QStringList wordLengthEntries(int minimum) {
    QStringList entries{QStringLiteral(" All %1").arg(minimum)};
    for (int maximum = minimum + 1; maximum <= 8; ++maximum) {
        entries << QStringLiteral(" %1 to %2").arg(minimum).arg(maximum);
    }
    return entries;
}

std::int16_t numberIn(const std::string& text) {
    return roundToInt16(leadingNumber(trim(text)));
}
} // namespace

void frmMain::mnuOptPWD_Click(int index) {
    // Each menu's group takes the check mark off the item that had it.
    mnuOptPWD[index == kCreatePasswords ? kCreatePasswords : kCreatePassphrase]->setChecked(true);
    if (index != kCreatePasswords) {
        passwordMode_ = false;
        mnuOptCharLength_Click(2);
    } else {
        passwordMode_ = true;
        mnuOptCharLength_Click(5);
    }
    Display_Panel(index);
}

void frmMain::mnuOptCharLength_Click(int index) {
    for (qsizetype i = kFirstPasswordOnlyLength; i < mnuOptCharLength.size(); ++i) {
        mnuOptCharLength[i]->setVisible(passwordMode_);
    }
    const qsizetype last = passwordMode_ ? mnuOptCharLength.size() - 1 : kLastPassphraseLength;
    if (index >= 0 && index <= last) {
        // A hidden item loses its check mark too.
        mnuOptCharLength[index]->setChecked(true);
        intCharLength = static_cast<std::int16_t>(index + 3);
        if (!blnAlphaOnly) {
            cboSpecial_Click(kPasswordSpecialList);
        }
    }
    if (passwordMode_) {
        return;
    }
    {
        const QSignalBlocker blocker(cboLength);
        cboLength->clear();
        cboLength->addItems(wordLengthEntries(intCharLength));
        cboLength->setCurrentIndex(-1);
    }
    cboLength->setCurrentIndex(0);
}

void frmMain::cboLength_Click() {
    const std::string text(trim(cboLength->currentText().toStdString()));
    const std::string lastTwo = text.size() >= 2 ? text.substr(text.size() - 2) : text;
    if (text.find("All") != std::string::npos) {
        minWordLength_ = numberIn(lastTwo);
        maxWordLength_ = 0;
    } else {
        minWordLength_ = numberIn(text.substr(0, 2));
        maxWordLength_ = numberIn(lastTwo);
    }
}

void frmMain::cboSpecial_Click(int index) {
    lngNbrCount = 0;
    if (index != kPasswordSpecialList) {
        return;
    }
    const std::string text = cboSpecial[kPasswordSpecialList]->currentText().toStdString();
    if (trim(text) == kAlphabeticOnly) {
        cboNbrCount->clear();
        cboNbrCount->setEnabled(false);
        lblNbrCount->setEnabled(false);
        blnAlphaOnly = true;
        return;
    }
    lblNbrCount->setEnabled(true);
    cboNbrCount->setEnabled(true);
    blnAlphaOnly = false;
    {
        const QSignalBlocker blocker(cboNbrCount);
        cboNbrCount->clear();
        for (int i = 1; i <= intCharLength - 1; ++i) {
            cboNbrCount->addItem(QStringLiteral(" %1").arg(i));
        }
        cboNbrCount->setCurrentIndex(-1);
    }
    cboNbrCount->setCurrentIndex(0);
}

void frmMain::mnuOptCase_Click(int index) {
    if (index >= 0 && index < mnuOptCase.size()) {
        mnuOptCase[index]->setChecked(true);
    }
    caseStyle_ = static_cast<CaseStyle>(index);
}
