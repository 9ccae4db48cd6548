#pragma once
// The word source of a run that has none: a password run needs no words, and a passphrase run
// without a word database reports, as a closed database does, that none is open.
#include "engine/MessageSink.h"
#include "engine/Wipe.h"
#include "engine/words/WordSource.h"
#include "engine/words/WordTables.h"

class NoWords final : public WordSource {
public:
    explicit NoWords(MessageSink& messages) : messages_(messages) {}

    bool Read_Words(const std::string&, std::int32_t n, OneBased<std::string>& words,
                    const NumberShuffle&) override {
        wipe(words);
        words.assignEmpty(static_cast<std::size_t>(n < 0 ? 0 : n));
        return showNoDatabase(messages_);
    }
    WordTableSizes count() const override { return {}; }

private:
    MessageSink& messages_;
};
