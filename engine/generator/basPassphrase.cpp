#include "engine/generator/basPassphrase.h"

#include "engine/OutOfMemory.h"
#include "engine/TextUtil.h"
#include "engine/Translatable.h"
#include "engine/Wipe.h"
#include "engine/words/NoWords.h"
#include "engine/words/WordTables.h"

#include <algorithm>
#include <exception>
#include <new>
#include <span>
#include <utility>

// The phrase's word lengths are the tables' lengths.
static_assert(kMinWordLength == kShortestWord && kMaxWordLength == kLongestWord);

basPassphrase::basPassphrase(RandomSource& random, Clock& clock, Yield yield, MessageSink& messages)
    : draws_(random, clock), yield_(std::move(yield)), messages_(messages) {}

std::string basPassphrase::run(const Settings& settings, WordSource& words) {
    try {
        useSettings(settings);
        if (blnPasswordMode) {
            Create_Passwords();
        } else {
            Create_Special_Word();
            Build_Passphrase(words);
        }
    } catch (const std::bad_alloc&) {
        // Whatever routine it reached, the run failed for want of memory, not for a fault of its own;
        // what it had made goes.
        wipe(strOutput);
        wipe(astrWords);
        wipe(strSpecialWord);
        blnStop = false;
        messages_.show(outOfMemoryMessage());
        return {};
    }
    // A stop ends only the run it came in.
    blnStop = false;
    std::string result = std::move(strOutput);
    // A short text lies inside the string object, and the move copies it.
    wipe(strOutput);
    return result;
}

std::string basPassphrase::run(const Settings& settings) {
    NoWords none(messages_);
    return run(settings, none);
}

void basPassphrase::useSettings(const Settings& settings) {
    blnPasswordMode = settings.product == Product::Passwords;
    draws_.useRules(DrawRules{blnPasswordMode, settings.caseStyle, settings.omit});
    quantity_ = static_cast<std::int16_t>(settings.quantity < 1 ? 1 : settings.quantity);
    passwordLength_ = static_cast<std::int16_t>(settings.passwordLength < 1 ? 1 : settings.passwordLength);
    conversion_ = nonLetterKind(settings.passwordSpecial, settings.omit);
    lettersToConvert_ = settings.lettersToConvert;
    lngNbrOfWords = settings.words;
    intMinWordLen = static_cast<std::int16_t>(settings.minWordLength);
    intMaxWordLen = static_cast<std::int16_t>(settings.maxWordLength);
    group_ = nonLetterKind(settings.phraseSpecial, settings.omit);
}

bool basPassphrase::yieldStopped() {
    if (yield_) {
        yield_();
    }
    return blnStop;
}

// Passwords.

namespace {
// Passwords per line for a password length.
int passwordsPerLine(int charLength) {
    if (charLength >= 13 && charLength <= 20) {
        return 2;
    }
    if (charLength >= 9 && charLength <= 12) {
        return 3;
    }
    if (charLength >= 6 && charLength <= 8) {
        return 4;
    }
    if (charLength >= 4 && charLength <= 5) {
        return 5;
    }
    return 6;
}
} // namespace

void basPassphrase::convertLetters(std::string& password) {
    const std::int32_t count = lettersToConvert_;
    if (count <= 0 || conversion_ == NonLetterKind::None) {
        return;
    }
    const auto length = static_cast<std::int32_t>(password.size());
    const OneBased<std::int32_t>& avntOrder = draws_.Shuffle_Numbers(length - 1);
    const std::int32_t last = count < length - 1 ? count : length - 1;
    // The characters are drawn together after the letters, into room the password has reserved,
    // then put in their places.
    const auto letters = static_cast<std::size_t>(length);
    draws_.drawCharacters(conversion_, last, password);
    for (std::int32_t k = 1; k <= last; ++k) {
        password[static_cast<std::size_t>(avntOrder[static_cast<std::size_t>(k)] - 1)] =
            password[letters + static_cast<std::size_t>(k) - 1];
    }
    password.resize(letters);
}

void basPassphrase::Create_Passwords() {
    // The last batch is wiped before the buffer is reused or, by the reserve below, freed.
    wipe(strOutput);
    draws_.randomize();
    const auto length = static_cast<std::size_t>(passwordLength_);
    strOutput.reserve(static_cast<std::size_t>(quantity_) * (length + 1));

    std::string password;
    const WipeOnExit<std::string> wipePassword(password);
    // Grown in place, it would leave its first letters in the old buffer; the converted characters
    // are drawn into its second half.
    password.reserve(2 * length);

    for (std::int16_t made = 0; made < quantity_; ++made) {
        password.clear();
        if (!draws_.drawLetters(length, password, [this] { return yieldStopped(); })) {
            wipe(strOutput);
            return;
        }
        convertLetters(password);

        strOutput += password;
        strOutput += ' ';
        if (yieldStopped()) {
            wipe(strOutput);
            return;
        }
    }
    Format_Passwords(quantity_);
}

void basPassphrase::Format_Passwords(std::int16_t quantity) {
    draws_.Apply_Case_Style(strOutput);
    const int perLine = passwordsPerLine(passwordLength_);
    const std::size_t width = static_cast<std::size_t>(passwordLength_) + 5;

    // The batch is consumed from the front; a cursor stands for removing what was taken.
    const std::string& batch = strOutput;
    std::size_t cursor = 0;
    std::string result;
    const WipeOnExit<std::string> wipeResult(result);
    // Room for every password in its column and every line break, so the result never moves and
    // leaves a copy behind.
    const auto perLineCount = static_cast<std::size_t>(perLine);
    const std::size_t lines = (static_cast<std::size_t>(quantity) + perLineCount - 1) / perLineCount;
    result.reserve(static_cast<std::size_t>(quantity) * width + lines * kCrLf.size());

    for (int b = 1; b <= quantity; b += perLine) {
        for (int step = 0; step < perLine; ++step) {
            const std::size_t space = batch.find(' ', cursor);
            if (space != std::string::npos) {
                const std::string_view password =
                    trim(std::string_view(batch).substr(cursor, space + 1 - cursor));
                cursor = space + 1;
                result += password;
                if (password.size() < width) {
                    result.append(width - password.size(), ' ');
                }
            }
            if (yieldStopped()) {
                wipe(strOutput);
                return;
            }
        }
        if (yieldStopped()) {
            wipe(result);
            break;
        }
        const std::size_t last = result.find_last_not_of(' ');
        result.resize(last == std::string::npos ? 0 : last + 1);
        const std::size_t first = result.find_first_not_of(' ');
        if (first != std::string::npos && first > 0) {
            result.erase(0, first);
        }
        result += kCrLf;
    }
    wipe(strOutput);
    strOutput = std::move(result);
}

// Passphrases.

namespace {
void showBuildError(MessageSink& messages, const char* routine, const std::exception& error) {
    messages.show(Message{ZELVANE_TR_NOOP("Engine", "Building Passphrase"),
                          std::string("Error") + "0" + error.what() + "\nRoutine:  " + routine,
                          MessageIcon::None,
                          ZELVANE_TR_NOOP("Engine", "Error0%1\nRoutine:  %2"),
                          {error.what(), routine}});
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
    // With room for the longest word in every slot the phrase never moves and leaves a copy behind.
    std::size_t longest = std::max(static_cast<std::size_t>(kLongestWord), strSpecialWord.size());
    for (std::size_t i = 1; i <= n; ++i) {
        longest = std::max(longest, wordAt(i).size());
    }
    result.reserve(n * (longest + 1));
    for (std::size_t i = 1; i <= n; ++i) {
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

void basPassphrase::Create_Special_Word() {
    wipe(astrWords);
    wipe(strSpecialWord);
    draws_.drawCharacters(group_, groupLength(intMinWordLen, intMaxWordLen), strSpecialWord);
    if (!groupIsBlank()) {
        intSpecialPos = static_cast<std::int16_t>(draws_.Shuffle_Numbers(lngNbrOfWords)[1]);
    }
}

void basPassphrase::Build_Passphrase(WordSource& words) {
    wipe(strOutput);
    // A source of one table (a word list) gives every length from it, as one length's table.
    if (const std::string table = words.oneTable(); !table.empty()) {
        strOutput = Build_Using_Same_Length(words, table);
    } else if (intMaxWordLen != 0) {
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
    draws_.Apply_Case_Style(strOutput);
}

std::string basPassphrase::Build_Using_Same_Length(WordSource& words, const std::string& table) {
    if (!readWords(words, table, lngNbrOfWords)) {
        return {};
    }
    try {
        if (!groupIsBlank() && dropsGroup(lngNbrOfWords)) {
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
        const OneBased<std::int32_t>& avntOrder =
            draws_.Shuffle_Numbers(static_cast<std::int32_t>(pool.size()));
        if (!groupIsBlank() && dropsGroup(lngNbrOfWords)) {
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
    return words.Read_Words(table, n, astrWords, [this](std::int32_t count) {
        return std::span<const std::int32_t>(draws_.Shuffle_Numbers(count).values());
    });
}
