#pragma once
// How one character is drawn, for the generator that draws it and the strength figure that counts
// the draws (engine/strength/CharacterLaw.cpp): the widths of the draws, what each drawn value gives, the
// omit list and what is left when all of it is omitted; which characters mixed case raises; and how
// long a passphrase's group is and when it is left out. Every draw is v = floor(r * width), r in
// [0, 1), which the generator takes in integers as scaleDraw(u, width) (engine/random/RandomSource.h).
#include "engine/CharacterSets.h"
#include "engine/ConversionOption.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// A letter: v below 64 is raised by 40, twice, and anything that is then not a letter is drawn again.
inline constexpr int kLetterDraws = 123;

constexpr std::optional<char> letterFromDraw(std::int64_t v) {
    if (v < 64) {
        v += 40;
    }
    if (v < 64) {
        v += 40;
    }
    if ((v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z')) {
        return static_cast<char>(v);
    }
    return std::nullopt;
}

// The omit list is the settings' own: the characters never produced.
constexpr bool isOmitted(int code, std::string_view omit) {
    return omit.find(static_cast<char>(code)) != std::string_view::npos;
}

// A letter on the omit list is left out in both cases, since the case style may raise or lower any
// letter drawn.
constexpr bool isLetterOmitted(char letter, std::string_view omit) {
    const char small = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    return isOmitted(small, omit) || isOmitted(small - 'a' + 'A', omit);
}

// The letter each drawn value gives, or 0 where it is drawn again (no letter, or an omitted one): the
// rule above as a table.
constexpr std::array<char, kLetterDraws> letterTable(std::string_view omit = {}) {
    std::array<char, kLetterDraws> table{};
    for (int v = 0; v < kLetterDraws; ++v) {
        const std::optional<char> letter = letterFromDraw(v);
        table[static_cast<std::size_t>(v)] = letter && !isLetterOmitted(*letter, omit) ? *letter : '\0';
    }
    return table;
}

// How many of the kLetterDraws values give each letter once the case style has folded it ('a' to 'g'
// weigh 5, 'h' to 'o' 3, 'p' to 'z' 4; an omitted letter 0), indexed from 'a'.
constexpr std::array<int, 26> letterWeights(std::string_view omit = {}) {
    std::array<int, 26> weights{};
    for (const char c : letterTable(omit)) {
        if (c != '\0') {
            ++weights[static_cast<std::size_t>(c >= 'a' ? c - 'a' : c - 'A')];
        }
    }
    return weights;
}

// A digit is '0' + v: "9" is never drawn.
inline constexpr int kDigitDraws = 9;

constexpr char digitFromDraw(std::int64_t v) {
    return static_cast<char>('0' + v);
}

// The digit each drawn value gives, or 0 where an omitted digit is drawn again.
constexpr std::array<char, kDigitDraws> digitTable(std::string_view omit = {}) {
    std::array<char, kDigitDraws> table{};
    for (int v = 0; v < kDigitDraws; ++v) {
        const char digit = digitFromDraw(v);
        table[static_cast<std::size_t>(v)] = isOmitted(digit, omit) ? '\0' : digit;
    }
    return table;
}

// A special character, or a digit or special character: v below kRaisedBelow is raised by it, so the
// codes 33 to 65 come twice as often; a code outside the set, or omitted, is drawn again.
inline constexpr int kNonLetterDraws = 127;
inline constexpr int kRaisedBelow = 33;

constexpr int nonLetterCode(std::int64_t v) {
    return static_cast<int>(v < kRaisedBelow ? v + kRaisedBelow : v);
}

// What a converted password letter, or a character of the passphrase's group, is drawn as.
enum class NonLetterKind { None, Digit, Special, DigitOrSpecial };

// Whether a code drawn with kNonLetterDraws belongs to the kind's set.
constexpr bool isInSet(NonLetterKind kind, int code) {
    switch (kind) {
    case NonLetterKind::Special:
        return isSpecialChar(code);
    case NonLetterKind::DigitOrSpecial:
        return isNumericOrSpecialChar(code);
    case NonLetterKind::Digit:
    case NonLetterKind::None:
        break;
    }
    return false;
}

// The character each drawn value gives for a kind and an omit list, or 0 where it is drawn again
// (outside the set, or omitted).
using NonLetterTable = std::array<char, kNonLetterDraws>;

// With every special character omitted there is no special character left to draw.
constexpr bool allSpecialsOmitted(std::string_view omit) {
    for (const char c : kSpecialCharacters) {
        if (!isOmitted(static_cast<unsigned char>(c), omit)) {
            return false;
        }
    }
    return true;
}

// What the special option draws with this omit list: with every special character omitted there is
// nothing for "Special Char Mix" to convert to, and "Numeric and Special" falls back to digits.
constexpr NonLetterKind nonLetterKind(SpecialOption option, std::string_view omit) {
    switch (option) {
    case SpecialOption::NumericMix:
        return NonLetterKind::Digit;
    case SpecialOption::SpecialCharMix:
        return allSpecialsOmitted(omit) ? NonLetterKind::None : NonLetterKind::Special;
    case SpecialOption::NumericAndSpecial:
        return allSpecialsOmitted(omit) ? NonLetterKind::Digit : NonLetterKind::DigitOrSpecial;
    case SpecialOption::AlphabeticOnly:
        break;
    }
    return NonLetterKind::None;
}

// Mixed case on a text of this length: the count it shuffles (positions 1 to length - 1 of the text
// in password mode, 0 to length - 2 in passphrase mode: the first, or the last, character never
// changes) and how many of the shuffled positions it raises, a space staying as it is.
struct MixedCaseDraw {
    std::int64_t count = 0;
    std::int64_t raised = 0;
};

constexpr MixedCaseDraw mixedCaseDraw(std::int64_t textLength) {
    if (textLength < 2) {
        return {}; // nothing is raised
    }
    const std::int64_t count = textLength - 1;
    const std::int64_t raised = count < 5 ? 2 : count / 2;
    return {count, raised < count ? raised : count};
}

// The longest word length a passphrase uses: the longest of a range, else the one length (a
// maxWordLength of 0 stands for a single length).
constexpr int longestWordLength(int minWordLength, int maxWordLength) {
    return maxWordLength != 0 ? maxWordLength : minWordLength;
}

// The passphrase's group takes a word's place and is as long as the longest word in use.
constexpr int groupLength(int minWordLength, int maxWordLength) {
    return longestWordLength(minWordLength, maxWordLength);
}

// A phrase of one word has no slot for its group: the group is drawn (its draws are made all the
// same) and then left out, and the phrase is the first word read, from the shortest length's table
// in a range.
constexpr bool dropsGroup(std::int64_t words) {
    return words == 1;
}
