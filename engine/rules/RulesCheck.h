#pragma once
// Whether a password meets a site's rules, as the site would check it.
#include "engine/rules/PasswordRules.h"

#include <string_view>

// Its length is within the rules' bounds, every character is allowed, no character repeats more
// often in a row than max-consecutive lets it, and every required property finds a character of its
// own.
bool meetsRules(std::string_view password, const PasswordRules& rules);
