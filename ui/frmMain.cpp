#include "ui/frmMain.h"

#include "ui/Accessibility.h"
#include "ui/AppIcon.h"
#include "ui/FixedSizeWindow.h"
#include "ui/Fonts.h"
#include "ui/LineBreaks.h"
#include "ui/QuantityBox.h"
#include "ui/ResultBox.h"
#include "ui/ResultBoxKeys.h"
#include "ui/StrengthLine.h"
#include "ui/Twips.h"
#include "ui/VersionTexts.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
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
// A background the window fixes, with the text colours that stay readable on it (at least 4.5:1)
// whatever palette the desktop uses; disabled text is dimmer but still readable.
struct Surface {
    QColor background;
    QColor text;
    QColor disabledText;
};
const Surface kWindowGrey{QColor(0xE0, 0xE0, 0xE0), QColor(0x00, 0x00, 0x00), QColor(0x5A, 0x5A, 0x5A)};
const Surface kTeal{QColor(0x00, 0xC0, 0xC0), QColor(0x00, 0x00, 0x00), QColor(0x3A, 0x3A, 0x3A)};
// Nothing is written on the red itself; black is the only text colour readable on it.
const Surface kRed{QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0x00)};
const Surface kLightYellow{QColor(0xFF, 0xFF, 0x80), QColor(0x00, 0x00, 0x00), QColor(0x5A, 0x5A, 0x5A)};

constexpr int kClientWidth = 7050;
// The controls take 5640 twips; the strength line adds one line below them.
constexpr int kClientHeight = kStrengthLineTop + kStrengthLineHeight + 45;

struct SpecialEntry {
    const char* text;
    SpecialOption option;
};
// Both special considerations lists, in this order.
constexpr SpecialEntry kSpecialEntries[] = {{" 1-Alphabetic Only", SpecialOption::AlphabeticOnly},
                                            {" 2-Numeric Mix", SpecialOption::NumericMix},
                                            {" 3-Special Char Mix", SpecialOption::SpecialCharMix},
                                            {" 4-Numeric and Special", SpecialOption::NumericAndSpecial}};

QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

// The labels on the widget inherit its text colours; controls with their own backgrounds (lists,
// boxes, buttons) use other roles and keep the desktop's.
void fill(QWidget* widget, const Surface& surface) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, surface.background);
    palette.setColor(QPalette::Active, QPalette::WindowText, surface.text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, surface.text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, surface.disabledText);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFrame* makeFrame(QWidget* parent, const QString& name, QRect place, const Surface& colour) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(place);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    fill(frame, colour);
    return frame;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QRect place,
                  Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    // A caption padded for the layout is spoken without the padding.
    if (spokenText(text) != text) {
        label->setAccessibleName(spokenText(text));
    }
    return label;
}

// A list beside the label above it, which names it for screen readers.
QComboBox* makeList(QLabel* label, const QString& name, QRect place) {
    auto* list = new QComboBox(label->parentWidget());
    nameList(*list, spokenText(label->text()));
    list->setObjectName(name);
    list->setGeometry(place);
    list->setEditable(false);
    list->setFont(windowFont(Face::MsSansSerif, 8.25, true));
    label->setBuddy(list);
    return list;
}

QPlainTextEdit* makeResultBox(QWidget* parent, const QString& name, QRect place,
                              const QString& accessibleName, const QString& copyOneCaption) {
    auto* box = new ResultBox(parent, copyOneCaption);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(windowFont(Face::Fixedsys, 9, false));
    box->setAccessibleName(accessibleName);
    box->setTabChangesFocus(true);
    return box;
}

void makeCornerPicture(QWidget* parent, int index, int x, int y, const QPixmap& padlock) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(indexed("Picture1", index));
    picture->setGeometry(twipsRect(x, y, 510, 510));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setLineWidth(1);
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    picture->setPalette(palette);
    picture->setAutoFillBackground(true);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(padlock);
    markDecorative(*picture);
}

// The panel's title, which names the panel too.
QLabel* makePanelTitle(QFrame* parent, int index, const QString& text) {
    QLabel* title = makeLabel(parent, indexed("Label2", index), text, twipsRect(300, 300, 6090, 915));
    namePanel(*parent, spokenText(text));
    title->setFont(windowFont(Face::TimesNewRoman, 36, true, true));
    return title;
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
    client->setFont(windowFont(Face::MsSansSerif, 8.25, false));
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
    connect(this, &frmMain::optionsChanged, this, &frmMain::showStrength);

    keepFixedSize(*this);
    move(twipsToPixels(2700), twipsToPixels(2640));
}

void frmMain::createMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuFile(0)");
    QAction* mnuFileOpen = file->addAction("&Open");
    mnuFileOpen->setObjectName("mnuFileOpen");
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::openChosen);
    QAction* mnuFileSaveAs = file->addAction("Save &As");
    mnuFileSaveAs->setObjectName("mnuFileSaveAs");
    // The only way to save, so it takes the usual Save key.
    mnuFileSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuFileSaveAs, &QAction::triggered, this, &frmMain::saveAsChosen);
    file->addSeparator()->setObjectName("mnuBar1");
    QAction* mnuFilePrint = file->addAction("&Print");
    mnuFilePrint->setObjectName("mnuFilePrint");
    mnuFilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(mnuFilePrint, &QAction::triggered, this, &frmMain::printChosen);
    file->addSeparator()->setObjectName("mnuBar2");
    QAction* mnuFileExit = file->addAction("E&xit");
    mnuFileExit->setObjectName("mnuFileExit");
    mnuFileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);

    QMenu* options = menuBar()->addMenu("&Options");
    options->setObjectName("mnuOptions");
    QMenu* create = options->addMenu("What to &create");
    create->setObjectName("mnuOptCreate");
    mnuOptPWD =
        createChoiceGroup(create, "mnuOptPWD", {"Password", "P&assphrase"}, &frmMain::mnuOptPWD_Click);
    QMenu* length = options->addMenu("&Min word length");
    length->setObjectName("mnuOptLength");
    QStringList lengthCaptions;
    for (int chars = kMinPasswordLength; chars <= kWindowLimits.maxPasswordLength; ++chars) {
        lengthCaptions << QStringLiteral("%1 Chars").arg(chars);
    }
    mnuOptCharLength =
        createChoiceGroup(length, "mnuOptCharLength", lengthCaptions, &frmMain::mnuOptCharLength_Click);
    QMenu* typeCase = options->addMenu("&Type of case");
    typeCase->setObjectName("mnuOptTypeCase");
    mnuOptCase =
        createChoiceGroup(typeCase, "mnuOptCase", {"Lowercase", "Uppercase", "Propercase", "Mixed Case"},
                          &frmMain::mnuOptCase_Click);
    options->addSeparator()->setObjectName("mnuBar3");
    QAction* mnuOptOmit = options->addAction("Om&it These Characters");
    mnuOptOmit->setObjectName("mnuOptOmit");
    connect(mnuOptOmit, &QAction::triggered, this, &frmMain::omitChosen);

    QAction* mnuAbout = menuBar()->addAction("&About");
    mnuAbout->setObjectName("mnuAbout");
    connect(mnuAbout, &QAction::triggered, this, &frmMain::aboutChosen);
}

QList<QAction*> frmMain::createChoiceGroup(QMenu* menu, const char* name, const QStringList& captions,
                                           void (frmMain::*handler)(int)) {
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (int i = 0; i < captions.size(); ++i) {
        QAction* item = group->addAction(menu->addAction(captions[i]));
        item->setObjectName(indexed(name, i));
        item->setCheckable(true);
        item->setData(i);
    }
    connect(group, &QActionGroup::triggered, this, [this, handler](QAction* item) {
        (this->*handler)(item->data().toInt());
        emit optionsChanged();
    });
    return group->actions();
}

void frmMain::createWorkingSign(QWidget* client) {
    picWorking = new QFrame(client);
    picWorking->setObjectName("picWorking");
    picWorking->setGeometry(twipsRect(675, 1500, 5790, 1515));
    picWorking->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fill(picWorking, kRed);
    QLabel* working = makeLabel(picWorking, "lblWorking", "Working", twipsRect(150, 150, 5415, 1140),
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
    makePanelTitle(fraPasswords, 1, "Passwords");

    QFrame* frame5 = makeFrame(fraPasswords, "Frame5", twipsRect(225, 1275, 6315, 1215), kWindowGrey);
    namePanel(*frame5, fraPasswords->accessibleName());
    QLabel* quantityLabel =
        makeLabel(frame5, "Label3(1)", "Number of passwords to create", twipsRect(225, 225, 1530, 495));
    txtQuantity = new QLineEdit(frame5);
    txtQuantity->setObjectName("txtQuantity");
    txtQuantity->setGeometry(twipsRect(300, 675, 1365, 315));
    txtQuantity->setMaxLength(5);
    txtQuantity->setFont(windowFont(Face::MsSansSerif, 8.25, true));
    txtQuantity->setAccessibleName("Number of passwords to create");
    quantityLabel->setBuddy(txtQuantity);

    QLabel* specialLabel =
        makeLabel(frame5, "Label4", "Special Considerations", twipsRect(2250, 375, 1815, 315));
    cboSpecial[kPasswordSpecialList] =
        makeList(specialLabel, "cboSpecial(1)", twipsRect(2025, 675, 2340, 315));
    connect(cboSpecial[kPasswordSpecialList], &QComboBox::currentIndexChanged, this, [this] {
        cboSpecial_Click(kPasswordSpecialList);
        emit optionsChanged();
    });

    // Three lines of the stand-in face need a little more height than the original two did, so the
    // label starts higher and ends just above its list.
    lblNbrCount = makeLabel(frame5, "lblNbrCount", "  Number of letters per password to convert",
                            twipsRect(4500, 45, 1590, 600), Qt::AlignRight | Qt::AlignTop);
    cboNbrCount = makeList(lblNbrCount, "cboNbrCount", twipsRect(4875, 675, 1065, 315));

    txtPasswords = makeResultBox(fraPasswords, "txtPasswords", twipsRect(225, 2625, 6315, 1890), "Passwords",
                                 "Copy this password");
    txtPasswords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void frmMain::createPhrasePanel(QWidget* client) {
    fraPhrase = makeFrame(client, "fraPhrase", twipsRect(150, 150, 6765, 4740), kTeal);
    makeCornerPicture(fraPhrase, 0, 525, 450, cornerPicture_);
    makeCornerPicture(fraPhrase, 1, 5775, 450, cornerPicture_);
    makePanelTitle(fraPhrase, 0, "Passphrase");

    QFrame* frame3 = makeFrame(fraPhrase, "Frame3", twipsRect(225, 1275, 6315, 1215), kWindowGrey);
    namePanel(*frame3, fraPhrase->accessibleName());
    QLabel* lengthLabel =
        makeLabel(frame3, "Label1(0)", "Varying Word lengths", twipsRect(150, 375, 1590, 195));
    cboLength = makeList(lengthLabel, "cboLength", twipsRect(225, 675, 1440, 315));
    connect(cboLength, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            cboLength_Click();
            emit optionsChanged();
        }
    });
    QLabel* wordsLabel =
        makeLabel(frame3, "Label1(2)", "Number of words per phrase", twipsRect(1950, 225, 1515, 420));
    cboNbrOfWords = makeList(wordsLabel, "cboNbrOfWords", twipsRect(1950, 675, 1440, 315));
    QLabel* phraseSpecialLabel =
        makeLabel(frame3, "Label1(1)", "Special considerations", twipsRect(3825, 375, 1890, 270));
    cboSpecial[kPhraseSpecialList] =
        makeList(phraseSpecialLabel, "cboSpecial(0)", twipsRect(3600, 675, 2340, 315));
    connect(cboSpecial[kPhraseSpecialList], &QComboBox::currentIndexChanged, this, [this] {
        cboSpecial_Click(kPhraseSpecialList);
        emit optionsChanged();
    });

    txtPassphrase = makeResultBox(fraPhrase, "txtPassphrase", twipsRect(225, 2625, 6240, 1890), "Passphrase",
                                  "Copy this word");
    txtPassphrase->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    const char* captions[] = {"&Start", "E&xit"};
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
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }
}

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
        txtPasswords->setPlainText(toBoxText(text));
        break;
    case kShowPassphrase:
        txtPassphrase->setPlainText(toBoxText(text));
        break;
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
    cboNbrOfWords->setCurrentIndex(4);
    for (int index = 0; index < 2; ++index) {
        {
            const QSignalBlocker blocker(cboSpecial[index]);
            cboSpecial[index]->clear();
            for (const SpecialEntry& entry : kSpecialEntries) {
                addEntry(*cboSpecial[index], entry.text, static_cast<int>(entry.option));
            }
            cboSpecial[index]->setCurrentIndex(-1);
        }
        // Choosing from code runs the handler, as a choice by the user does.
        cboSpecial[index]->setCurrentIndex(0);
    }
}

QPlainTextEdit* frmMain::activeResultBox() const {
    return passwordMode() ? txtPasswords : txtPassphrase;
}

std::string frmMain::resultText() const {
    return fromBoxText(activeResultBox()->toPlainText());
}

void frmMain::resetToDefaults() {
    // No word length is chosen until passphrase mode is first picked; the omit list is empty.
    settings_ = Settings{};
    mnuOptPWD_Click(kCreatePasswords);
    mnuOptCase_Click(static_cast<int>(CaseStyle::Lower));
    cboSpecial_Click(kPasswordSpecialList);
    Load_Combo_Boxes();
    showRunning(false);
    lblMyName->setText(attributionLine());
    txtQuantity->setText(QStringLiteral("1"));
    setWindowTitle(programTitle());
    emit optionsChanged();
}

void frmMain::checkQuantity() {
    quantityBox_->checkRange();
}

void frmMain::setRunCaption(bool running) {
    cmdChoice[kRunButton]->setText(running ? QStringLiteral("&Stop") : QStringLiteral("&Start"));
}

void frmMain::showRunning(bool running) {
    if (running) {
        laterFaces_->apply();
    }
    setRunCaption(running);
    picWorking->setEnabled(running);
    picWorking->setVisible(running);
}

void frmMain::clearResults() {
    txtPassphrase->clear();
    txtPasswords->clear();
}

void frmMain::setClipboardTimers(const TimerFactory& makeTimer) {
    clipboardClearer_->setTimers(makeTimer);
}

void frmMain::clearCopiedResults() {
    clipboardClearer_->clearNow();
}

void frmMain::setUnloadCheck(std::function<bool()> check) {
    unloadCheck_ = std::move(check);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (unloadCheck_ && !unloadCheck_()) {
        event->ignore();
        return;
    }
    event->accept();
}
