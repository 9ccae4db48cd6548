#include "ui/QuantityBox.h"

#include "engine/Settings.h"
#include "engine/TextUtil.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

namespace {
const QString kOne = QStringLiteral("1");

// Characters a key press may put into the box; keys without a character (arrows, Delete) pass.
// Only the digits 0 to 9. A plain check, not a regular expression: the expression engine's code would
// be paged in at start-up for this alone.
class DigitsOnly final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (const QChar c : input) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return Invalid;
            }
        }
        return Acceptable;
    }
};

bool refusedCharacter(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        return false; // Tab still moves the focus
    }
    const QString text = key.text();
    if (text.isEmpty() || (key.modifiers() & Qt::ControlModifier)) {
        return false; // editing shortcuts; what a paste brings is checked by the validator
    }
    return !(text.size() == 1 && (text[0].isDigit() && text[0].unicode() < 128));
}
} // namespace

QuantityBox::QuantityBox(QLineEdit& box, MessageSink& messages)
    : QObject(&box), box_(box), messages_(messages) {
    box_.setMaxLength(5);
    // Refuses an edit, typed, pasted or dropped, that would leave anything but digits.
    box_.setValidator(new DigitsOnly(&box_));
    box_.installEventFilter(this);
}

bool QuantityBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        // After the line edit's own handling, which may place the cursor where it was clicked.
        QTimer::singleShot(0, &box_, [this] {
            if (box_.hasFocus()) {
                box_.selectAll();
            }
        });
        break;
    case QEvent::FocusOut: {
        // A menu opening or another window taking over does not leave the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            checkRange();
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.key() == Qt::Key_Backspace) {
            return false;
        }
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || refusedCharacter(key)) {
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void QuantityBox::checkRange() {
    const std::string text(trim(box_.text().toStdString()));
    const double value = leadingNumber(text);
    if (text.empty() || value < 1) {
        box_.setText(kOne);
    } else if (value > kWindowLimits.maxQuantity) {
        messages_.show(
            Message{QCoreApplication::translate("frmMain", "Quantity error").toStdString(),
                    QCoreApplication::translate("frmMain", "Maximum value allowed is 1000").toStdString(),
                    MessageIcon::None});
        box_.setText(kOne);
    }
}

int QuantityBox::quantity() const {
    const double value = leadingNumber(trim(box_.text().toStdString()));
    return value < kMinQuantity || value > kWindowLimits.maxQuantity ? 1 : roundToInt16(value);
}
