#pragma once
// Password rules written out for a test, without the text reader: each class as the characters it
// holds.
#include "engine/rules/PasswordRules.h"

#include <optional>
#include <string_view>
#include <vector>

inline CharacterClass charactersOf(std::string_view characters) {
    CharacterClass result;
    for (const char c : characters) {
        result.set(static_cast<unsigned char>(c));
    }
    return result;
}

inline CharacterClass rangeOf(char first, char last) {
    CharacterClass result;
    for (int c = first; c <= last; ++c) {
        result.set(static_cast<std::size_t>(c));
    }
    return result;
}

inline const CharacterClass kUpperClass = rangeOf('A', 'Z');
inline const CharacterClass kLowerClass = rangeOf('a', 'z');
inline const CharacterClass kDigitClass = rangeOf('0', '9');
// Every printable character that is neither a letter nor a digit, the space included.
inline const CharacterClass kSpecialClass = rangeOf(' ', '~') & ~kUpperClass & ~kLowerClass & ~kDigitClass;
inline const CharacterClass kPrintableClass = rangeOf(' ', '~');

struct RulesOf {
    std::optional<int> minLength;
    std::optional<int> maxLength;
    std::optional<int> maxConsecutive;
    std::vector<CharacterClass> required;
    // Beside the required classes; all printable ASCII when neither gives any.
    std::vector<CharacterClass> allowed;

    PasswordRules rules() const {
        PasswordRules r{minLength, maxLength, maxConsecutive, required, {}};
        for (const CharacterClass& c : required) {
            r.allowed |= c;
        }
        for (const CharacterClass& c : allowed) {
            r.allowed |= c;
        }
        if (required.empty() && allowed.empty()) {
            r.allowed = kPrintableClass;
        }
        return r;
    }
};
