#pragma once
// Passphrases: the special group, then words from one length or a range of lengths.
#include "engine/Settings.h"
#include "engine/basPassphrase.h"

#include <cstdint>
#include <string>

// Makes strSpecialWord (intMaxWordLen characters, or intMinWordLen when that is 0) for the passphrase
// panel's special option, and draws its slot intSpecialPos when there is one. The engine must have
// taken the same settings (basPassphrase::useSettings).
void Create_Special_Word(basPassphrase& engine, const Settings& settings);
// Sets strOutput to the phrase with the case style applied; "" after a failure or a stop. The words
// and the special group it was made from are wiped.
void Build_Passphrase(basPassphrase& engine);
std::string Build_Using_Same_Length(basPassphrase& engine, const std::string& table);
std::string Build_Using_Multiple_Lengths(basPassphrase& engine);
