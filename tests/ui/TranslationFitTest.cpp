// Every text the window shows fits its control, in English and in each language the build made a
// translation for: the window's layout is fixed, so a translation has only the room the English text
// has. CTest runs this at scale 1 and 2, where the fonts' advances differ. A row that lengthens every
// text shows that the walk finds the texts that do not fit.
#include "engine/strength/StrengthRating.h"
#include "support/TestProgram.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {
// Where the build puts the .qm files; ZELVANE_TRANSLATION_FOLDER in the environment points elsewhere.
QString translationFolder() {
    const QString given = qEnvironmentVariable("ZELVANE_TRANSLATION_FOLDER");
    return given.isEmpty() ? QStringLiteral(ZELVANE_TRANSLATION_FOLDER) : given;
}

// Each text three times, the copies without its mnemonic marks: longer than any translation, for
// the short texts too, which grow most in translation.
QString lengthened(const QString& text) {
    QString again = text;
    again.remove(QLatin1Char('&'));
    return text + QLatin1Char(' ') + again + QLatin1Char(' ') + again;
}

// A translation of every text into its lengthened form, which remembers what it gave.
class LengtheningTranslator final : public QTranslator {
public:
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        if (sourceText == nullptr || *sourceText == '\0') {
            return {};
        }
        const QString text = lengthened(QString::fromUtf8(sourceText));
        given_.insert(text);
        return text;
    }
    bool isEmpty() const override { return false; }
    bool gave(const QString& text) const { return given_.contains(text); }

private:
    mutable QSet<QString> given_;
};

// A translator installed for as long as this lives.
class Installed {
public:
    explicit Installed(QTranslator* translator) : translator_(translator) {
        if (translator_ != nullptr) {
            QCoreApplication::installTranslator(translator_);
        }
    }
    ~Installed() {
        if (translator_ != nullptr) {
            QCoreApplication::removeTranslator(translator_);
        }
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    QTranslator* translator_;
};

QString sizeText(QSizeF size) {
    return QStringLiteral("%1x%2").arg(size.width(), 0, 'f', 1).arg(size.height(), 0, 'f', 1);
}

QString rectText(QRectF rect) {
    return QStringLiteral("%1 at (%2, %3)").arg(sizeText(rect.size())).arg(rect.x()).arg(rect.y());
}

// The texts of the window's controls and whether each fits, as Qt draws them.
class FitCheck {
public:
    void walk(frmMain& window) {
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!control->isVisible()) {
                continue;
            }
            if (auto* label = qobject_cast<QLabel*>(control)) {
                checkLabel(*label);
                checkSiblings(*label);
            } else if (auto* button = qobject_cast<QPushButton*>(control)) {
                checkButton(*button);
            } else if (auto* list = qobject_cast<QComboBox*>(control)) {
                checkList(*list);
            }
        }
        checkMenus(window);
    }

    QStringList misfits() const {
        QStringList found;
        for (const auto& entry : misfits_) {
            found << entry.second.second;
        }
        return found;
    }
    const QSet<QString>& texts() const { return texts_; }

private:
    // One report a control and kind of misfit, for the text that misses by most.
    void misfit(const QWidget& control, const QString& kind, double by, const QString& text,
                const QString& what) {
        const QString key = control.objectName() + QLatin1Char(' ') + kind;
        const auto found = misfits_.find(key);
        if (found == misfits_.end() || found->second.first < by) {
            misfits_[key] = {by, QStringLiteral("%1 \"%2\": %3").arg(control.objectName(), text, what)};
        }
    }
    static double overshoot(QSizeF needed, QSizeF room) {
        return std::max(needed.width() - room.width(), needed.height() - room.height());
    }

    // Where a label draws its text (QLabel::paintEvent): its contents less the margin, with its
    // alignment and word wrap; the text's own place there, which may run past it.
    struct LabelText {
        QString text;
        QRectF room;
        QRectF place;
    };
    std::optional<LabelText> labelText(const QLabel& label) const {
        if (!label.pixmap().isNull() || label.text().isEmpty()) {
            return std::nullopt;
        }
        const QString text = label.text();
        const int margin = label.margin();
        const QRectF room = QRectF(label.contentsRect()).adjusted(margin, margin, -margin, -margin);
        int flags = int(QStyle::visualAlignment(label.layoutDirection(), label.alignment()));
        if (label.wordWrap()) {
            flags |= Qt::TextWordWrap;
        }
        if (label.buddy() != nullptr) {
            flags |= Qt::TextShowMnemonic;
        }
        const QRectF place = QFontMetricsF(label.font(), &label).boundingRect(room, flags, text);
        return LabelText{text, room, place};
    }

    void checkLabel(const QLabel& label) {
        const std::optional<LabelText> shown = labelText(label);
        if (!shown) {
            return;
        }
        texts_.insert(shown->text);
        if (Qt::mightBeRichText(shown->text) && label.textFormat() != Qt::PlainText) {
            misfit(label, "rich", 0, shown->text,
                   QStringLiteral("rich text, which this check does not measure"));
        } else if (!shown->room.contains(shown->place)) {
            misfit(label, "fit", overshoot(shown->place.size(), shown->room.size()), shown->text,
                   QStringLiteral("needs %1, has %2%3")
                       .arg(sizeText(shown->place.size()), sizeText(shown->room.size()),
                            label.wordWrap() ? QStringLiteral(" (wrapped)") : QString()));
        }
    }

    // The size QPushButton::sizeHint asks the style for, for the text shown.
    void checkButton(const QPushButton& button) {
        const QString text = button.text();
        texts_.insert(text);
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = text;
        if (button.autoDefault()) {
            option.features |= QStyleOptionButton::AutoDefaultButton;
        }
        if (button.isDefault()) {
            option.features |= QStyleOptionButton::DefaultButton;
        }
        if (button.isFlat()) {
            option.features |= QStyleOptionButton::Flat;
        }
        const QSizeF content = QFontMetricsF(button.font(), &button).size(Qt::TextShowMnemonic, text);
        const QSize needed =
            button.style()->sizeFromContents(QStyle::CT_PushButton, &option, content.toSize(), &button);
        if (needed.width() > button.width() || needed.height() > button.height()) {
            misfit(button, "fit", overshoot(needed, button.size()), text,
                   QStringLiteral("needs %1, has %2").arg(sizeText(needed), sizeText(button.size())));
        }
    }

    // Every entry, as the closed list draws it (QCommonStyle's CE_ComboBoxLabel): in the edit field
    // less a pixel each side.
    void checkList(const QComboBox& list) {
        QStyleOptionComboBox option;
        option.initFrom(&list);
        option.editable = list.isEditable();
        option.frame = list.hasFrame();
        option.subControls = QStyle::SC_All;
        const QRect room =
            list.style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
                .adjusted(1, 0, -1, 0);
        const QFontMetricsF metrics(list.font(), &list);
        for (int i = 0; i < list.count(); ++i) {
            const QString text = list.itemText(i);
            texts_.insert(text);
            const QSizeF needed(metrics.horizontalAdvance(text), metrics.height());
            if (needed.width() > room.width() || needed.height() > room.height()) {
                misfit(list, "fit", overshoot(needed, room.size()), text,
                       QStringLiteral("needs %1, has %2").arg(sizeText(needed), sizeText(room.size())));
            }
        }
    }

    // Where a control lies in its parent, for a label where its text is drawn.
    QRectF area(const QWidget& control) const {
        if (const auto* label = qobject_cast<const QLabel*>(&control)) {
            if (const std::optional<LabelText> shown = labelText(*label)) {
                return shown->place.translated(label->pos());
            }
        }
        return QRectF(control.geometry());
    }

    // A label's text must not run into a control beside it, nor into another label's text (each
    // pair of labels looked at once). The other controls' texts stay inside them, as checked above.
    void checkSiblings(const QLabel& label) {
        const std::optional<LabelText> shown = labelText(label);
        if (!shown || label.parentWidget() == nullptr) {
            return;
        }
        const QRectF mine = area(label);
        for (const QWidget* other :
             label.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == &label || !other->isVisible()) {
                continue;
            }
            const auto* otherLabel = qobject_cast<const QLabel*>(other);
            if (otherLabel != nullptr && labelText(*otherLabel) && other->objectName() < label.objectName()) {
                continue;
            }
            const QRectF theirs = area(*other);
            const QRectF common = mine.intersected(theirs);
            if (!common.isEmpty()) {
                misfit(label, "into " + other->objectName(), common.width() * common.height(), shown->text,
                       QStringLiteral("at %1 runs into %2 at %3")
                           .arg(rectText(mine), other->objectName(), rectText(theirs)));
            }
        }
    }

    // The menu bar's titles in one row across the window: the bar's own width for its texts, and
    // the difference the texts measured make to each item. A menu sizes itself to its entries.
    void checkMenus(frmMain& window) {
        QMenuBar* bar = window.menuBar();
        const QFontMetricsF metrics(bar->font(), bar);
        const auto itemWidth = [&](const QString& text) {
            QStyleOptionMenuItem option;
            option.initFrom(bar);
            option.menuItemType = QStyleOptionMenuItem::Normal;
            option.text = text;
            const QSize content = metrics.size(Qt::TextShowMnemonic, text).toSize();
            return bar->style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, content, bar).width();
        };
        int needed = bar->sizeHint().width();
        QStringList titles;
        for (const QAction* item : bar->actions()) {
            const QString text = item->text();
            texts_.insert(text);
            titles << text;
            needed += itemWidth(text) - itemWidth(item->text());
        }
        const auto* more = bar->findChild<QToolButton*>("qt_menubar_ext_button");
        if (needed > bar->width() || (more != nullptr && more->isVisible())) {
            misfit(*bar, "fit", needed - bar->width(), titles.join(" | "),
                   QStringLiteral("needs %1 in one row, has %2").arg(needed).arg(bar->width()));
        }
    }

    std::map<QString, std::pair<double, QString>> misfits_;
    QSet<QString> texts_;
};

// Every state of the window that changes a text, each looked at by `check`: both modes, every length
// the menu offers with every special consideration (the letters-to-convert list, the strength line),
// every word count and word length of a passphrase, and a run going on (Stop, the Working sign).
void walkStates(frmMain& window, const WindowControls& c, const std::function<void()>& check) {
    check();
    for (QAction* length : c.mnuOptCharLength) {
        length->trigger();
        for (int special = 0; special < c.cboSpecial[kPasswordSpecialList]->count(); ++special) {
            c.cboSpecial[kPasswordSpecialList]->setCurrentIndex(special);
            check();
        }
    }
    for (QAction* style : c.mnuOptCase) {
        style->trigger();
        check();
    }
    c.mnuOptPWD[kCreatePassphrase]->trigger();
    for (QAction* length : c.mnuOptCharLength) {
        if (length->isVisible()) {
            length->trigger();
            check();
        }
    }
    for (int words = 0; words < c.cboNbrOfWords->count(); ++words) {
        c.cboNbrOfWords->setCurrentIndex(words);
        for (int special = 0; special < c.cboSpecial[kPhraseSpecialList]->count(); ++special) {
            c.cboSpecial[kPhraseSpecialList]->setCurrentIndex(special);
            check();
        }
    }
    window.showRunning(true);
    check();
    window.showRunning(false);
}
} // namespace

class TranslationFitTest : public QObject {
    Q_OBJECT
private slots:
    // English, a row that lengthens every text, and each .qm file the build made. The lengthening row
    // must find at least the texts that cannot fit at three times their length, and the controls
    // their labels then run into ("label into control").
    void everyTextFitsItsControl_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("lengthen");
        QTest::addColumn<QStringList>("mustMisfit");
        QTest::newRow("en") << QString() << false << QStringList();
        QTest::newRow("lengthened") << QString() << true
                                    << QStringList{"Label2(0) into Frame3",
                                                   "Label2(1) into Frame5",
                                                   "Label1(0) into cboLength",
                                                   "Label1(1) into cboSpecial(0)",
                                                   "Label1(2) into cboNbrOfWords",
                                                   "Label3(1) into txtQuantity",
                                                   "Label4 into cboSpecial(1)",
                                                   "lblMyName into lblStrength",
                                                   "lblNbrCount",
                                                   "lblStrength",
                                                   "lblWorking",
                                                   "cboLength",
                                                   "cboSpecial(0)",
                                                   "cboSpecial(1)",
                                                   "cmdChoice(0)",
                                                   "cmdChoice(1)"};
        const QDir folder(translationFolder());
        for (const QFileInfo& file : folder.entryInfoList({"zelvane_*.qm"}, QDir::Files, QDir::Name)) {
            const QString language = file.completeBaseName().mid(QStringLiteral("zelvane_").size());
            QTest::newRow(qPrintable(language)) << file.filePath() << false << QStringList();
        }
    }
    void everyTextFitsItsControl() {
        QFETCH(QString, file);
        QFETCH(bool, lengthen);
        QFETCH(QStringList, mustMisfit);
        std::unique_ptr<QTranslator> translator;
        LengtheningTranslator* lengthening = nullptr;
        if (lengthen) {
            translator = std::make_unique<LengtheningTranslator>();
            lengthening = static_cast<LengtheningTranslator*>(translator.get());
        } else if (!file.isEmpty()) {
            translator = std::make_unique<QTranslator>();
            QVERIFY2(translator->load(file), qPrintable(file));
        }
        const Installed installed(translator.get());
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // The lengthened texts are the window's own, through its translator.
        if (lengthening != nullptr) {
            QVERIFY(lengthening->gave(c.cmdChoice[kExitButton]->text()));
        }
        FitCheck fit;
        walkStates(w, c, [&] { fit.walk(w); });

        const QStringList found = fit.misfits();
        for (const QString& misfit : found) {
            qInfo().noquote() << misfit;
        }
        if (mustMisfit.isEmpty()) {
            QVERIFY2(found.isEmpty(), "texts that do not fit (above)");
        } else {
            for (const QString& expected : mustMisfit) {
                const QString name = expected.section(" into ", 0, 0);
                const QString into = expected.section(" into ", 1);
                const bool named = std::any_of(found.begin(), found.end(), [&](const QString& misfit) {
                    return misfit.startsWith(name + " \"") &&
                           (into.isEmpty() || misfit.contains(" runs into " + into + " at "));
                });
                QVERIFY2(named, qPrintable(expected + " was not found out"));
            }
        }
        if (!lengthen && file.isEmpty()) {
            // The walk reached every rating the strength line shows.
            for (const StrengthRating rating : {StrengthRating::Weak, StrengthRating::Fair,
                                                StrengthRating::Strong, StrengthRating::VeryStrong}) {
                const QString word =
                    QStringLiteral("(%1)").arg(QString::fromStdString(std::string(ratingName(rating))));
                QVERIFY2(std::any_of(fit.texts().begin(), fit.texts().end(),
                                     [&](const QString& text) { return text.endsWith(word); }),
                         qPrintable(word));
            }
        }
    }

    // Every language the build says it has is there to be checked.
    void everyLanguageHasItsFile() {
        const QStringList languages =
            QStringLiteral(ZELVANE_TRANSLATED_LANGUAGES).split(',', Qt::SkipEmptyParts);
        for (const QString& language : languages) {
            const QString file = QDir(translationFolder()).filePath("zelvane_" + language + ".qm");
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        }
    }
};

QTEST_MAIN(TranslationFitTest)
#include "TranslationFitTest.moc"
