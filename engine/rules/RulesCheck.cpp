#include "engine/rules/RulesCheck.h"

#include <functional>
#include <vector>

namespace {
std::size_t codeOf(char c) {
    return static_cast<unsigned char>(c);
}

// Each required property given a character of its own, by augmenting paths.
bool everyRequiredMet(std::string_view password, const PasswordRules& rules) {
    constexpr std::size_t kFree = static_cast<std::size_t>(-1);
    std::vector<std::size_t> owner(password.size(), kFree);
    std::vector<bool> seen;
    const std::function<bool(std::size_t)> place = [&](std::size_t property) {
        for (std::size_t i = 0; i < password.size(); ++i) {
            if (seen[i] || codeOf(password[i]) >= 128 || !rules.required[property][codeOf(password[i])]) {
                continue;
            }
            seen[i] = true;
            if (owner[i] == kFree || place(owner[i])) {
                owner[i] = property;
                return true;
            }
        }
        return false;
    };
    for (std::size_t property = 0; property < rules.required.size(); ++property) {
        seen.assign(password.size(), false);
        if (!place(property)) {
            return false;
        }
    }
    return true;
}
} // namespace

bool meetsRules(std::string_view password, const PasswordRules& rules) {
    const auto length = static_cast<long long>(password.size());
    if ((rules.minLength && length < *rules.minLength) || (rules.maxLength && length > *rules.maxLength)) {
        return false;
    }
    long long run = 0;
    for (std::size_t i = 0; i < password.size(); ++i) {
        if (codeOf(password[i]) >= 128 || !rules.allowed[codeOf(password[i])]) {
            return false;
        }
        run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
        if (rules.maxConsecutive && run > *rules.maxConsecutive) {
            return false;
        }
    }
    return rules.required.size() <= password.size() && everyRequiredMet(password, rules);
}
