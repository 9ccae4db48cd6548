// The generator keeps none of the text a run made, however the run ends: once the caller has the
// result, the generator's own memory holds no password, word or group of it. The test replaces the
// program's allocator (support/FreedBlockWatch.cpp) and looks into every block the generator frees
// when it goes, itself included, so it is a program of its own.
#include "engine/Wipe.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/words/WordList.h"
#include "support/FixedClock.h"
#include "support/FreedBlockWatch.h"
#include "support/LengthTables.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {
using rows::PrintTo;

// Twelve words of each length from five letters on, each starting "qz" so that nothing else in
// memory looks like one.
std::string listText() {
    std::string text;
    for (int length = 5; length <= 8; ++length) {
        for (int i = 0; i < 12; ++i) {
            std::string word = "qz" + std::string(static_cast<std::size_t>(length - 2), 'a');
            word[2] = static_cast<char>('a' + i);
            word.back() = static_cast<char>('a' + length);
            text += word + "\n";
        }
    }
    return text;
}

std::vector<std::string> tokensOf(const std::string& text) {
    std::vector<std::string> tokens;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

enum class Ending { Made, Stopped, OutOfMemory, FailedRead };

struct WipeCase {
    const char* name;
    const char* settings;
    Ending ending;
    int atYield = 0; // where a stop or the want of memory comes
};

// A generator on the heap, so that its own block is looked into too, with the seams of one seed.
struct HeapEngine {
    explicit HeapEngine(Yield yield)
        : random(SodiumRandom::fromSeed(31)),
          engine(std::make_unique<basPassphrase>(random, clock, std::move(yield), messages)) {}
    SodiumRandom random;
    FixedClock clock;
    RecordingMessages messages;
    std::unique_ptr<basPassphrase> engine;
};

class KeptText : public testing::TestWithParam<WipeCase> {};

TEST_P(KeptText, NoneOnceTheRunIsOver) {
    const WipeCase& c = GetParam();
    Settings settings = *parseSettings(c.settings);
    RecordingMessages listMessages;
    LengthTables list(listMessages, LengthTables::byLength(listText()));

    // The same seed makes the same draws, so a whole run tells what a cut-short one holds; and every
    // word of the list is looked for as well.
    std::vector<std::string> secrets;
    {
        HeapEngine whole({});
        std::string made = whole.engine->run(settings, list);
        ASSERT_NE(made, "");
        for (std::string& token : tokensOf(made)) {
            // A stop in the middle of a batch leaves whole passwords before it; a phrase's words are
            // looked for in lower case, as they are read.
            for (char& ch : token) {
                ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
            }
            secrets.push_back(token);
        }
        wipe(made);
    }
    for (const std::string& word : tokensOf(listText())) {
        secrets.push_back(word);
    }
    if (c.ending == Ending::FailedRead) {
        settings.words = 13; // more than a table holds
    }

    int yields = 0;
    basPassphrase* running = nullptr;
    HeapEngine cut([&] {
        if (++yields != c.atYield) {
            return;
        }
        if (c.ending == Ending::Stopped) {
            running->requestStop();
        } else if (c.ending == Ending::OutOfMemory) {
            throw std::bad_alloc();
        }
    });
    running = cut.engine.get();
    std::string result = cut.engine->run(settings, list);
    EXPECT_EQ(result.empty(), c.ending != Ending::Made);
    const bool told = !cut.messages.messages.empty() || !listMessages.messages.empty();
    EXPECT_EQ(told, c.ending == Ending::OutOfMemory || c.ending == Ending::FailedRead);
    wipe(result);

    FreedBlockWatch& watch = freedBlockWatch();
    watch.secrets = &secrets;
    watch.found = 0;
    watch.watching = true;
    cut.engine.reset();
    watch.watching = false;
    EXPECT_EQ(watch.found.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, KeptText,
    testing::Values(
        WipeCase{"PasswordsMade", "passwords count=20 length=12 special=4 convert=3 case=mixed",
                 Ending::Made},
        WipeCase{"PasswordsStopped", "passwords count=20 length=12 special=4 convert=3", Ending::Stopped,
                 200},
        WipeCase{"PasswordsOutOfMemory", "passwords count=20 length=12 special=3 convert=3",
                 Ending::OutOfMemory, 200},
        WipeCase{"PhraseMade", "passphrase words=4 word-length=6 group=4 case=mixed", Ending::Made},
        WipeCase{"PhraseOfARangeMade", "passphrase words=5 word-length=5-8 group=3", Ending::Made},
        WipeCase{"PhraseOfOneWord", "passphrase words=1 word-length=7 group=2", Ending::Made},
        WipeCase{"PhraseStopped", "passphrase words=5 word-length=5-8 group=3", Ending::Stopped, 12},
        WipeCase{"PhraseOutOfMemory", "passphrase words=5 word-length=5-8 group=4", Ending::OutOfMemory, 22},
        WipeCase{"PhraseWithTooFewWords", "passphrase words=5 word-length=6 group=4", Ending::FailedRead}),
    [](const testing::TestParamInfo<WipeCase>& info) { return info.param.name; });
// A word list's words run up to 32 letters, four times the database's longest: a phrase of them is
// joined in room made for them all the same, so no block freed on the way holds a part of it.
TEST(KeptTextOfLongWords, NoneOnceThePhraseIsMade) {
    std::string text;
    for (int length = 20; length <= 32; ++length) {
        for (int i = 0; i < 2; ++i) {
            std::string word = "qz" + std::string(static_cast<std::size_t>(length - 2), 'a' + i);
            word.back() = static_cast<char>('a' + length - 20);
            text += word + "\n";
        }
    }
    RecordingMessages listMessages;
    WordList list(listMessages);
    list.takeText(text);
    std::vector<std::string> secrets = tokensOf(text);
    for (const char* options : {"passphrase words=14", "passphrase words=14 group=4 case=mixed"}) {
        SCOPED_TRACE(options);
        HeapEngine made({});
        // Every block freed while the phrase is made, and the generator's own when it goes.
        FreedBlockWatch& watch = freedBlockWatch();
        watch.secrets = &secrets;
        watch.found = 0;
        watch.watching = true;
        std::string phrase = made.engine->run(*parseSettings(options), list);
        watch.watching = false;
        ASSERT_GT(phrase.size(), 14u * 20);
        wipe(phrase);
        watch.watching = true;
        made.engine.reset();
        watch.watching = false;
        EXPECT_EQ(watch.found.load(), 0);
    }
}
} // namespace
