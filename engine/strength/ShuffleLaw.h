#pragma once
// Shuffle_Numbers' order as a random variable, for the strength figure. For counts up to
// kExactShuffleCount its exact distribution is known (made at build time, ShuffleLawTable). Above that
// the figure takes the order as uniform and lowers the result by margins for what the real shuffle
// falls short of uniform.
//
// The margins are measured, not proven: no bound on this shuffle's distance from uniform is known.
// With 2e7 to 9e7 shuffles per count, counts 8 to 128 in both modes:
// - the first k entries (k up to 7, as far as the samples resolve them) fell short of uniform by at
//   most 0.0021 bits of Shannon entropy per entry at count 8, shrinking about as count^-3;
// - the likeliest first k entries, in order, were at most 1 + 0.9 / count times as likely per entry as
//   uniform; the likeliest set of the first k at most 1 + 0.7 / count times for k = 1, and for larger k
//   no likelier in all than for k = 2, at most 1 + 0.85 / count times (k up to 4 at counts 8 to 24 in
//   both modes, up to count / 2 at counts 10 to 14). Which of a password's 7 letters a mixed-case
//   batch raises (counts 17 to 49, half raised) was at most 0.03 bits likelier than uniform;
// - each entry leans towards some values: the chance that entry s lies in any one part of the values
//   (a range of lengths' pool split by table) was off uniform by at most 0.58 / count^2 summed over the
//   parts it gained on (most of it entry s's own value, s), counts 8 to 42.
// The Shannon figure of a range of lengths averages what the words and the raised letters add over
// which table each slot draws from, so that lean costs it entropy at first order: at most the lean
// times how much one slot's table can change what is averaged, per slot. The margins below are two to
// three times every shortfall measured, and grow with k where the shortfall did not (the Shannon one
// shrinks more slowly with the count); ShuffleMarginTest checks them against the real routine.
#include "engine/strength/ShuffleLawTable.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <vector>

// The margin to take off a uniform-shuffle figure that depends on `entries` entries of the order
// (its first k, or the places of k values): Shannon entropy, and min-entropy, the latter for the
// entries in their order and for which values they are (a set). Zero for exact counts.
double shuffleShannonMargin(int count, int entries);
double shuffleMinEntropyMargin(int count, int entries);
double shuffleSetMinEntropyMargin(int count, int entries);
// How far one entry's chance of lying in any part of the values may be off uniform (half the sum of
// the differences over the parts). Zero for exact counts.
double shuffleEntryLean(int count);

class ShuffleLaw {
public:
    ShuffleLaw(bool passwordMode, int count)
        : passwordMode_(passwordMode), count_(count), orders_(exactShuffleTable(passwordMode, count)),
          sets_(exactPrefixSetTable(passwordMode, count)) {}

    bool exact() const { return !orders_.empty(); }
    int count() const { return count_; }
    // The smallest value of the order: 2 in password mode, else 1.
    int firstValue() const { return passwordMode_ ? 2 : 1; }

    // Exact laws only. P(the first k entries are the values of the mask), k its number of bits; bit i
    // stands for the value firstValue() + i.
    double prefixSet(unsigned mask) const { return sets_[mask]; }
    // Calls visit(order, probability) for every order (a span of count values) that can occur.
    template <typename Visit> void forEachOrder(Visit visit) const {
        std::vector<int> order(static_cast<std::size_t>(count_));
        std::iota(order.begin(), order.end(), firstValue());
        std::size_t rank = 0;
        do {
            if (orders_[rank] > 0) {
                visit(std::span<const int>(order), orders_[rank]);
            }
            ++rank;
        } while (std::next_permutation(order.begin(), order.end()));
    }

private:
    bool passwordMode_;
    int count_;
    std::span<const double> orders_;
    std::span<const double> sets_;
};
