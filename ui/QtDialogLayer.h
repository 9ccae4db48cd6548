#pragma once
// The dialog layer on Qt's own dialogs.
#include "ui/DialogLayer.h"

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

class QtDialogLayer final : public DialogLayer {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Show(const Message& message) override;
    std::string Input_Box(const std::string& prompt, const std::string& title,
                          const std::string& defaultText) override;
    QString Save_File_Name(const QString& filters) override;
    QString Open_File_Name(const QString& filters) override;
    bool Print_Setup(QPrinter& printer) override;

private:
    QString File_Dialog(QFileDialog::AcceptMode accept, QFileDialog::FileMode mode, const QString& filters);
    QPointer<QWidget> parent_;
};
