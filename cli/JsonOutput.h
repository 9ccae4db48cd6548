#pragma once
// The --json document: the results, the settings that made them and their strength.
#include "engine/Settings.h"
#include "engine/strength/EntropyMath.h"

#include <string>
#include <vector>

struct JsonStrength {
    Bits bits;
    // Both figures exact, or both lower bounds (strengthIsExact).
    bool exact = false;
};

// One JSON object and a line end. `list` is each result as resultList (cli/ResultText.h) gives it;
// its texts are moved into the document and wiped. The text is made in one buffer reserved at its
// full size, and every other buffer that held a result is wiped before this returns.
std::string jsonText(std::vector<std::string>& list, const Settings& settings, const JsonStrength& strength);
