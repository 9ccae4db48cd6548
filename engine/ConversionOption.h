#pragma once
// The special considerations: what each entry of the window's two lists asks for. The generators
// take only the value; the lists pair each value with its entry's text.

// The values are the lists' indexes; the entries are numbered from 1.
enum class SpecialOption { AlphabeticOnly = 0, NumericMix = 1, SpecialCharMix = 2, NumericAndSpecial = 3 };
