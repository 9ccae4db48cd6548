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
constexpr std::size_t kLastPassphraseLength = 5;    // "8 Chars"
constexpr std::size_t kFirstPasswordOnlyLength = 6; // "9 Chars"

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
    mnuOptPWD[0]->setChecked(index == 0);
    mnuOptPWD[1]->setChecked(index != 0);
    if (index != 0) {
        engine_.blnPasswordMode = false;
        mnuOptCharLength_Click(2);
    } else {
        engine_.blnPasswordMode = true;
        mnuOptCharLength_Click(5);
    }
    Display_Panel(index);
}

void frmMain::mnuOptCharLength_Click(int index) {
    std::size_t last = mnuOptCharLength.size() - 1;
    for (std::size_t i = kFirstPasswordOnlyLength; i < mnuOptCharLength.size(); ++i) {
        if (engine_.blnPasswordMode) {
            mnuOptCharLength[i]->setVisible(true);
        } else {
            mnuOptCharLength[i]->setChecked(false);
            mnuOptCharLength[i]->setVisible(false);
        }
    }
    if (!engine_.blnPasswordMode) {
        last = kLastPassphraseLength;
    }
    for (std::size_t i = 0; i <= last; ++i) {
        if (static_cast<int>(i) == index) {
            mnuOptCharLength[i]->setChecked(true);
            intCharLength = static_cast<std::int16_t>(index + 3);
            if (!blnAlphaOnly) {
                cboSpecial_Click(1);
            }
        } else {
            mnuOptCharLength[i]->setChecked(false);
        }
    }
    if (engine_.blnPasswordMode) {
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
        engine_.intMinWordLen = numberIn(lastTwo);
        engine_.intMaxWordLen = 0;
    } else {
        engine_.intMinWordLen = numberIn(text.substr(0, 2));
        engine_.intMaxWordLen = numberIn(lastTwo);
    }
}

void frmMain::cboSpecial_Click(int index) {
    lngNbrCount = 0;
    if (index != 1) {
        return;
    }
    const std::string text = cboSpecial[1]->currentText().toStdString();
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
    for (std::size_t i = 0; i < mnuOptCase.size(); ++i) {
        mnuOptCase[i]->setChecked(static_cast<int>(i) == index);
    }
    engine_.intCaseType = static_cast<std::int16_t>(index);
}
