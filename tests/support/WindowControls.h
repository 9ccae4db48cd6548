/*
 * Looks up one window's widgets and actions by object name when a WindowControls is built, and
 * keeps them as typed pointers for a test to read and drive. The default member initializers and
 * the constructor's loops both end in controlNamed, which stops the process on a missing control,
 * so a finished object holds no null pointer. It owns none of the controls and keeps a reference
 * to the window, so the window must outlive it.
 */
#pragma once
// The main window's controls, found by their object names, as a user's tools find them.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtGlobal>

#include <array>
#include <cstddef>

// The control of this name and type; a test cannot go on without it.
template <typename T> T* controlNamed(const QObject& window, const QString& name) {
    // The search goes through all descendants and matches the type as well as the name, so the
    // right name on another class of widget also gives null.
    T* control = window.findChild<T*>(name);
    if (control == nullptr) {
        qFatal("the window has no control named %s", qPrintable(name));
    }
    return control;
}

struct WindowControls {
    explicit WindowControls(const QObject& w) : window(w) {
        for (std::size_t i = 0; i < mnuOptCharLength.size(); ++i) {
            mnuOptCharLength[i] = indexed<QAction>("mnuOptCharLength", i);
        }
        for (std::size_t i = 0; i < mnuOptCase.size(); ++i) {
            mnuOptCase[i] = indexed<QAction>("mnuOptCase", i);
        }
    }

    template <typename T> T* named(const char* name) const { return controlNamed<T>(window, name); }
    template <typename T> T* indexed(const char* name, std::size_t index) const {
        // The name mnuOptCase with index 3 looks for mnuOptCase(3).
        return controlNamed<T>(window, QStringLiteral("%1(%2)").arg(name).arg(index));
    }

    // Must stay the first member: the initializers below run in declaration order and search
    // through this reference.
    const QObject& window;
    std::array<QPushButton*, 2> cmdChoice{indexed<QPushButton>("cmdChoice", 0),
                                          indexed<QPushButton>("cmdChoice", 1)};
    std::array<QComboBox*, 2> cboSpecial{indexed<QComboBox>("cboSpecial", 0),
                                         indexed<QComboBox>("cboSpecial", 1)};
    QComboBox* cboNbrCount = named<QComboBox>("cboNbrCount");
    QComboBox* cboLength = named<QComboBox>("cboLength");
    QComboBox* cboNbrOfWords = named<QComboBox>("cboNbrOfWords");
    QLineEdit* txtQuantity = named<QLineEdit>("txtQuantity");
    QPlainTextEdit* txtPasswords = named<QPlainTextEdit>("txtPasswords");
    QPlainTextEdit* txtPassphrase = named<QPlainTextEdit>("txtPassphrase");
    QLabel* lblNbrCount = named<QLabel>("lblNbrCount");
    QLabel* lblMyName = named<QLabel>("lblMyName");
    QLabel* lblStrength = named<QLabel>("lblStrength");
    QFrame* picWorking = named<QFrame>("picWorking");
    QFrame* fraPasswords = named<QFrame>("fraPasswords");
    QFrame* fraPhrase = named<QFrame>("fraPhrase");

    QAction* mnuFileOpen = named<QAction>("mnuFileOpen");
    QAction* mnuFileSaveAs = named<QAction>("mnuFileSaveAs");
    QAction* mnuFilePrint = named<QAction>("mnuFilePrint");
    QAction* mnuFileExit = named<QAction>("mnuFileExit");
    std::array<QAction*, 2> mnuOptPWD{indexed<QAction>("mnuOptPWD", 0), indexed<QAction>("mnuOptPWD", 1)};
    // Null until the constructor's body fills it, after the members with initializers are set.
    std::array<QAction*, 18> mnuOptCharLength{};
    std::array<QAction*, 4> mnuOptCase{};
    QAction* mnuOptOmit = named<QAction>("mnuOptOmit");
    QAction* mnuAbout = named<QAction>("mnuAbout");
};
