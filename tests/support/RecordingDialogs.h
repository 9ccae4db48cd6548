#pragma once
// The dialog layer for tests: records every box and answers input boxes from a script.
#include "ui/DialogLayer.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class RecordingDialogs final : public DialogLayer {
public:
    struct InputRequest {
        std::string prompt;
        std::string title;
        std::string defaultText;
    };

    void show(const Message& message) override { messages.push_back(message); }

    // The next scripted answer; none stands for Cancel, as does an empty script.
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override {
        inputs.push_back({prompt, title, defaultText});
        if (answers.empty()) {
            return {};
        }
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer.value_or(std::string());
    }

    // Scripted file names; an empty script or "" stands for Cancel.
    QString saveFileName(const QString& filters) override {
        fileFilters.push_back(filters);
        ++saveDialogs;
        return next(saveNames);
    }
    QString openFileName(const QString& filters) override {
        fileFilters.push_back(filters);
        ++openDialogs;
        return next(openNames);
    }
    // With no answer set the printer dialog is cancelled; otherwise the answer sets the printer up.
    bool printSetup(QPrinter& printer, PrintDialog) override {
        ++printDialogs;
        return printAnswer && printAnswer(printer);
    }

    std::vector<Message> messages;
    std::deque<QString> saveNames;
    std::deque<QString> openNames;
    std::vector<QString> fileFilters;
    std::function<bool(QPrinter&)> printAnswer;
    int saveDialogs = 0;
    int openDialogs = 0;
    int printDialogs = 0;
    std::vector<InputRequest> inputs;
    std::deque<std::optional<std::string>> answers;

private:
    static QString next(std::deque<QString>& names) {
        if (names.empty()) {
            return {};
        }
        QString name = names.front();
        names.pop_front();
        return name;
    }
};
