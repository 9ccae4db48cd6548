// The Options menu and the panels' lists: what to create, the length, the case style, the word
// lengths and the special considerations. Each handler sets its part of the window's settings; the
// lists' entries carry the values they stand for.
#include "ui/frmMain.h"

#include "ui/Accessibility.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {
constexpr qsizetype kLastPassphraseLength = 5;    // "8 Chars"
constexpr qsizetype kFirstPasswordOnlyLength = 6; // "9 Chars"
// A word-length entry's longest length; its shortest is the entry's value. 0: one length only.
constexpr int kLongestWordRole = Qt::UserRole + 1;

// The word-length list for a shortest length of 3 to 8: " All n", then " n to m" up to 8.
void fillWordLengths(QComboBox& list, int shortest) {
    addEntry(list, QStringLiteral(" All %1").arg(shortest), shortest);
    list.setItemData(list.count() - 1, 0, kLongestWordRole);
    for (int longest = shortest + 1; longest <= kMaxWordLength; ++longest) {
        addEntry(list, QStringLiteral(" %1 to %2").arg(shortest).arg(longest), shortest);
        list.setItemData(list.count() - 1, longest, kLongestWordRole);
    }
}

// The option of a special considerations list; none chosen means no conversion.
SpecialOption chosenOption(const QComboBox& list) {
    const QVariant value = list.currentData();
    return value.isValid() ? static_cast<SpecialOption>(value.toInt()) : SpecialOption::AlphabeticOnly;
}
} // namespace

void frmMain::mnuOptPWD_Click(int index) {
    // Each menu's group takes the check mark off the item that had it.
    mnuOptPWD[index == kCreatePasswords ? kCreatePasswords : kCreatePassphrase]->setChecked(true);
    if (index != kCreatePasswords) {
        settings_.product = Product::Passphrase;
        mnuOptCharLength_Click(2);
    } else {
        settings_.product = Product::Passwords;
        mnuOptCharLength_Click(5);
    }
    Display_Panel(index);
}

void frmMain::mnuOptCharLength_Click(int index) {
    const bool passwords = passwordMode();
    for (qsizetype i = kFirstPasswordOnlyLength; i < mnuOptCharLength.size(); ++i) {
        mnuOptCharLength[i]->setVisible(passwords);
    }
    const qsizetype last = passwords ? mnuOptCharLength.size() - 1 : kLastPassphraseLength;
    if (index >= 0 && index <= last) {
        // A hidden item loses its check mark too.
        mnuOptCharLength[index]->setChecked(true);
        settings_.passwordLength = index + kMinPasswordLength;
        if (settings_.passwordSpecial != SpecialOption::AlphabeticOnly) {
            cboSpecial_Click(kPasswordSpecialList);
        }
    }
    if (passwords) {
        return;
    }
    {
        const QSignalBlocker blocker(cboLength);
        cboLength->clear();
        fillWordLengths(*cboLength, settings_.passwordLength);
        cboLength->setCurrentIndex(-1);
    }
    cboLength->setCurrentIndex(0);
}

void frmMain::cboLength_Click() {
    settings_.minWordLength = cboLength->currentData().toInt();
    settings_.maxWordLength = cboLength->currentData(kLongestWordRole).toInt();
}

void frmMain::cboSpecial_Click(int index) {
    const SpecialOption option = chosenOption(*cboSpecial[static_cast<std::size_t>(index)]);
    if (index != kPasswordSpecialList) {
        settings_.phraseSpecial = option;
        return;
    }
    settings_.passwordSpecial = option;
    if (option == SpecialOption::AlphabeticOnly) {
        cboNbrCount->clear();
        cboNbrCount->setEnabled(false);
        lblNbrCount->setEnabled(false);
        settings_.lettersToConvert = 0;
        return;
    }
    lblNbrCount->setEnabled(true);
    cboNbrCount->setEnabled(true);
    {
        const QSignalBlocker blocker(cboNbrCount);
        cboNbrCount->clear();
        // Never the first letter, so one fewer than the length.
        for (int i = 1; i <= settings_.passwordLength - 1; ++i) {
            addEntry(*cboNbrCount, QStringLiteral(" %1").arg(i), i);
        }
        cboNbrCount->setCurrentIndex(-1);
    }
    cboNbrCount->setCurrentIndex(0);
}

void frmMain::mnuOptCase_Click(int index) {
    if (index >= 0 && index < mnuOptCase.size()) {
        mnuOptCase[index]->setChecked(true);
    }
    settings_.caseStyle = static_cast<CaseStyle>(index);
}
