#include "cli/RulesResults.h"

#include "engine/Wipe.h"
#include "engine/rules/RulesDraw.h"

ResultMaker resultsMeetingRules(basPassphrase& engine, const RulesPlan& plan, const PasswordRules& rules,
                                MessageSink& messages, int quantity) {
    return [&engine, &plan, &rules, &messages, quantity](const ResultTaker& take) {
        const BatchPlan batches = batchPlan(quantity);
        const auto length = static_cast<std::size_t>(plan.settings.passwordLength);
        for (int index = 0; index < batches.batches; ++index) {
            const int size = batches.size + (index < batches.larger ? 1 : 0);
            std::string batch;
            const WipeOnExit<std::string> wipeBatch(batch);
            // Room for every password and its line's end, so the text never moves and leaves a copy.
            batch.reserve(static_cast<std::size_t>(size) * (length + 1));
            for (int made = 0; made < size; ++made) {
                if (!appendPasswordMeetingRules(engine, plan, rules, messages, batch)) {
                    return false;
                }
                batch += '\n';
            }
            if (!take(batch)) {
                return false;
            }
        }
        return true;
    };
}
