/*
 * Settings reach the engine before either path draws; the special group is made before
 * Build_Passphrase, which places it and wipes it.
 */
#include "engine/Generator.h"

#include "engine/Passphrase.h"
#include "engine/PasswordBatch.h"

void generate(basPassphrase& engine, const Settings& settings) {
    engine.useSettings(settings);
    if (settings.product == Product::Passwords) {
        Create_Passwords(engine, settings);
    } else {
        Create_Special_Word(engine, settings);
        Build_Passphrase(engine);
    }
}
