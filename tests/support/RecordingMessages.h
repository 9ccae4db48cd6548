#pragma once
// A message sink for engine tests: records every message.
#include "engine/MessageSink.h"

#include <vector>

class RecordingMessages final : public MessageSink {
public:
    void show(const Message& message) override { messages.push_back(message); }
    std::vector<Message> messages;
};
