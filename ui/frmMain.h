#pragma once
// The main window: two settings panels in one place, the Working sign, the run buttons and menus.
#include "engine/basPassphrase.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(basPassphrase& engine);

    // The window's own values.
    std::int16_t intCharLength = 8;
    std::int32_t lngNbrCount = 0;
    bool blnAlphaOnly = true;
    std::int16_t intOmitCount = 0;
    std::string strSaveText;
    std::string strFileName;

    // k = 0 shows the password panel, 1 the passphrase panel; 3 and 4 show strOutput in their box.
    void Display_Panel(int k);
    void Load_Combo_Boxes();

    // Options menu and list handlers, run by the user's choice or from code.
    void mnuOptPWD_Click(int index);        // 0 passwords, 1 passphrases
    void mnuOptCharLength_Click(int index); // length index + 3
    void mnuOptCase_Click(int index);       // a CaseType
    void cboLength_Click();
    void cboSpecial_Click(int index); // 0 passphrase panel, 1 password panel
    void showWorking(bool shown);
    void setAttribution(const QString& text);

    // Wiring from the shell: run button clicks, and whether a close request may proceed.
    std::function<void(int)> onChoice;
    std::function<bool()> onUnloadRequest;
    // Runs a change of the generator's options, or holds it until a running batch has ended.
    std::function<void(std::function<void()>)> whenIdle;
    void applyChange(std::function<void()> change);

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
    QFrame* picWorking = nullptr;
    QFrame* fraPasswords = nullptr;
    QFrame* fraPhrase = nullptr;

    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileExit = nullptr;
    std::array<QAction*, 2> mnuOptPWD{};
    std::array<QAction*, 18> mnuOptCharLength{};
    std::array<QAction*, 4> mnuOptCase{};
    QAction* mnuOptOmit = nullptr;
    QAction* mnuAbout = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void createWorkingSign(QWidget* client);
    void createPasswordPanel(QWidget* client);
    void createPhrasePanel(QWidget* client);
    void createButtons(QWidget* client);
    void setTabOrderChain();

    basPassphrase& engine_;
};
