#include "ui/OmitCommand.h"

#include "engine/OmitList.h"

void mnuOptOmit_Click(basPassphrase& engine, std::int16_t& intOmitCount, DialogLayer& dialogs) {
    const std::string defaultText = Omit_Default(engine, intOmitCount);
    // Emptied before the box shows, so Cancel leaves nothing omitted.
    engine.Clear_Omit_List();
    intOmitCount = 0;
    const std::string answer = dialogs.Input_Box(Omit_Prompt(), std::string(kOmitTitle), defaultText);
    intOmitCount = Store_Omitted(engine, answer);
}
