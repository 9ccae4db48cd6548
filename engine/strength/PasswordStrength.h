#pragma once
// The strength of one password of a batch.
#include "engine/Settings.h"
#include "engine/strength/EntropyMath.h"

// Of the weakest password of the batch, where they differ (only mixed case makes them differ).
Bits passwordStrength(const Settings& settings);
// Whether passwordStrength follows only exact shuffle laws, and so is exact rather than a lower bound.
bool passwordStrengthIsExact(const Settings& settings);
// In mixed case, what the other passwords of the batch tell about the first's raised letters.
double passwordMixedCaseLink(const Settings& settings);
