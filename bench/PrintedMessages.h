#pragma once
// Benchmarks show no boxes: a message the engine reports goes to stderr, so a failing run is seen.
#include "engine/MessageSink.h"

#include <cstdio>

class PrintedMessages final : public MessageSink {
public:
    void Show(const Message& message) override {
        std::fprintf(stderr, "%s: %s\n", message.title.c_str(), message.text.c_str());
    }
};
