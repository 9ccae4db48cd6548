#pragma once
// A site's password rules, as read from the text sites publish for password managers
// (`minlength: 8; required: upper; allowed: lower, [-_];`).
#include <bitset>
#include <optional>
#include <vector>

// A set of printable ASCII characters: bit c stands for the character whose code is c.
using CharacterClass = std::bitset<128>;

struct PasswordRules {
    // The tightest of each kind the text gives; none when it gives none.
    std::optional<int> minLength;
    std::optional<int> maxLength;
    std::optional<int> maxConsecutive;
    // One entry for each `required` property, in the text's order: each needs a character of its own.
    std::vector<CharacterClass> required;
    // Every character a password may hold: the union of every allowed and required class, or all
    // printable ASCII when the text gives neither.
    CharacterClass allowed;

    bool operator==(const PasswordRules&) const = default;
};
