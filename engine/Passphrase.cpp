#include "engine/Passphrase.h"

#include "engine/CharacterSets.h"
#include "engine/Floor.h"
#include "engine/TextUtil.h"
#include "engine/WordDatabase.h"

#include <exception>

namespace {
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
    for (std::size_t i = 1; i <= n; ++i) {
        if (withGroup && static_cast<std::int64_t>(i) == engine.intSpecialPos) {
            result += engine.strSpecialWord;
        } else {
            result += wordAt(i);
        }
        result += ' ';
        if (engine.yieldStopped()) {
            return {};
        }
    }
    return result;
}
} // namespace

void Create_Special_Word(basPassphrase& engine, const Settings& settings) {
    const bool allOmitted = static_cast<int>(settings.omit.size()) >= kAllSpecialsOmitted;
    engine.astrWords.clear();
    engine.avntOrder.clear();
    engine.strSpecialWord.clear();
    const int k = engine.intMaxWordLen != 0 ? engine.intMaxWordLen : engine.intMinWordLen;
    auto digits = [&] {
        for (int i = 0; i < k; ++i) {
            engine.strSpecialWord += static_cast<char>('0' + floorToInt(engine.rnd() * 9));
        }
    };
    switch (settings.phraseSpecial) {
    case SpecialOption::AlphabeticOnly:
        break;
    case SpecialOption::NumericMix:
        digits();
        break;
    case SpecialOption::SpecialCharMix:
        if (!allOmitted) {
            for (int i = 0; i < k; ++i) {
                engine.strSpecialWord += static_cast<char>(engine.Special_Char());
            }
        }
        break;
    case SpecialOption::NumericAndSpecial:
        if (allOmitted) {
            digits();
        } else {
            for (int i = 0; i < k; ++i) {
                engine.strSpecialWord += static_cast<char>(engine.Numeric_Or_Special_Char());
            }
        }
        break;
    }
    if (!groupIsBlank(engine)) {
        engine.Shuffle_Numbers(engine.lngNbrOfWords);
        engine.intSpecialPos = static_cast<std::int16_t>(engine.avntOrder[1]);
    }
}

void Build_Passphrase(basPassphrase& engine) {
    engine.strOutput.clear();
    if (engine.intMaxWordLen != 0) {
        engine.strOutput = Build_Using_Multiple_Lengths(engine);
    } else {
        engine.strOutput = Build_Using_Same_Length(engine, tableForLength(engine.intMinWordLen));
    }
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
        if (!groupIsBlank(engine) && engine.lngNbrOfWords == 1) {
            return std::string(trim(engine.astrWords[1]));
        }
        const std::string result = joinWords(engine, [&](std::size_t i) { return engine.astrWords[i]; });
        return std::string(trim(result));
    } catch (const std::exception& error) {
        showBuildError(engine, "Build_Using_Same_Length", error);
        return {};
    }
}

std::string Build_Using_Multiple_Lengths(basPassphrase& engine) {
    OneBased<std::string> pool;
    for (int length = engine.intMinWordLen; length <= engine.intMaxWordLen; ++length) {
        engine.astrWords.clear();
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
        engine.Shuffle_Numbers(static_cast<std::int32_t>(pool.size()));
        if (!groupIsBlank(engine) && engine.lngNbrOfWords == 1) {
            return std::string(trim(pool[1]));
        }
        const std::string result = joinWords(
            engine, [&](std::size_t i) { return pool[static_cast<std::size_t>(engine.avntOrder[i])]; });
        return std::string(trim(result));
    } catch (const std::exception& error) {
        showBuildError(engine, "Build_Using_Multiple_Lengths", error);
        return {};
    }
}
