#pragma once
// What printing's module gives the program that loads it (output/PrintOnDemand.h): the module is
// built from output/PrintModule.cpp, File > Print and the print layout, and is the one part of the
// program that links Qt PrintSupport.
#include "engine/Settings.h"
#include "ui/DialogLayer.h"

#include <QDateTime>

#include <functional>
#include <string>

struct PrintModuleCalls {
    // mnuFilePrint_Click (output/PrintCommand.h).
    void (*print)(std::string text, Product product, DialogLayer& dialogs,
                  const std::function<QDateTime()>& now);
};

// The module's file, and the one symbol it exports: a function returning its calls.
inline constexpr const char* kPrintModuleFile = "zelvane-print.so";
inline constexpr const char* kPrintModuleEntry = "zelvanePrintModule";
using PrintModuleEntry = const PrintModuleCalls* (*)();
