#pragma once
// The main window: two settings panels in one place, the Working sign, the run buttons and menus.
// Its model is one settings value: the options handlers change it, and a run reads it.
#include "engine/MessageSink.h"
#include "engine/Settings.h"
#include "engine/words/WordTableSizes.h"
#include "ui/ClipboardClearer.h"
#include "ui/DialogLayer.h"

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class LaterFaces;
class QuantityBox;
class StrengthLine;

// What Display_Panel(k) does for each k.
inline constexpr int kShowPasswordPanel = 0;
inline constexpr int kShowPhrasePanel = 1;
inline constexpr int kShowPasswords = 3;
inline constexpr int kShowPassphrase = 4;
// The indexes of mnuOptPWD, which are also the panels' codes above.
inline constexpr int kCreatePasswords = 0;
inline constexpr int kCreatePassphrase = 1;
// The indexes of cboSpecial and cmdChoice.
inline constexpr int kPhraseSpecialList = 0;
inline constexpr int kPasswordSpecialList = 1;
inline constexpr int kRunButton = 0;
inline constexpr int kExitButton = 1;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // The window reports through `messages` (the quantity box's range check).
    explicit frmMain(MessageSink& messages);

    // Everything a run reads: the options as the handlers have left them.
    Settings settings() const { return settings_; }
    bool passwordMode() const { return settings_.product == Product::Passwords; }
    // How the strength line gets the word counts of the open database (StrengthLine::setWordTableCounter).
    void setWordTableCounter(std::function<WordTableSizes()> counter);
    // Asked when the window is about to close; false keeps it open.
    void setUnloadCheck(std::function<bool()> check);
    // Where the delay after which a copied result leaves the clipboard is timed (tests pass the time
    // themselves); the event loop's timers unless set.
    void setClipboardTimers(const TimerFactory& makeTimer);
    // Takes a copied result off the clipboard and the selection at once, where it is still there: the
    // program is ending.
    void clearCopiedResults();
    // The result box of the current mode, and its text with CR LF line breaks.
    QPlainTextEdit* activeResultBox() const;
    std::string resultText() const;

    // k = 0 shows the password panel, 1 the passphrase panel; 3 and 4 show `text` in the password or
    // the passphrase box.
    void Display_Panel(int k, const std::string& text = {});
    // The start-up state: the options of a fresh start, the lists filled, quantity 1, the caption
    // and the attribution line set; the omit list empty.
    void resetToDefaults();
    // Options > Omit These Characters: asks for the list, which replaces the one the settings hold.
    void mnuOptOmit_Click(DialogLayer& dialogs);

    // The quantity box's range check, with its message; Start runs it before a run reads the box.
    void checkQuantity();
    // What the run buttons and the Working sign show while a run goes on, or not.
    void showRunning(bool running);
    void setRunCaption(bool running);
    void clearResults();

signals:
    // A run button was clicked: kRunButton or kExitButton.
    void choiceClicked(int index);
    // Any option, the omit list or the mode may have changed.
    void optionsChanged();
    // The File and About commands and the omit command; the shell carries them out.
    void openChosen();
    void saveAsChosen();
    void printChosen();
    void omitChosen();
    void aboutChosen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    // One exclusive group of checkable items in `menu`, named name(0), name(1), …, each a caption
    // and the value it stands for: the group keeps one item checked, and a choice runs `handler`
    // with the item's value.
    template <typename Value>
    QList<QAction*> createChoiceGroup(QMenu* menu, const char* name,
                                      const QList<std::pair<QString, Value>>& items,
                                      void (frmMain::*handler)(Value));
    void createWorkingSign(QWidget* client);
    void createPasswordPanel(QWidget* client);
    void createPhrasePanel(QWidget* client);
    void createButtons(QWidget* client);
    void createStrengthLine(QWidget* client);
    void setTabOrderChain();

    // Options menu and list handlers, run by the user's choice or from code; mnuOptOmit_Click above.
    void Load_Combo_Boxes();
    void mnuOptPWD_Click(Product product);
    void mnuOptCharLength_Click(int length); // the password length, or the shortest word length
    void mnuOptCase_Click(CaseStyle style);
    void cboLength_Click();
    void cboSpecial_Click(int index); // kPhraseSpecialList or kPasswordSpecialList

    // The model. The length menu sets passwordLength in both modes; in passphrase mode it is also the
    // shortest word length the word-length list starts from.
    Settings settings_;
    std::function<bool()> unloadCheck_;
    ClipboardClearer* clipboardClearer_ = nullptr;
    LaterFaces* laterFaces_ = nullptr;
    QPixmap cornerPicture_;
    QuantityBox* quantityBox_ = nullptr;

    // Controls, named as in the window's layout.
    std::array<QPushButton*, 2> cmdChoice{};
    std::array<QComboBox*, 2> cboSpecial{};
    QComboBox* cboNbrCount = nullptr;
    QComboBox* cboLength = nullptr;
    QComboBox* cboNbrOfWords = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QPlainTextEdit* txtPasswords = nullptr;
    QPlainTextEdit* txtPassphrase = nullptr;
    QLabel* lblNbrCount = nullptr;
    QLabel* lblMyName = nullptr;
    StrengthLine* lblStrength = nullptr;
    QFrame* picWorking = nullptr;
    QFrame* fraPasswords = nullptr;
    QFrame* fraPhrase = nullptr;
    QList<QAction*> mnuOptPWD;
    QList<QAction*> mnuOptCharLength;
    QList<QAction*> mnuOptCase;
};
