/*
 * Chooses the calculation by product: passwords need only the settings, passphrases also the word
 * table sizes.
 */
#include "engine/Strength.h"

#include "engine/PassphraseStrength.h"
#include "engine/PasswordStrength.h"

Bits strengthOf(const Settings& settings, const WordTableSizes& tables) {
    return settings.product == Product::Passwords ? passwordStrength(settings)
                                                  : passphraseStrength(settings, tables);
}
