#pragma once
// The password generator's settings that meet a site's rules best: the case style, the conversion and
// how many letters it converts, the omit list and the length, chosen for the highest min-entropy
// of the passwords the rules accept. What the settings cannot guarantee is met by drawing again
// (engine/rules/RulesDraw.h); the strength figure counts that in as a lower bound.
#include "engine/Settings.h"
#include "engine/rules/PasswordRules.h"
#include "engine/strength/EntropyMath.h"

#include <cstdint>
#include <optional>
#include <string>

// The length without one asked for: the longest the window makes, within the rules' range.
inline constexpr int kRulesDefaultLength = kWindowLimits.maxPasswordLength;
// The least chance of acceptance a plan may have; rules no settings meet as often are refused.
inline constexpr double kLeastAcceptance = 1.0 / 1000;
// A password not found within the plan's tries fails; a correct program fails one with a chance below
// 2^-kFailureBits.
inline constexpr int kFailureBits = 40;

struct LengthRange {
    int shortest = kMinPasswordLength;
    int longest = kCommandLineLimits.maxPasswordLength;
};

// The lengths the rules allow that the generator makes; none when there is none, with the reason in
// `why`.
std::optional<LengthRange> rulesLengthRange(const PasswordRules& rules, std::string* why = nullptr);
// kRulesDefaultLength raised to the range's shortest or cut to its longest.
int rulesDefaultLength(const LengthRange& range);

struct RulesPlan {
    // The settings of one password (a batch of one, so no two share mixed case's positions).
    Settings settings;
    // At least the chance that a password drawn with them meets the rules.
    double acceptance = 0;
    // The most draws for one password before the run fails.
    std::int64_t tries = 1;
    // Lower bounds of the entropies of a password that met the rules (the same figure for both).
    Bits strength;
};

// The best plan for passwords of this length, which must be in the rules' range; none when the rules
// cannot be met, with a sentence saying why in `why`.
std::optional<RulesPlan> planPasswords(const PasswordRules& rules, int length, std::string* why = nullptr);
