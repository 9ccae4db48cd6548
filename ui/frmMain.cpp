#include "ui/frmMain.h"

#include "ui/Accessibility.h"
#include "ui/AppIcon.h"
#include "ui/FixedSizeWindow.h"
#include "ui/Fonts.h"
#include "ui/LaterFaces.h"
#include "ui/LineBreaks.h"
#include "ui/OmitList.h"
#include "ui/QuantityBox.h"
#include "ui/ResultBoxKeys.h"
#include "ui/StrengthLine.h"
#include "ui/Twips.h"
#include "ui/VersionTexts.h"
#include "ui/WindowParts.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <utility>

namespace {
constexpr int kClientWidth = 7050;
// The controls take 5640 twips; the strength line is one line below them, which end at 5565.
constexpr int kStrengthLineTop = 5610;
constexpr int kStrengthLineHeight = 255;
// The controls take 5640 twips; the strength line adds one line below them.
constexpr int kClientHeight = kStrengthLineTop + kStrengthLineHeight + 45;

struct SpecialEntry {
    const char* text;
    SpecialOption option;
};
// Both special considerations lists, in this order.
constexpr SpecialEntry kSpecialEntries[] = {
    {QT_TRANSLATE_NOOP("frmMain", " 1-Alphabetic Only"), SpecialOption::AlphabeticOnly},
    {QT_TRANSLATE_NOOP("frmMain", " 2-Numeric Mix"), SpecialOption::NumericMix},
    {QT_TRANSLATE_NOOP("frmMain", " 3-Special Char Mix"), SpecialOption::SpecialCharMix},
    {QT_TRANSLATE_NOOP("frmMain", " 4-Numeric and Special"), SpecialOption::NumericAndSpecial}};

// A word-length entry's longest length; its shortest is the entry's value. 0: one length only.
constexpr int kLongestWordRole = Qt::UserRole + 1;

// The word-length list for a shortest length of 3 to 8: " All n", then " n to m" up to 8.
void fillWordLengths(QComboBox& list, int shortest) {
    addEntry(list, QCoreApplication::translate("frmMain", " All %1").arg(shortest), shortest);
    list.setItemData(list.count() - 1, 0, kLongestWordRole);
    for (int longest = shortest + 1; longest <= kMaxWordLength; ++longest) {
        addEntry(list, QCoreApplication::translate("frmMain", " %1 to %2").arg(shortest).arg(longest),
                 shortest);
        list.setItemData(list.count() - 1, longest, kLongestWordRole);
    }
}

// The item of a choice group that carries `value`; null when none does.
template <typename Value> QAction* itemFor(const QList<QAction*>& items, Value value) {
    for (QAction* item : items) {
        if (item->data().value<Value>() == value) {
            return item;
        }
    }
    return nullptr;
}

// The option of a special considerations list; none chosen means no conversion.
SpecialOption chosenOption(const QComboBox& list) {
    const QVariant value = list.currentData();
    return value.isValid() ? static_cast<SpecialOption>(value.toInt()) : SpecialOption::AlphabeticOnly;
}
} // namespace

frmMain::frmMain(MessageSink& messages) {
    setObjectName("frmMain");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(appIcon());
    // One picture for the four corners, drawn for the screen the window opens on.
    cornerPicture_ = appIconPixmap(devicePixelRatioF());

    laterFaces_ = new LaterFaces(*this);

    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    client->setFont(textFont());
    fill(client, kWindowGrey);
    setCentralWidget(client);

    createMenus();
    createPasswordPanel(client);
    createPhrasePanel(client);
    createButtons(client);
    createStrengthLine(client);
    createWorkingSign(client);
    setTabOrderChain();

    quantityBox_ = new QuantityBox(*txtQuantity, messages);
    clipboardClearer_ = new ClipboardClearer(this);
    auto* keys = new ResultBoxKeys(this);
    keys->watch(*txtPasswords);
    keys->watch(*txtPassphrase);
    // The lists and the box without a handler of their own set their value here.
    connect(txtQuantity, &QLineEdit::textChanged, this, [this] {
        settings_.quantity = quantityBox_->quantity();
        emit optionsChanged();
    });
    connect(cboNbrCount, &QComboBox::currentIndexChanged, this, [this] {
        settings_.lettersToConvert = cboNbrCount->currentData().toInt(); // 0 when the list is empty
        emit optionsChanged();
    });
    connect(cboNbrOfWords, &QComboBox::currentIndexChanged, this, [this] {
        settings_.words = cboNbrOfWords->currentData().toInt();
        emit optionsChanged();
    });
    connect(this, &frmMain::optionsChanged, this, [this] { lblStrength->showStrengthOf(settings_); });

    keepFixedSize(*this);
    move(twipsToPixels(2700), twipsToPixels(2640));
}

template <typename Value>
QList<QAction*> frmMain::createChoiceGroup(QMenu* menu, const char* name,
                                           const QList<std::pair<QString, Value>>& items,
                                           void (frmMain::*handler)(Value)) {
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (int i = 0; i < items.size(); ++i) {
        QAction* item = group->addAction(menu->addAction(items[i].first));
        item->setObjectName(indexed(name, i));
        item->setCheckable(true);
        markChoice(*item);
        item->setData(QVariant::fromValue(items[i].second));
    }
    connect(group, &QActionGroup::triggered, this, [this, handler](QAction* item) {
        (this->*handler)(item->data().value<Value>());
        emit optionsChanged();
    });
    return group->actions();
}

void frmMain::createMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName("mnuFile(0)");
    QAction* mnuFileOpen = file->addAction(tr("&Open"));
    mnuFileOpen->setObjectName("mnuFileOpen");
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::openChosen);
    QAction* mnuFileSaveAs = file->addAction(tr("Save &As"));
    mnuFileSaveAs->setObjectName("mnuFileSaveAs");
    // The only way to save, so it takes the usual Save key.
    mnuFileSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuFileSaveAs, &QAction::triggered, this, &frmMain::saveAsChosen);
    file->addSeparator()->setObjectName("mnuBar1");
    QAction* mnuFilePrint = file->addAction(tr("&Print"));
    mnuFilePrint->setObjectName("mnuFilePrint");
    mnuFilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(mnuFilePrint, &QAction::triggered, this, &frmMain::printChosen);
    file->addSeparator()->setObjectName("mnuBar2");
    QAction* mnuFileExit = file->addAction(tr("E&xit"));
    mnuFileExit->setObjectName("mnuFileExit");
    mnuFileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);

    QMenu* options = menuBar()->addMenu(tr("&Options"));
    options->setObjectName("mnuOptions");
    QMenu* create = options->addMenu(tr("What to &create"));
    create->setObjectName("mnuOptCreate");
    mnuOptPWD = createChoiceGroup<Product>(
        create, "mnuOptPWD", {{tr("Password"), Product::Passwords}, {tr("P&assphrase"), Product::Passphrase}},
        &frmMain::mnuOptPWD_Click);
    QMenu* length = options->addMenu(tr("&Min word length"));
    length->setObjectName("mnuOptLength");
    QList<std::pair<QString, int>> lengths;
    for (int chars = kMinPasswordLength; chars <= kWindowLimits.maxPasswordLength; ++chars) {
        lengths.append({tr("%1 Chars").arg(chars), chars});
    }
    mnuOptCharLength =
        createChoiceGroup<int>(length, "mnuOptCharLength", lengths, &frmMain::mnuOptCharLength_Click);
    QMenu* typeCase = options->addMenu(tr("&Type of case"));
    typeCase->setObjectName("mnuOptTypeCase");
    mnuOptCase = createChoiceGroup<CaseStyle>(typeCase, "mnuOptCase",
                                              {{tr("Lowercase"), CaseStyle::Lower},
                                               {tr("Uppercase"), CaseStyle::Upper},
                                               {tr("Propercase"), CaseStyle::Proper},
                                               {tr("Mixed Case"), CaseStyle::Mixed}},
                                              &frmMain::mnuOptCase_Click);
    options->addSeparator()->setObjectName("mnuBar3");
    QAction* mnuOptOmit = options->addAction(tr("Om&it These Characters"));
    mnuOptOmit->setObjectName("mnuOptOmit");
    connect(mnuOptOmit, &QAction::triggered, this, &frmMain::omitChosen);

    QAction* mnuAbout = menuBar()->addAction(tr("&About"));
    mnuAbout->setObjectName("mnuAbout");
    connect(mnuAbout, &QAction::triggered, this, &frmMain::aboutChosen);
}

void frmMain::createWorkingSign(QWidget* client) {
    picWorking = new QFrame(client);
    picWorking->setObjectName("picWorking");
    picWorking->setGeometry(twipsRect(675, 1500, 5790, 1515));
    picWorking->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fill(picWorking, kRed);
    QLabel* working = makeLabel(picWorking, "lblWorking", tr("Working"), twipsRect(150, 150, 5415, 1140),
                                Qt::AlignHCenter | Qt::AlignVCenter);
    fill(working, kLightYellow);
    laterFaces_->add(*working, windowFont(Face::TimesNewRoman, 48, true, true));
    picWorking->hide();
    picWorking->raise();
}

void frmMain::createPasswordPanel(QWidget* client) {
    fraPasswords = makeFrame(client, "fraPasswords", twipsRect(150, 150, 6765, 4740), kTeal);
    makeCornerPicture(fraPasswords, 2, 525, 450, cornerPicture_);
    makeCornerPicture(fraPasswords, 3, 5775, 450, cornerPicture_);
    makePanelTitle(fraPasswords, 1, tr("Passwords"));

    QFrame* frame5 = makeListFrame(fraPasswords, "Frame5", twipsRect(225, 1275, 6315, 1215));
    namePanel(*frame5, fraPasswords->accessibleName());
    QLabel* quantityLabel =
        makeLabel(frame5, "Label3(1)", tr("Number of passwords to create"), twipsRect(225, 225, 1530, 495));
    quantityLabel->setFont(textFont());
    txtQuantity = new QLineEdit(frame5);
    txtQuantity->setObjectName("txtQuantity");
    txtQuantity->setGeometry(twipsRect(300, 675, 1365, 315));
    txtQuantity->setMaxLength(5);
    txtQuantity->setFont(listFont());
    txtQuantity->setAccessibleName(tr("Number of passwords to create"));
    quantityLabel->setBuddy(txtQuantity);

    QLabel* specialLabel =
        makeLabel(frame5, "Label4", tr("Special Considerations"), twipsRect(2250, 375, 1815, 315));
    cboSpecial[kPasswordSpecialList] =
        makeList(specialLabel, "cboSpecial(1)", twipsRect(2025, 675, 2340, 315));
    connect(cboSpecial[kPasswordSpecialList], &QComboBox::currentIndexChanged, this, [this] {
        cboSpecial_Click(kPasswordSpecialList);
        emit optionsChanged();
    });

    // Three lines of the stand-in face need a little more height than the original two did, so the
    // label starts higher and ends just above its list.
    lblNbrCount = makeLabel(frame5, "lblNbrCount", tr("  Number of letters per password to convert"),
                            twipsRect(4500, 45, 1590, 600), Qt::AlignRight | Qt::AlignTop);
    cboNbrCount = makeList(lblNbrCount, "cboNbrCount", twipsRect(4875, 675, 1065, 315));

    txtPasswords = makeResultBox(fraPasswords, "txtPasswords", twipsRect(225, 2625, 6315, 1890),
                                 tr("Passwords"), tr("Copy this password"));
    txtPasswords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    laterFaces_->add(*txtPasswords, resultFont());
}

void frmMain::createPhrasePanel(QWidget* client) {
    fraPhrase = makeFrame(client, "fraPhrase", twipsRect(150, 150, 6765, 4740), kTeal);
    makeCornerPicture(fraPhrase, 0, 525, 450, cornerPicture_);
    makeCornerPicture(fraPhrase, 1, 5775, 450, cornerPicture_);
    makePanelTitle(fraPhrase, 0, tr("Passphrase"));

    QFrame* frame3 = makeListFrame(fraPhrase, "Frame3", twipsRect(225, 1275, 6315, 1215));
    namePanel(*frame3, fraPhrase->accessibleName());
    QLabel* lengthLabel =
        makeLabel(frame3, "Label1(0)", tr("Varying Word lengths"), twipsRect(150, 375, 1590, 195));
    cboLength = makeList(lengthLabel, "cboLength", twipsRect(225, 675, 1440, 315));
    connect(cboLength, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            cboLength_Click();
            emit optionsChanged();
        }
    });
    QLabel* wordsLabel =
        makeLabel(frame3, "Label1(2)", tr("Number of words per phrase"), twipsRect(1950, 225, 1515, 420));
    cboNbrOfWords = makeList(wordsLabel, "cboNbrOfWords", twipsRect(1950, 675, 1440, 315));
    QLabel* phraseSpecialLabel =
        makeLabel(frame3, "Label1(1)", tr("Special considerations"), twipsRect(3825, 375, 1890, 270));
    cboSpecial[kPhraseSpecialList] =
        makeList(phraseSpecialLabel, "cboSpecial(0)", twipsRect(3600, 675, 2340, 315));
    connect(cboSpecial[kPhraseSpecialList], &QComboBox::currentIndexChanged, this, [this] {
        cboSpecial_Click(kPhraseSpecialList);
        emit optionsChanged();
    });

    txtPassphrase = makeResultBox(fraPhrase, "txtPassphrase", twipsRect(225, 2625, 6240, 1890),
                                  tr("Passphrase"), tr("Copy this word"));
    txtPassphrase->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    laterFaces_->add(*txtPassphrase, resultFont());
    // Keeps its selection visible when it loses the focus.
    QPalette palette = txtPassphrase->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    txtPassphrase->setPalette(palette);
    fraPhrase->hide();
}

void frmMain::createButtons(QWidget* client) {
    const QString captions[] = {tr("&Start"), tr("E&xit")};
    const int lefts[] = {4200, 5625};
    for (int i = 0; i < 2; ++i) {
        cmdChoice[i] = new QPushButton(captions[i], client);
        cmdChoice[i]->setObjectName(indexed("cmdChoice", i));
        cmdChoice[i]->setGeometry(twipsRect(lefts[i], 5025, 1215, 465));
        cmdChoice[i]->setFont(windowFont(Face::MsSansSerif, 9.75, true));
        connect(cmdChoice[i], &QPushButton::clicked, this, [this, i] { emit choiceClicked(i); });
    }
    lblMyName = makeLabel(client, "lblMyName", QString(), twipsRect(375, 5100, 2565, 465),
                          Qt::AlignLeft | Qt::AlignTop);
    lblMyName->setFont(windowFont(Face::MsSansSerif, 8.25, true));
}

void frmMain::createStrengthLine(QWidget* client) {
    lblStrength = new StrengthLine(client);
    lblStrength->setObjectName("lblStrength");
    lblStrength->setGeometry(twipsRect(375, kStrengthLineTop, 6300, kStrengthLineHeight));
}

// Needs all of these widgets to exist. Both panels are in the one chain: Tab passes over hidden
// widgets, so the same order serves either mode.
void frmMain::setTabOrderChain() {
    QWidget* order[] = {cboLength,
                        cboNbrOfWords,
                        cboSpecial[kPhraseSpecialList],
                        txtQuantity,
                        cboSpecial[kPasswordSpecialList],
                        cboNbrCount,
                        cmdChoice[kRunButton],
                        cmdChoice[kExitButton],
                        txtPasswords,
                        txtPassphrase};
    // Links neighbours from front to back, since each call places the second widget right after
    // the first: ten widgets take nine calls. The test on i + 1 keeps order[i + 1] inside the
    // array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }
}

namespace {
// The passwords of a batch are laid out in columns of spaces; a passphrase is one, with spaces.
int resultsIn(const std::string& text, bool phrase) {
    if (phrase) {
        return text.find_first_not_of(" \r\n") == std::string::npos ? 0 : 1;
    }
    int count = 0;
    bool inResult = false;
    for (const char c : text) {
        const bool apart = c == ' ' || c == '\r' || c == '\n';
        count += !apart && !inResult ? 1 : 0;
        inResult = !apart;
    }
    return count;
}
} // namespace

void frmMain::Display_Panel(int k, const std::string& text) {
    switch (k) {
    case kShowPasswordPanel:
        fraPhrase->hide();
        fraPasswords->show();
        break;
    case kShowPhrasePanel:
        fraPasswords->hide();
        fraPhrase->show();
        break;
    case kShowPasswords:
    case kShowPassphrase: {
        QPlainTextEdit* box = k == kShowPasswords ? txtPasswords : txtPassphrase;
        box->setPlainText(toBoxText(text));
        // The focus stays where it was, so screen readers are told of the result and where it is.
        announce(*this, resultAnnouncement(k == kShowPassphrase, resultsIn(text, k == kShowPassphrase),
                                           lblStrength->text(), tabPressesTo(*this, *box)));
        break;
    }
    default:
        break;
    }
}

void frmMain::Load_Combo_Boxes() {
    cboNbrCount->clear();
    {
        const QSignalBlocker blocker(cboNbrOfWords);
        cboNbrOfWords->clear();
        for (int i = kMinWords; i <= kMaxWords; ++i) {
            addEntry(*cboNbrOfWords, QStringLiteral(" %1").arg(i), i);
        }
    }
    const Settings defaults{};
    cboNbrOfWords->setCurrentIndex(cboNbrOfWords->findData(defaults.words));
    for (int index = 0; index < 2; ++index) {
        {
            const QSignalBlocker blocker(cboSpecial[index]);
            cboSpecial[index]->clear();
            for (const SpecialEntry& entry : kSpecialEntries) {
                addEntry(*cboSpecial[index], tr(entry.text), static_cast<int>(entry.option));
            }
            cboSpecial[index]->setCurrentIndex(-1);
        }
        const SpecialOption option =
            index == kPasswordSpecialList ? defaults.passwordSpecial : defaults.phraseSpecial;
        // Choosing from code runs the handler, as a choice by the user does.
        cboSpecial[index]->setCurrentIndex(cboSpecial[index]->findData(static_cast<int>(option)));
    }
}

// The Options menu and the panels' lists: what to create, the length, the case style, the word
// lengths and the special considerations. Each handler sets its part of the settings.
void frmMain::mnuOptPWD_Click(Product product) {
    // Each menu's group takes the check mark off the item that had it.
    if (QAction* item = itemFor(mnuOptPWD, product)) {
        item->setChecked(true);
    }
    settings_.product = product;
    // Either choice starts over from its mode's default length, even when the mode stays.
    const Settings defaults{};
    const bool passwords = product == Product::Passwords;
    mnuOptCharLength_Click(passwords ? defaults.passwordLength : defaults.minWordLength);
    Display_Panel(passwords ? kShowPasswordPanel : kShowPhrasePanel);
}

void frmMain::mnuOptCharLength_Click(int length) {
    const bool passwords = passwordMode();
    // No word is longer than kMaxWordLength, so the longer lengths are for passwords alone.
    for (QAction* item : std::as_const(mnuOptCharLength)) {
        if (item->data().value<int>() > kMaxWordLength) {
            item->setVisible(passwords);
        }
    }
    // Only a length the menu shows.
    QAction* item = itemFor(mnuOptCharLength, length);
    if (item && item->isVisible()) {
        // A hidden item loses its check mark too.
        item->setChecked(true);
        settings_.passwordLength = length;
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

void frmMain::mnuOptCase_Click(CaseStyle style) {
    if (QAction* item = itemFor(mnuOptCase, style)) {
        item->setChecked(true);
    }
    settings_.caseStyle = style;
}

void frmMain::mnuOptOmit_Click(DialogLayer& dialogs) {
    // The box shows the list as it is; Cancel gives an empty line, which empties it.
    const std::string answer =
        dialogs.inputBox(omitPrompt(), tr(kOmitTitle.data()).toStdString(), omitDefault(settings_.omit));
    settings_.omit = storeOmitted(answer);
    emit optionsChanged();
}

QPlainTextEdit* frmMain::activeResultBox() const {
    return passwordMode() ? txtPasswords : txtPassphrase;
}

// Reads the box of the current mode, whichever control has the focus. The text is taken as it
// stands now, with edits the user has made.
std::string frmMain::resultText() const {
    return fromBoxText(activeResultBox()->toPlainText());
}

void frmMain::resetToDefaults() {
    // No word length is chosen until passphrase mode is first picked; the omit list is empty.
    const Settings defaults{};
    settings_ = defaults;
    mnuOptPWD_Click(defaults.product);
    mnuOptCase_Click(defaults.caseStyle);
    cboSpecial_Click(kPasswordSpecialList);
    Load_Combo_Boxes();
    showRunning(false);
    lblMyName->setText(attributionLine());
    txtQuantity->setText(QString::number(defaults.quantity));
    setWindowTitle(programTitle());
    emit optionsChanged();
}

void frmMain::checkQuantity() {
    quantityBox_->checkRange();
}

void frmMain::setRunCaption(bool running) {
    cmdChoice[kRunButton]->setText(running ? tr("&Stop") : tr("&Start"));
}

void frmMain::showRunning(bool running) {
    if (running) {
        // Has to come before the sign is made visible, so that it appears in its own font. A call
        // with false, as in resetToDefaults, does not ask for the font.
        laterFaces_->apply();
    }
    setRunCaption(running);
    picWorking->setEnabled(running);
    picWorking->setVisible(running);
}

void frmMain::clearResults() {
    // clear() also drops a box's undo history, so Ctrl+Z does not bring the old result back. Both
    // boxes are emptied, whatever the mode.
    txtPassphrase->clear();
    txtPasswords->clear();
}

void frmMain::setClipboardTimers(const TimerFactory& makeTimer) {
    clipboardClearer_->setTimers(makeTimer);
}

void frmMain::clearCopiedResults() {
    clipboardClearer_->clearNow();
}

void frmMain::setWordTableCounter(std::function<WordTableSizes()> counter) {
    lblStrength->setWordTableCounter(std::move(counter));
    lblStrength->showStrengthOf(settings_);
}

void frmMain::setUnloadCheck(std::function<bool()> check) {
    unloadCheck_ = std::move(check);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // With no check set the window simply closes. A check that returns false keeps it open: the
    // ignored event cancels the close.
    if (unloadCheck_ && !unloadCheck_()) {
        event->ignore();
        return;
    }
    event->accept();
}
