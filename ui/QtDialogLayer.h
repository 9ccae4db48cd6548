#pragma once
// The dialog layer on Qt's own dialogs.
#include "ui/DialogLayer.h"

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

// Where the file dialogs open: the user's documents folder, or home when there is none. Not the
// current folder, which is the program's own.
QString fileDialogStartFolder();
// The extension a save dialog adds to a typed name without one, under this filter: "txt" for
// "Text Files (*.txt)", none for "All Files (*)".
QString defaultSuffixOf(const QString& nameFilter);
// Sets up a file dialog as the dialog layer shows it: start folder, filters, and for saving the
// extension of the chosen filter.
void prepareFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode,
                       const QString& filters);

class QtDialogLayer final : public DialogLayer {
public:
    void setParentWindow(QWidget* parent) { parent_ = parent; }
    void show(const Message& message) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    QString saveFileName(const QString& filters) override;
    QString openFileName(const QString& filters) override;
    bool printSetup(QPrinter& printer, PrintDialog showDialog) override;

private:
    QString fileDialog(QFileDialog::AcceptMode accept, QFileDialog::FileMode mode, const QString& filters);
    QPointer<QWidget> parent_;
};
