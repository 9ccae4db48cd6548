#pragma once
// An engine and a word database for benchmarks: the production random source and clock, yield bound to a
// no-op, and messages printed to stderr, so a failing run is seen.
#include "engine/generator/RandomDraws.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/random/SystemClock.h"
#include "engine/words/WordDatabase.h"

#include <cstdio>

class PrintedMessages final : public MessageSink {
public:
    void show(const Message& message) override {
        std::fprintf(stderr, "%s: %s\n", message.title.c_str(), message.text.c_str());
    }
};

struct BenchEngine {
    SodiumRandom random;
    SystemClock clock;
    PrintedMessages messages;
    basPassphrase engine{random, clock, [] {}, messages};
    // The drawing routines alone, on the same source; password mode until told otherwise.
    RandomDraws draws{random, clock};
    WordDatabase words{messages};
};
