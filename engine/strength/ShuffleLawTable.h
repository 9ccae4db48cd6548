#pragma once
// The exact distribution of Shuffle_Numbers' order for small counts, made at build time by
// make_shuffle_law.
#include <span>

inline constexpr int kExactShuffleCount = 7;

// For a count of 1 to kExactShuffleCount: the probability of each order, the orders (of 1..count, or
// 2..count+1 in password mode) taken in lexicographic order. Empty for any other count.
std::span<const double> exactShuffleTable(bool passwordMode, int count);
// For the same counts: entry `mask` is the probability that the first k entries of the order are
// exactly the values of the mask, k being the number of its bits; bit i stands for the i-th smallest
// value. Entry 0 is 1.
std::span<const double> exactPrefixSetTable(bool passwordMode, int count);
