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

std::string TrimmedText(const QString& text) {
    return std::string(Trim(text.toStdString()));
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
            Start_Run();
        }
    } else {
        button->setText(kStart);
        engine_.blnStop = true;
    }
    yield_.Pump();
    if (closePending_ && !running_) {
        closePending_ = false;
        window_.close();
    }
}

PasswordRequest RunControl::Read_Password_Request() {
    PasswordRequest request;
    request.quantity = RoundToInt16(LeadingNumber(TrimmedText(window_.txtQuantity->text())));
    window_.lngNbrCount = RoundToInt32(LeadingNumber(TrimmedText(window_.cboNbrCount->currentText())));
    request.nbrCount = window_.lngNbrCount;
    request.charLength = window_.intCharLength;
    request.specialOption = TrimmedText(window_.cboSpecial[1]->currentText());
    request.omitCount = window_.intOmitCount;
    return request;
}

void RunControl::Start_Run() {
    running_ = true;
    engine_.blnStop = false;
    window_.cmdChoice[0]->setText(kStop);
    window_.txtPassphrase->clear();
    window_.txtPasswords->clear();
    window_.Show_Working(true);
    yield_.Pump();
    yield_.Reset_Gaps();

    // Options are read once, here: a change made during the run applies to the next one.
    if (engine_.blnPasswordMode) {
        Create_Passwords(engine_, Read_Password_Request());
        window_.Display_Panel(3);
    } else {
        engine_.lngNbrOfWords =
            RoundToInt32(LeadingNumber(TrimmedText(window_.cboNbrOfWords->currentText())));
        Create_Special_Word(engine_, TrimmedText(window_.cboSpecial[0]->currentText()), window_.intOmitCount);
        Build_Passphrase(engine_);
        window_.Display_Panel(4);
    }

    window_.cmdChoice[0]->setText(kStart);
    window_.Show_Working(false);
    running_ = false;
    for (auto changes = std::exchange(pending_, {}); auto& change : changes) {
        change();
    }
}

void RunControl::When_Idle(std::function<void()> change) {
    if (running_) {
        pending_.push_back(std::move(change));
    } else {
        change();
    }
}

bool RunControl::Unload_Requested() {
    if (!running_) {
        return true;
    }
    engine_.blnStop = true;
    window_.cmdChoice[0]->setText(kStart);
    closePending_ = true;
    return false;
}
