#include "engine/rules/RulesPlanner.h"

#include "engine/CharacterSets.h"
#include "engine/generator/CharacterDraws.h"
#include "engine/rules/AcceptanceBound.h"
#include "engine/strength/Strength.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
void tell(std::string* why, std::string text) {
    if (why) {
        *why = std::move(text);
    }
}

bool isLetter(std::size_t code) {
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}

// Every character the generator ever makes: letters, digits and the special characters.
bool isDrawn(std::size_t code) {
    return isLetter(code) || isNumericOrSpecialChar(static_cast<int>(code));
}

// The class's characters, for a message: printable ones as they are, in brackets.
std::string classText(const CharacterClass& characters) {
    std::string text = "[";
    for (std::size_t code = ' '; code <= '~'; ++code) {
        if (characters[code]) {
            text += static_cast<char>(code);
        }
    }
    return text + "]";
}

// The special characters the rules do not allow: omitted, so no draw is spent on them.
std::string omitted(const CharacterClass& allowed) {
    std::string omit;
    for (const char c : kSpecialCharacters) {
        if (!allowed[static_cast<unsigned char>(c)]) {
            omit += c;
        }
    }
    return omit;
}

constexpr std::array kCases{CaseStyle::Lower, CaseStyle::Upper, CaseStyle::Proper, CaseStyle::Mixed};
constexpr std::array kConversions{SpecialOption::AlphabeticOnly, SpecialOption::NumericMix,
                                  SpecialOption::SpecialCharMix, SpecialOption::NumericAndSpecial};
} // namespace

std::optional<LengthRange> rulesLengthRange(const PasswordRules& rules, std::string* why) {
    const int shortest = std::max(rules.minLength.value_or(kMinPasswordLength), kMinPasswordLength);
    const int longest = std::min(rules.maxLength.value_or(kCommandLineLimits.maxPasswordLength),
                                 kCommandLineLimits.maxPasswordLength);
    if (rules.minLength && rules.maxLength && *rules.minLength > *rules.maxLength) {
        tell(why, "the rules allow no length: minlength " + std::to_string(*rules.minLength) +
                      " is above maxlength " + std::to_string(*rules.maxLength));
        return std::nullopt;
    }
    if (shortest > longest) {
        std::string allowed = rules.maxLength ? "at most " + std::to_string(*rules.maxLength)
                                              : "at least " + std::to_string(rules.minLength.value_or(0));
        tell(why, "the rules allow lengths of " + allowed + " characters, and the generator makes " +
                      std::to_string(kMinPasswordLength) + " to " +
                      std::to_string(kCommandLineLimits.maxPasswordLength));
        return std::nullopt;
    }
    return LengthRange{shortest, longest};
}

int rulesDefaultLength(const LengthRange& range) {
    return std::clamp(kRulesDefaultLength, range.shortest, range.longest);
}

std::optional<RulesPlan> planPasswords(const PasswordRules& rules, int length, std::string* why) {
    bool letter = false;
    for (std::size_t code = 0; code < rules.allowed.size(); ++code) {
        letter = letter || (rules.allowed[code] && isLetter(code));
    }
    if (!letter) {
        tell(why, "the rules allow no letter, and every password the generator makes begins with one");
        return std::nullopt;
    }
    for (const CharacterClass& required : rules.required) {
        bool drawn = false;
        for (std::size_t code = 0; code < required.size(); ++code) {
            drawn = drawn || (required[code] && rules.allowed[code] && isDrawn(code));
        }
        if (!drawn) {
            tell(why, "the rules require a character of " + classText(required) +
                          ", and the generator never makes one: it makes letters, digits and the special "
                          "characters " +
                          std::string(kSpecialCharacters) + ", never a space, \", ' or `");
            return std::nullopt;
        }
    }
    if (rules.required.size() > static_cast<std::size_t>(length)) {
        tell(why, "the rules require " + std::to_string(rules.required.size()) +
                      " characters of their own, more than a password of " + std::to_string(length) +
                      " holds");
        return std::nullopt;
    }
    AcceptanceBound bound(rules);
    if (bound.tooIntricate()) {
        tell(why, "the rules' required classes overlap in too many ways for their chance to be counted");
        return std::nullopt;
    }

    std::optional<RulesPlan> best;
    double bestBits = -INFINITY;
    Settings settings;
    settings.quantity = 1;
    settings.passwordLength = length;
    settings.omit = omitted(rules.allowed);
    for (const CaseStyle style : kCases) {
        settings.caseStyle = style;
        for (const SpecialOption option : kConversions) {
            const NonLetterKind kind = nonLetterKind(option, settings.omit);
            // An option that falls back to another's draws (every special omitted) is that one.
            if ((option != SpecialOption::AlphabeticOnly && kind == NonLetterKind::None) ||
                (option == SpecialOption::NumericAndSpecial && kind == NonLetterKind::Digit)) {
                continue;
            }
            settings.passwordSpecial = option;
            const int most = option == SpecialOption::AlphabeticOnly ? 0 : length - 1;
            for (int converted = option == SpecialOption::AlphabeticOnly ? 0 : 1; converted <= most;
                 ++converted) {
                settings.lettersToConvert = converted;
                const double acceptance = bound.of(settings);
                if (acceptance < kLeastAcceptance) {
                    continue;
                }
                const double bits = strengthOf(settings, {}).minEntropy + std::log2(acceptance);
                if (bits > bestBits || (bits == bestBits && acceptance > best->acceptance)) {
                    bestBits = bits;
                    const auto tries =
                        static_cast<std::int64_t>(std::ceil(kFailureBits * std::log(2.0) / acceptance));
                    best = RulesPlan{settings, acceptance, tries, Bits{bits, bits}};
                }
            }
        }
    }
    if (!best) {
        // The chance is known only through its lower bound, which is loose for runs of one character:
        // the sentence claims no more than that bound shows.
        tell(why, "no settings of the generator can be shown to meet the rules at least once in " +
                      std::to_string(static_cast<int>(1 / kLeastAcceptance)) +
                      " draws: every lower bound on the chance that a drawn password meets them is smaller");
    }
    return best;
}
