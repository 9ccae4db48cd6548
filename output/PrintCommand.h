#pragma once
// File > Print: the visible result box on the system printer.
#include "ui/DialogLayer.h"
#include "ui/frmMain.h"

#include <QDateTime>

#include <functional>

void mnuFilePrint_Click(frmMain& window, DialogLayer& dialogs,
                        const std::function<QDateTime()>& now = &QDateTime::currentDateTime);
