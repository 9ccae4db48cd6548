#pragma once
// How strong one password, or one passphrase, made with these settings is: the entropy of what this
// generator really produces, from the way it draws (not from a sample, and not from the idealised
// alphabet). The window and the command line show it.
#include "engine/Settings.h"
#include "engine/strength/EntropyMath.h"
#include "engine/words/WordTableSizes.h"

// Shannon entropy and min-entropy, in bits, of one password of the batch (the weakest, where they
// differ) or of the passphrase. Exact where the shuffles involved are small; elsewhere a lower bound
// (see ShuffleLaw.h). Zero when the run would fail for want of words.
Bits strengthOf(const Settings& settings, const WordTableSizes& tables);

// Whether both figures of strengthOf are exact rather than lower bounds: only when every shuffle they
// follow has its exact law (ShuffleLaw::exact). Exact as every figure here is, for the random source's
// draws taken as uniform. A passphrase's figure is never proven exact, since it counts a table's read
// as uniform.
bool strengthIsExact(const Settings& settings);

// With mixed case, what the raised letters of a batch's other passwords tell about those of its
// first, in bits: their mutual information, the shuffle taken as uniform. Mixed case raises half the
// positions of the batch's whole text, so how many capitals the others show tells how many the
// first can hold. 0 for a single password, and for settings without mixed case or with nothing of
// the first password to raise.
double mixedCaseLinkBits(const Settings& settings);
