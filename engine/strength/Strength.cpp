#include "engine/strength/Strength.h"

#include "engine/strength/PassphraseStrength.h"
#include "engine/strength/PasswordStrength.h"

Bits strengthOf(const Settings& settings, const WordTableSizes& tables) {
    return settings.product == Product::Passwords ? passwordStrength(settings)
                                                  : passphraseStrength(settings, tables);
}

bool strengthIsExact(const Settings& settings) {
    return settings.product == Product::Passwords && passwordStrengthIsExact(settings);
}

double mixedCaseLinkBits(const Settings& settings) {
    return settings.product == Product::Passwords ? passwordMixedCaseLink(settings) : 0;
}
