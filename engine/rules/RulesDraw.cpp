#include "engine/rules/RulesDraw.h"

#include "engine/Wipe.h"
#include "engine/generator/basPassphrase.h"
#include "engine/rules/RulesCheck.h"

#include <string_view>

bool appendPasswordMeetingRules(basPassphrase& engine, const RulesPlan& plan, const PasswordRules& rules,
                                MessageSink& messages, std::string& text) {
    for (std::int64_t tried = 0; tried < plan.tries; ++tried) {
        std::string batch = engine.run(plan.settings);
        const WipeOnExit<std::string> wipeBatch(batch);
        if (batch.empty()) {
            return false; // the run has said why
        }
        // A batch of one is the password and its line's end.
        const std::string_view password = std::string_view(batch).substr(0, batch.find_first_of(" \r\n"));
        if (meetsRules(password, rules)) {
            text += password;
            return true;
        }
    }
    messages.show(Message{"Meeting the Rules",
                          "No password met the rules in " + std::to_string(plan.tries) +
                              " tries, though at least one in " +
                              std::to_string(static_cast<long long>(1 / plan.acceptance)) +
                              " should: the random source may be failing",
                          MessageIcon::None});
    return false;
}
