#pragma once
// The strength of one passphrase.
#include "engine/Settings.h"
#include "engine/strength/EntropyMath.h"
#include "engine/words/WordTableSizes.h"

// How the layouts of a range of word lengths are summed where its pool shuffle is taken as uniform:
// one by one, or grouped by how many letters they hold. The figure chooses by how many layouts there
// are; both give the same Shannon entropy, and tests compare them.
enum class RangeSums { Chosen, EachLayout, ByLetterCount };

// Zero when the run would fail for want of words.
Bits passphraseStrength(const Settings& settings, const WordTableSizes& tables,
                        RangeSums sums = RangeSums::Chosen);
