#include "engine/generator/basPassphrase.h"

#include "engine/Floor.h"
#include "engine/TextUtil.h"
#include "engine/Wipe.h"
#include "engine/words/WordDatabase.h"

#include <algorithm>
#include <exception>
#include <new>

namespace {
constexpr std::size_t kLongestWord = 8;

void showBuildError(MessageSink& messages, const char* routine, const std::exception& error) {
    messages.show(Message{"Building Passphrase",
                          std::string("Error") + "0" + error.what() + "\nRoutine:  " + routine,
                          MessageIcon::None});
}
} // namespace

bool basPassphrase::groupIsBlank() const {
    return trim(strSpecialWord).empty();
}

// Joins the n slots: word(i), or the special group in its slot; each followed by a space.
// Empty after a stop.
template <typename WordAt> std::string basPassphrase::joinWords(WordAt wordAt) {
    const auto n = static_cast<std::size_t>(lngNbrOfWords);
    const bool withGroup = !groupIsBlank();
    std::string result;
    // Words are at most kLongestWord letters: with room for all of them the phrase never moves and
    // leaves a copy behind.
    result.reserve(n * (std::max(kLongestWord, strSpecialWord.size()) + 1));
    for (std::size_t i = 1; i <= n; ++i) {
        // The group takes the place of a word rather than adding a slot: with n = 5 and position 3
        // the phrase is words 1 and 2, the group, then words 4 and 5.
        if (withGroup && static_cast<std::int64_t>(i) == intSpecialPos) {
            result += strSpecialWord;
        } else {
            result += wordAt(i);
        }
        result += ' ';
        if (yieldStopped()) {
            wipe(result);
            return {};
        }
    }
    return result;
}

void basPassphrase::Create_Special_Word(NonLetterKind group) {
    wipe(astrWords);
    avntOrder.clear();
    wipe(strSpecialWord);
    // The group is as long as the longest word allowed: lengths 4 to 7 give 7 characters, while a
    // maximum of 0 with a minimum of 5 gives 5.
    const int k = intMaxWordLen != 0 ? intMaxWordLen : intMinWordLen;
    drawCharacters(group, k, strSpecialWord);
    if (!groupIsBlank()) {
        Shuffle_Numbers(lngNbrOfWords);
        // In passphrase mode the shuffle holds 1..n, so its first entry is a random slot. With no
        // group the old position stays, and joinWords ignores it.
        intSpecialPos = static_cast<std::int16_t>(avntOrder[1]);
    }
}

void basPassphrase::Build_Passphrase(WordSource& words) {
    wipe(strOutput);
    if (intMaxWordLen != 0) {
        strOutput = Build_Using_Multiple_Lengths(words);
    } else {
        strOutput = Build_Using_Same_Length(words, tableForLength(intMinWordLen));
    }
    // The phrase holds them now.
    wipe(astrWords);
    wipe(strSpecialWord);
    if (trim(strOutput).empty()) {
        return;
    }
    Apply_Case_Style();
}

std::string basPassphrase::Build_Using_Same_Length(WordSource& words, const std::string& table) {
    if (!readWords(words, table, lngNbrOfWords)) {
        return {};
    }
    try {
        if (!groupIsBlank() && lngNbrOfWords == 1) {
            return std::string(trim(astrWords[1]));
        }
        std::string result = joinWords([&](std::size_t i) -> const std::string& { return astrWords[i]; });
        const WipeOnExit<std::string> wipeResult(result);
        return std::string(trim(result));
    } catch (const std::bad_alloc&) {
        throw; // told by run, as wherever else a run runs out of memory
    } catch (const std::exception& error) {
        showBuildError(messages_, "Build_Using_Same_Length", error);
        return {};
    }
}

std::string basPassphrase::Build_Using_Multiple_Lengths(WordSource& words) {
    OneBased<std::string> pool;
    const WipeOnExit<OneBased<std::string>> wipePool(pool);
    // Room for every word, so the pool never moves and leaves copies behind.
    if (intMaxWordLen >= intMinWordLen && lngNbrOfWords > 0) {
        pool.reserve(static_cast<std::size_t>(intMaxWordLen - intMinWordLen + 1) *
                     static_cast<std::size_t>(lngNbrOfWords));
    }
    for (int length = intMinWordLen; length <= intMaxWordLen; ++length) {
        wipe(astrWords);
        if (!readWords(words, tableForLength(length), lngNbrOfWords)) {
            return {};
        }
        for (std::size_t i = 1; i <= astrWords.size(); ++i) {
            pool.push_back(astrWords[i]);
            if (yieldStopped()) {
                return {};
            }
        }
    }
    try {
        Shuffle_Numbers(static_cast<std::int32_t>(pool.size()));
        if (!groupIsBlank() && lngNbrOfWords == 1) {
            return std::string(trim(pool[1]));
        }
        std::string result = joinWords([&](std::size_t i) -> const std::string& {
            return pool[static_cast<std::size_t>(avntOrder[i])];
        });
        const WipeOnExit<std::string> wipeResult(result);
        return std::string(trim(result));
    } catch (const std::bad_alloc&) {
        throw; // told by run, as wherever else a run runs out of memory
    } catch (const std::exception& error) {
        showBuildError(messages_, "Build_Using_Multiple_Lengths", error);
        return {};
    }
}

bool basPassphrase::readWords(WordSource& words, const std::string& table, std::int32_t n) {
    avntOrder.clear();
    // The returned span views avntOrder itself, so it holds only until the next shuffle or clear.
    return words.Read_Words(table, n, astrWords, [this](std::int32_t count) {
        Shuffle_Numbers(count);
        return std::span<const std::int32_t>(avntOrder.values());
    });
}
