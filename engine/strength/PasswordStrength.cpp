#include "engine/strength/PasswordStrength.h"

#include "engine/generator/CharacterDraws.h"
#include "engine/strength/CharacterLaw.h"
#include "engine/strength/MixedCaseLaw.h"
#include "engine/strength/ShuffleLaw.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

// One password is its letters (folded by the case style), which of its positions are converted, what
// they are converted to and, in mixed case, which of its letters are raised. Each is drawn apart from
// the others, and each can be read back from the password, so their entropies add; only the raised
// letters depend on the converted positions, which are no longer letters.
namespace {
// The converted positions: the first `converted` entries of Shuffle_Numbers(length - 1), which are
// password positions 2 to length (the first letter is never converted).
Bits convertedPositionsBits(int length, int converted) {
    if (converted == 0) {
        return {};
    }
    const ShuffleLaw law(true, length - 1);
    if (!law.exact()) {
        const int a = law.count();
        const int entries = std::min(converted, a - converted);
        return {log2Binomial(a, converted) - shuffleShannonMargin(a, entries),
                log2Binomial(a, converted) - shuffleSetMinEntropyMargin(a, entries)};
    }
    std::vector<double> p;
    for (unsigned mask = 0; mask < (1u << law.count()); ++mask) {
        if (std::popcount(mask) == converted) {
            p.push_back(law.prefixSet(mask));
        }
    }
    return bitsOf(p);
}

// Mixed case with an exact shuffle: the batch is short, so every password is followed through every
// set of converted positions and every set of raised positions.
Bits exactConvertedAndRaised(int length, int quantity, int converted, const ShuffleLaw& raisedLaw,
                             MixedCaseDraw draw) {
    // Converted sets: bit j stands for password position j + 1 (0-based), as in the raised sets, where
    // bit i stands for text position i + 1.
    std::vector<std::pair<unsigned, double>> convertedSets;
    if (converted == 0) {
        convertedSets.emplace_back(0u, 1.0);
    } else {
        const ShuffleLaw law(true, length - 1);
        for (unsigned mask = 0; mask < (1u << law.count()); ++mask) {
            if (std::popcount(mask) == converted && law.prefixSet(mask) > 0) {
                convertedSets.emplace_back(mask, law.prefixSet(mask));
            }
        }
    }
    const Bits positions = convertedPositionsBits(length, converted);
    const unsigned masks = 1u << raisedLaw.count();
    Bits weakest{INFINITY, INFINITY};
    for (int k = 0; k < quantity; ++k) {
        const int start = k * (length + 1);
        double raisedShannon = 0;
        double likeliest = 0;
        for (const auto& [set, pSet] : convertedSets) {
            unsigned letters = 0; // the raisable letters of password k, as raised-set bits
            for (int i = 0; i < length; ++i) {
                const bool isConverted = i > 0 && (set >> (i - 1) & 1u);
                if (!isConverted && start + i >= 1) {
                    letters |= 1u << (start + i - 1);
                }
            }
            std::vector<double> pattern(masks);
            for (unsigned mask = 0; mask < masks; ++mask) {
                if (std::popcount(mask) == draw.raised) {
                    pattern[mask & letters] += raisedLaw.prefixSet(mask);
                }
            }
            const Bits raised = bitsOf(pattern);
            raisedShannon += pSet * raised.shannon;
            likeliest = std::max(likeliest, pSet * std::exp2(-raised.minEntropy));
        }
        weakest.shannon = std::min(weakest.shannon, positions.shannon + raisedShannon);
        weakest.minEntropy = std::min(weakest.minEntropy, -std::log2(likeliest));
    }
    return weakest;
}

// The converted positions and, in mixed case, the raised letters.
Bits convertedAndRaised(int length, int quantity, int converted, bool mixed) {
    const Bits positions = convertedPositionsBits(length, converted);
    if (!mixed) {
        return positions;
    }
    // The batch is one text of passwords each followed by a space; mixed case raises positions of it.
    const MixedCaseDraw draw = mixedCaseDraw(static_cast<std::int64_t>(quantity) * (length + 1));
    const ShuffleLaw raisedLaw(true, static_cast<int>(draw.count));
    if (raisedLaw.exact()) {
        return exactConvertedAndRaised(length, quantity, converted, raisedLaw, draw);
    }
    // Taken as uniform, every raisable letter is alike, so the first password is the weakest: its first
    // letter is never raised.
    const std::int64_t letters = length - 1 - converted;
    const std::int64_t entries = std::min({draw.raised, draw.count - draw.raised, letters});
    const Bits raised = raisedLettersBits(draw.count, draw.raised, letters);
    return positions + Bits{raised.shannon -
                                shuffleShannonMargin(static_cast<int>(draw.count), static_cast<int>(entries)),
                            raised.minEntropy - shuffleSetMinEntropyMargin(static_cast<int>(draw.count),
                                                                           static_cast<int>(entries))};
}

// How many letters of each password the settings convert.
int convertedLetters(const Settings& settings, NonLetterKind kind, int length) {
    return kind == NonLetterKind::None || length < 2 ? 0
                                                     : std::clamp(settings.lettersToConvert, 0, length - 1);
}
} // namespace

Bits passwordStrength(const Settings& settings) {
    const int length = std::max(1, settings.passwordLength);
    const int quantity = std::max(1, settings.quantity);
    const NonLetterKind kind = nonLetterKind(settings.passwordSpecial, settings.omit);
    const int converted = convertedLetters(settings, kind, length);
    return (length - converted) * letterBits(settings.omit) + converted * nonLetterBits(kind, settings.omit) +
           convertedAndRaised(length, quantity, converted, settings.caseStyle == CaseStyle::Mixed);
}

// The letters and the converted characters have exact laws; only the shuffles may be taken as uniform.
bool passwordStrengthIsExact(const Settings& settings) {
    const int length = std::max(1, settings.passwordLength);
    const int quantity = std::max(1, settings.quantity);
    const int converted =
        convertedLetters(settings, nonLetterKind(settings.passwordSpecial, settings.omit), length);
    // With every letter but the first converted, the converted set is certain whatever the shuffle's
    // law, and the first password has no letter mixed case may raise: it is the weakest, exactly.
    const bool allConverted = length > 1 && converted == length - 1;
    if (allConverted) {
        return true;
    }
    if (converted > 0 && !ShuffleLaw(true, length - 1).exact()) {
        return false;
    }
    if (settings.caseStyle != CaseStyle::Mixed) {
        return true;
    }
    const MixedCaseDraw draw = mixedCaseDraw(static_cast<std::int64_t>(quantity) * (length + 1));
    return ShuffleLaw(true, static_cast<int>(draw.count)).exact();
}

double passwordMixedCaseLink(const Settings& settings) {
    const int length = std::max(1, settings.passwordLength);
    const int quantity = std::max(1, settings.quantity);
    if (settings.caseStyle != CaseStyle::Mixed || quantity < 2) {
        return 0;
    }
    const int converted =
        convertedLetters(settings, nonLetterKind(settings.passwordSpecial, settings.omit), length);
    // The converted characters, the spaces and the first letter show no case. Which characters are
    // converted is drawn for each password apart from the raised positions, and every set of them
    // leaves the same numbers of letters, so the link is the same whichever they are.
    const MixedCaseDraw draw = mixedCaseDraw(static_cast<std::int64_t>(quantity) * (length + 1));
    return raisedLettersLinkBits(draw.count, draw.raised, length - 1 - converted,
                                 static_cast<std::int64_t>(quantity - 1) * (length - converted));
}
