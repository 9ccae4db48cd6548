/*
 * Builds a passphrase in two steps that share the engine's state. Create_Special_Word must run
 * first: it leaves the group in strSpecialWord, blank when there is none, and its slot in
 * intSpecialPos. Build_Passphrase then reads words through one of the two builders, which join
 * them with the group in its slot, and applies the case style to the result. Text that held words
 * is wiped as soon as the next stage has its copy, and a stop or a failure travels upward as an
 * empty string.
 */
#include "engine/Passphrase.h"

#include "engine/Floor.h"
#include "engine/TextUtil.h"
#include "engine/Wipe.h"
#include "engine/WordDatabase.h"

#include <algorithm>
#include <exception>

namespace {
// Used only to size the reservation in joinWords; a longer word would let the phrase reallocate
// and leave an unwiped copy in the freed buffer.
constexpr std::size_t kLongestWord = 8;

// A blank group means that the phrase has none, and intSpecialPos must then be ignored because it
// may be left from an earlier run.
bool groupIsBlank(const basPassphrase& engine) {
    return trim(engine.strSpecialWord).empty();
}

void showBuildError(basPassphrase& engine, const char* routine, const std::exception& error) {
    engine.messages().show(Message{"Building Passphrase",
                                   std::string("Error") + "0" + error.what() + "\nRoutine:  " + routine,
                                   MessageIcon::None});
}

// Joins the n slots: word(i), or the special group in its slot; each followed by a space.
// Empty after a stop.
template <typename WordAt> std::string joinWords(basPassphrase& engine, WordAt wordAt) {
    const auto n = static_cast<std::size_t>(engine.lngNbrOfWords);
    const bool withGroup = !groupIsBlank(engine);
    std::string result;
    // Words are at most kLongestWord letters: with room for all of them the phrase never moves and
    // leaves a copy behind.
    result.reserve(n * (std::max(kLongestWord, engine.strSpecialWord.size()) + 1));
    for (std::size_t i = 1; i <= n; ++i) {
        // The group takes the place of a word rather than adding one: with 4 slots and the group
        // in slot 2, the phrase is word 1, group, word 3, word 4, and word 2 is not used.
        if (withGroup && static_cast<std::int64_t>(i) == engine.intSpecialPos) {
            result += engine.strSpecialWord;
        } else {
            result += wordAt(i);
        }
        result += ' ';
        if (engine.yieldStopped()) {
            wipe(result);
            return {};
        }
    }
    return result;
}
} // namespace

void Create_Special_Word(basPassphrase& engine, const Settings& settings) {
    const NonLetterKind group = nonLetterKind(settings.phraseSpecial, engine.aintOmit);
    wipe(engine.astrWords);
    engine.avntOrder.clear();
    wipe(engine.strSpecialWord);
    // The group is as long as the longest word allowed, or as the single word length when
    // intMaxWordLen is 0.
    const int k = engine.intMaxWordLen != 0 ? engine.intMaxWordLen : engine.intMinWordLen;
    for (int i = 0; i < k; ++i) {
        switch (group) {
        case NonLetterKind::Digit:
            engine.strSpecialWord += engine.digitChar();
            break;
        case NonLetterKind::Special:
            engine.strSpecialWord += static_cast<char>(engine.Special_Char());
            break;
        case NonLetterKind::DigitOrSpecial:
            engine.strSpecialWord += static_cast<char>(engine.Numeric_Or_Special_Char());
            break;
        case NonLetterKind::None:
            break;
        }
    }
    if (!groupIsBlank(engine)) {
        // The first entry of a shuffle over the word slots serves as a random slot for the group.
        engine.Shuffle_Numbers(engine.lngNbrOfWords);
        engine.intSpecialPos = static_cast<std::int16_t>(engine.avntOrder[1]);
    }
}

void Build_Passphrase(basPassphrase& engine) {
    wipe(engine.strOutput);
    // An intMaxWordLen of 0 stands for a single word length, held in intMinWordLen.
    if (engine.intMaxWordLen != 0) {
        engine.strOutput = Build_Using_Multiple_Lengths(engine);
    } else {
        engine.strOutput = Build_Using_Same_Length(engine, tableForLength(engine.intMinWordLen));
    }
    // The phrase holds them now.
    wipe(engine.astrWords);
    wipe(engine.strSpecialWord);
    // After a stop or a failure there is no text to apply a case style to.
    if (trim(engine.strOutput).empty()) {
        return;
    }
    engine.Apply_Case_Style();
}

std::string Build_Using_Same_Length(basPassphrase& engine, const std::string& table) {
    if (!Read_Words(engine, table, engine.lngNbrOfWords)) {
        return {};
    }
    try {
        // With a single slot the group would replace the only word, so the word is returned alone.
        if (!groupIsBlank(engine) && engine.lngNbrOfWords == 1) {
            return std::string(trim(engine.astrWords[1]));
        }
        // The lambda names a reference as its return type because it would otherwise return a copy
        // of each word, which nothing wipes.
        std::string result =
            joinWords(engine, [&](std::size_t i) -> const std::string& { return engine.astrWords[i]; });
        // The trimmed copy is made before this guard runs, so the untrimmed phrase is wiped
        // without harming the returned one.
        const WipeOnExit<std::string> wipeResult(result);
        return std::string(trim(result));
    } catch (const std::exception& error) {
        showBuildError(engine, "Build_Using_Same_Length", error);
        return {};
    }
}

std::string Build_Using_Multiple_Lengths(basPassphrase& engine) {
    OneBased<std::string> pool;
    // Covers each way out of the function, including the early returns below.
    const WipeOnExit<OneBased<std::string>> wipePool(pool);
    // Room for every word, so the pool never moves and leaves copies behind.
    if (engine.intMaxWordLen >= engine.intMinWordLen && engine.lngNbrOfWords > 0) {
        // The check above keeps a negative difference or count from turning into a huge size_t.
        // Lengths 4 to 6 with 5 words reserve 3 * 5 = 15 items.
        pool.reserve(static_cast<std::size_t>(engine.intMaxWordLen - engine.intMinWordLen + 1) *
                     static_cast<std::size_t>(engine.lngNbrOfWords));
    }
    // Every length supplies a full set of lngNbrOfWords words, so the phrase can draw on any mix
    // of lengths.
    for (int length = engine.intMinWordLen; length <= engine.intMaxWordLen; ++length) {
        wipe(engine.astrWords);
        if (!Read_Words(engine, tableForLength(length), engine.lngNbrOfWords)) {
            return {};
        }
        for (std::size_t i = 1; i <= engine.astrWords.size(); ++i) {
            pool.push_back(engine.astrWords[i]);
            if (engine.yieldStopped()) {
                return {};
            }
        }
    }
    try {
        // The shuffle covers the whole pool, while joinWords asks for only the first lngNbrOfWords
        // entries: with 15 words pooled and 5 slots, avntOrder[1] to avntOrder[5] pick the words.
        engine.Shuffle_Numbers(static_cast<std::int32_t>(pool.size()));
        if (!groupIsBlank(engine) && engine.lngNbrOfWords == 1) {
            return std::string(trim(pool[1]));
        }
        std::string result = joinWords(engine, [&](std::size_t i) -> const std::string& {
            return pool[static_cast<std::size_t>(engine.avntOrder[i])];
        });
        const WipeOnExit<std::string> wipeResult(result);
        return std::string(trim(result));
    } catch (const std::exception& error) {
        // An index outside the pool throws from OneBased and ends up here, as a message and an
        // empty phrase.
        showBuildError(engine, "Build_Using_Multiple_Lengths", error);
        return {};
    }
}
