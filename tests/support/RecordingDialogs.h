#pragma once
// The dialog layer for tests: records every message instead of showing it.
#include "ui/DialogLayer.h"

#include <vector>

class RecordingDialogs final : public DialogLayer {
public:
    void Show(const Message& message) override { messages.push_back(message); }
    std::vector<Message> messages;
};
