#pragma once
// The strength line: one line below the window's controls, which end at 5565 twips.
inline constexpr int kStrengthLineTop = 5610;
inline constexpr int kStrengthLineHeight = 255;
