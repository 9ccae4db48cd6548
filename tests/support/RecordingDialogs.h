#pragma once
// The dialog layer for tests: records every box and answers input boxes from a script.
#include "ui/DialogLayer.h"

#include <deque>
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

    void Show(const Message& message) override { messages.push_back(message); }

    // The next scripted answer; none stands for Cancel, as does an empty script.
    std::string Input_Box(const std::string& prompt, const std::string& title,
                          const std::string& defaultText) override {
        inputs.push_back({prompt, title, defaultText});
        if (answers.empty()) {
            return {};
        }
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer.value_or(std::string());
    }

    std::vector<Message> messages;
    std::vector<InputRequest> inputs;
    std::deque<std::optional<std::string>> answers;
};
