#pragma once
// File > Print: the visible result box on the system printer.
#include "engine/Settings.h"
#include "ui/DialogLayer.h"

#include <QDateTime>

#include <functional>
#include <string>

// Prints `text`, the result box of `product`'s panel with CR LF line breaks, under the panel's title.
// The command takes the text over and wipes it, and its own copies, whichever way it ends.
void mnuFilePrint_Click(std::string text, Product product, DialogLayer& dialogs,
                        const std::function<QDateTime()>& now = &QDateTime::currentDateTime);
