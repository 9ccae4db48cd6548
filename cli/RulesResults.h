#pragma once
// The results of `--rules`: passwords that meet a site's rules, each drawn as a batch of its own and
// drawn again until it meets them, handed on a window's count at a time.
#include "cli/ResultStream.h"
#include "engine/MessageSink.h"
#include "engine/rules/PasswordRules.h"
#include "engine/rules/RulesPlanner.h"

class basPassphrase;

// `quantity` passwords, in batches of batchPlan(quantity)'s sizes: each batch one text, a password a
// line.
ResultMaker resultsMeetingRules(basPassphrase& engine, const RulesPlan& plan, const PasswordRules& rules,
                                MessageSink& messages, int quantity);
