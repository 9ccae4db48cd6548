// Options > Omit These Characters: asks which special characters the generators must never use.
#include "ui/OmitList.h"
#include "ui/frmMain.h"

void frmMain::mnuOptOmit_Click(DialogLayer& dialogs) {
    // The box shows the list as it is; Cancel gives an empty line, which empties it.
    const std::string answer =
        dialogs.inputBox(omitPrompt(), std::string(kOmitTitle), omitDefault(settings_.omit));
    settings_.omit = storeOmitted(answer);
    emit optionsChanged();
}
