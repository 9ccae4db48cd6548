#pragma once
// Every modal box the program shows goes through this layer, so tests can answer them.
#include "engine/MessageSink.h"

#include <QString>

#include <string>

class QPrinter;
class QWidget;

// The printer dialog, without print-to-file or a selection range, over `parent`; false on Cancel. It
// comes with printing's module (output/PrintOnDemand.h), which the first Print loads.
using PrintDialog = bool (*)(QPrinter& printer, QWidget* parent);

class DialogLayer : public MessageSink {
public:
    ~DialogLayer() override = default;

    // A one-line input box; the edited text, or "" when the user cancels.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    // A file to write, confirmed before an existing one is replaced; "" on Cancel. `filters` holds
    // description-and-pattern pairs in Qt's form; the first is selected.
    virtual QString saveFileName(const QString& filters) = 0;
    // An existing file to read; "" on Cancel.
    virtual QString openFileName(const QString& filters) = 0;
    // Sets the printer up for a job: `showDialog` over the program's window; false on Cancel.
    virtual bool printSetup(QPrinter& printer, PrintDialog showDialog) = 0;
};
