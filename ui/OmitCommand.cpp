#include "ui/OmitCommand.h"

#include "engine/OmitList.h"

void mnuOptOmit_Click(basPassphrase& engine, std::int16_t& intOmitCount, DialogLayer& dialogs) {
    const std::string defaultText = omitDefault(engine, intOmitCount);
    // Emptied before the box shows, so Cancel leaves nothing omitted.
    engine.clearOmitList();
    intOmitCount = 0;
    const std::string answer = dialogs.inputBox(omitPrompt(), std::string(kOmitTitle), defaultText);
    intOmitCount = storeOmitted(engine, answer);
}
