// A run the system gives no more memory ends with a message in plain words, wherever it ran out, and
// leaves the generator as fit for the next run as any failure does.
#include "engine/OutOfMemory.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "support/FixedClock.h"
#include "support/LengthTables.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <new>

namespace {
using rows::PrintTo;

// Twenty words of each length, so every setting below finds the words it needs.
std::string listText() {
    std::string text;
    for (int length = 3; length <= 8; ++length) {
        for (const auto& row : numberedWords(length, 20)) {
            text += row.second + "\n";
        }
    }
    return text;
}

// The list's words, until the read that is to find no memory.
class ExhaustedWords final : public WordSource {
public:
    ExhaustedWords(WordSource& words, int failingRead) : words_(words), failingRead_(failingRead) {}
    bool Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                    const NumberShuffle& shuffle) override {
        if (++reads_ == failingRead_) {
            throw std::bad_alloc();
        }
        return words_.Read_Words(table, n, words, shuffle);
    }
    WordTableSizes count() const override { return words_.count(); }

private:
    WordSource& words_;
    int failingRead_;
    int reads_ = 0;
};

// The generator whose yield, at the yield `failingYield`, finds no memory: as an allocation anywhere
// between two yields would.
struct ExhaustedRun {
    explicit ExhaustedRun(int failingYield)
        : random(SodiumRandom::fromSeed(7)), engine(
                                                 random, clock,
                                                 [this, failingYield] {
                                                     if (++yields == failingYield) {
                                                         throw std::bad_alloc();
                                                     }
                                                 },
                                                 messages),
          list(messages, LengthTables::byLength(listText())) {}
    SodiumRandom random;
    FixedClock clock;
    RecordingMessages messages;
    int yields = 0;
    basPassphrase engine;
    LengthTables list;
};

struct OutOfMemoryCase {
    const char* name;
    const char* settings;
};

class RunOutOfMemory : public testing::TestWithParam<OutOfMemoryCase> {
protected:
    // Ends the run as one that ran out of memory, told once, and the next run works (that it keeps no
    // text of the run is GeneratorWipeTest's).
    static void expectOutOfMemory(basPassphrase& engine, WordSource& words, const RecordingMessages& messages,
                                  const Settings& settings, const std::string& result) {
        EXPECT_EQ(result, "");
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].title, "Out of Memory");
        EXPECT_EQ(messages.messages[0].text, "The system has no more memory to give, and the run was ended.");
        EXPECT_NE(engine.run(settings, words), "");
        EXPECT_EQ(messages.messages.size(), 1u);
    }
};

TEST_P(RunOutOfMemory, AtEveryYieldOfTheRun) {
    const Settings settings = *parseSettings(GetParam().settings);
    ExhaustedRun whole(0);
    ASSERT_NE(whole.engine.run(settings, whole.list), "");
    ASSERT_GT(whole.yields, 0);
    for (int failing = 1; failing <= whole.yields; ++failing) {
        SCOPED_TRACE(failing);
        ExhaustedRun run(failing);
        const std::string result = run.engine.run(settings, run.list);
        expectOutOfMemory(run.engine, run.list, run.messages, settings, result);
    }
}

class ReadOutOfMemory : public RunOutOfMemory {};

TEST_P(ReadOutOfMemory, AtEveryReadOfWords) {
    const Settings settings = *parseSettings(GetParam().settings);
    for (int failing = 1; failing <= std::max(1, settings.maxWordLength - settings.minWordLength + 1);
         ++failing) {
        SCOPED_TRACE(failing);
        ExhaustedRun run(0);
        ExhaustedWords words(run.list, failing);
        const std::string result = run.engine.run(settings, words);
        expectOutOfMemory(run.engine, words, run.messages, settings, result);
    }
}

const OutOfMemoryCase kPassphrases[] = {{"PassphraseOfOneLength", "passphrase words=5 word-length=5 group=4"},
                                        {"PassphraseOfARange", "passphrase words=4 word-length=3-6 group=2"}};
const auto kRowName = [](const testing::TestParamInfo<OutOfMemoryCase>& info) { return info.param.name; };

INSTANTIATE_TEST_SUITE_P(Runs, RunOutOfMemory,
                         testing::Values(OutOfMemoryCase{"Passwords",
                                                         "passwords count=30 length=12 special=3 convert=4"},
                                         kPassphrases[0], kPassphrases[1]),
                         kRowName);
INSTANTIATE_TEST_SUITE_P(Phrases, ReadOutOfMemory, testing::ValuesIn(kPassphrases), kRowName);
} // namespace
