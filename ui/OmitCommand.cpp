#include "ui/OmitCommand.h"

#include "engine/OmitList.h"

void mnuOptOmit_Click(std::string& omitted, std::int16_t& intOmitCount, DialogLayer& dialogs) {
    const std::string defaultText = omitDefault(omitted);
    // Emptied before the box shows, so Cancel leaves nothing omitted.
    omitted.clear();
    intOmitCount = 0;
    omitted = storeOmitted(dialogs.inputBox(omitPrompt(), std::string(kOmitTitle), defaultText));
    intOmitCount = static_cast<std::int16_t>(omitted.size());
}
