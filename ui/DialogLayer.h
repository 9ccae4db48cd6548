#pragma once
// Every modal box the program shows goes through this layer, so tests can answer them.
#include "engine/MessageSink.h"

#include <string>

class DialogLayer : public MessageSink {
public:
    ~DialogLayer() override = default;

    // A one-line input box; the edited text, or "" when the user cancels.
    virtual std::string Input_Box(const std::string& prompt, const std::string& title,
                                  const std::string& defaultText) = 0;
};
