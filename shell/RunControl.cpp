#include "shell/RunControl.h"

#include "engine/Passphrase.h"
#include "engine/TextUtil.h"
#include "shell/EventLoopYield.h"
#include "ui/frmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

namespace {
const QString kStart = QStringLiteral("&Start");
const QString kStop = QStringLiteral("&Stop");

std::string trimmedText(const QString& text) {
    return std::string(trim(text.toStdString()));
}
} // namespace

RunControl::RunControl(frmMain& window, basPassphrase& engine, EventLoopYield& yield)
    : window_(window), engine_(engine), yield_(yield) {}

void RunControl::cmdChoice_Click(int index) {
    if (index == 1) {
        window_.close();
        return;
    }
    QPushButton* button = window_.cmdChoice[0];
    if (button->text() == kStart) {
        // A Start click that arrives while a stopped run is still unwinding would start a second
        // run inside the first one's yield and mix their results; it waits for the unwinding.
        if (!running_) {
            startRun();
        }
    } else {
        button->setText(kStart);
        engine_.blnStop = true;
    }
    yield_.pump();
    if (closePending_ && !running_) {
        closePending_ = false;
        window_.close();
    }
}

PasswordRequest RunControl::readPasswordRequest() {
    PasswordRequest request;
    request.quantity = roundToInt16(leadingNumber(trimmedText(window_.txtQuantity->text())));
    window_.lngNbrCount = roundToInt32(leadingNumber(trimmedText(window_.cboNbrCount->currentText())));
    request.nbrCount = window_.lngNbrCount;
    request.charLength = window_.intCharLength;
    request.specialOption = trimmedText(window_.cboSpecial[1]->currentText());
    request.omitCount = window_.intOmitCount;
    return request;
}

void RunControl::startRun() {
    running_ = true;
    engine_.blnStop = false;
    window_.cmdChoice[0]->setText(kStop);
    window_.txtPassphrase->clear();
    window_.txtPasswords->clear();
    window_.showWorking(true);
    yield_.pump();
    yield_.resetGaps();

    // Options are read once, here: a change made during the run applies to the next one.
    if (engine_.blnPasswordMode) {
        Create_Passwords(engine_, readPasswordRequest());
        window_.Display_Panel(3);
    } else {
        engine_.lngNbrOfWords =
            roundToInt32(leadingNumber(trimmedText(window_.cboNbrOfWords->currentText())));
        Create_Special_Word(engine_, trimmedText(window_.cboSpecial[0]->currentText()), window_.intOmitCount);
        Build_Passphrase(engine_);
        window_.Display_Panel(4);
    }

    window_.cmdChoice[0]->setText(kStart);
    window_.showWorking(false);
    running_ = false;
    for (auto changes = std::exchange(pending_, {}); auto& change : changes) {
        change();
    }
}

void RunControl::whenIdle(std::function<void()> change) {
    if (running_) {
        pending_.push_back(std::move(change));
    } else {
        change();
    }
}

bool RunControl::unloadRequested() {
    if (!running_) {
        return true;
    }
    engine_.blnStop = true;
    window_.cmdChoice[0]->setText(kStart);
    closePending_ = true;
    return false;
}
