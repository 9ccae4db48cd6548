#pragma once
// File > Print: the visible result box on the system printer.
#include "engine/basPassphrase.h"
#include "ui/DialogLayer.h"
#include "ui/frmMain.h"

#include <QDateTime>

#include <functional>

void mnuFilePrint_Click(frmMain& window, const basPassphrase& engine, DialogLayer& dialogs,
                        const std::function<QDateTime()>& now = &QDateTime::currentDateTime);
