#pragma once
// Every modal box the program shows goes through this layer, so tests can answer them.
#include "engine/MessageSink.h"

class DialogLayer : public MessageSink {
public:
    ~DialogLayer() override = default;
};
