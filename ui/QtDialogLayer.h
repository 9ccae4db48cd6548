#pragma once
// The dialog layer on Qt's own dialogs.
#include "ui/DialogLayer.h"

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

class QtDialogLayer final : public DialogLayer {
public:
    void setParentWindow(QWidget* parent) { parent_ = parent; }
    void show(const Message& message) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    QString saveFileName(const QString& filters) override;
    QString openFileName(const QString& filters) override;
    bool printSetup(QPrinter& printer) override;

private:
    QString fileDialog(QFileDialog::AcceptMode accept, QFileDialog::FileMode mode, const QString& filters);
    QPointer<QWidget> parent_;
};
