#pragma once
// Passwords that meet a site's rules: each drawn by the generator, with the plan's settings, as a batch
// of its own, and drawn again until it meets them.
#include "engine/MessageSink.h"
#include "engine/rules/PasswordRules.h"
#include "engine/rules/RulesPlanner.h"

#include <string>

class basPassphrase;

// Appends one password that meets the rules to `text`; false when none did within the plan's tries,
// or a run failed, which has been reported. Every password drawn is wiped.
bool appendPasswordMeetingRules(basPassphrase& engine, const RulesPlan& plan, const PasswordRules& rules,
                                MessageSink& messages, std::string& text);
