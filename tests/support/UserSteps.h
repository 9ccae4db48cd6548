#pragma once
// A user's steps written as short texts, for UI tests whose rows list what the user does.
#include "support/ListChoice.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QtTest>

// One user step: "pwd N", "length N" and "case N" trigger menu items; "special X", "convert N",
// "words X", "count N" and "group X" choose list entries; "quantity N" types the quantity; "omit X"
// answers the omit command.
inline void perform(TestProgram& t, const QString& step) {
    frmMain& w = t.window();
    const WindowControls c(w);
    const QString verb = step.section(' ', 0, 0);
    const QString rest = step.section(' ', 1);
    if (verb == "pwd") {
        c.mnuOptPWD[rest.toUInt()]->trigger();
    } else if (verb == "length") {
        c.mnuOptCharLength[rest.toUInt()]->trigger();
    } else if (verb == "case") {
        c.mnuOptCase[rest.toUInt()]->trigger();
    } else if (verb == "special") {
        choose(c.cboSpecial[kPasswordSpecialList], " " + rest);
    } else if (verb == "convert") {
        choose(c.cboNbrCount, " " + rest);
    } else if (verb == "words") {
        choose(c.cboLength, " " + rest);
    } else if (verb == "count") {
        choose(c.cboNbrOfWords, " " + rest);
    } else if (verb == "group") {
        choose(c.cboSpecial[kPhraseSpecialList], " " + rest);
    } else if (verb == "quantity") {
        c.txtQuantity->setText(rest);
    } else if (verb == "omit") {
        t.dialogs.answers.push_back(rest.toStdString());
        c.mnuOptOmit->trigger();
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}
