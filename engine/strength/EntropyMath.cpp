/*
 * Turns probabilities into Shannon entropy and min-entropy, and sums log2 terms so that huge
 * counts of choices stay in range. OutcomeLaw collects weighted keys and merges equal ones when a
 * figure is first asked for.
 */
#include "engine/strength/EntropyMath.h"

#include <algorithm>
#include <cmath>

Bits bitsOf(std::span<const double> probabilities) {
    double shannon = 0;
    double largest = 0;
    for (const double p : probabilities) {
        if (p > 0) {
            shannon -= p * std::log2(p);
            largest = std::max(largest, p);
        }
    }
    // With no positive probability both figures are 0.
    return {shannon, largest > 0 ? -std::log2(largest) : 0};
}

Bits uniformBits(double log2Outcomes) {
    return {log2Outcomes, log2Outcomes};
}

double log2Falling(std::int64_t n, std::int64_t k) {
    double sum = 0;
    for (std::int64_t i = 0; i < k; ++i) {
        sum += std::log2(static_cast<double>(n - i));
    }
    return sum;
}

double log2Binomial(std::int64_t n, std::int64_t k) {
    if (k < 0 || k > n) {
        return -INFINITY;
    }
    // C(n, k) = C(n, n - k), so the shorter product is used: C(5, 3) gives log2(5·4) - log2(2·1) =
    // log2(10).
    return log2Falling(n, std::min(k, n - k)) - log2Falling(std::min(k, n - k), std::min(k, n - k));
}

std::vector<double> binomialRow(int n) {
    std::vector<double> row(static_cast<std::size_t>(n) + 1, 1.0);
    for (int k = 1; k < n; ++k) {
        // Each entry follows from the one before; n = 4 gives 1, 4, 6, 4, 1.
        row[static_cast<std::size_t>(k)] = row[static_cast<std::size_t>(k - 1)] * (n - k + 1) / k;
    }
    return row;
}

void OutcomeLaw::merge() {
    // add() does not reset this flag, so add every outcome before calling bits() or largest().
    if (merged_) {
        return;
    }
    std::sort(outcomes_.begin(), outcomes_.end());
    std::size_t out = 0;
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        // Sorting made equal keys neighbours, so comparing with the last kept entry is enough.
        if (out > 0 && outcomes_[out - 1].first == outcomes_[i].first) {
            outcomes_[out - 1].second += outcomes_[i].second;
        } else {
            outcomes_[out++] = outcomes_[i];
        }
    }
    outcomes_.resize(out);
    merged_ = true;
}

Bits OutcomeLaw::bits() {
    merge();
    std::vector<double> p;
    p.reserve(outcomes_.size());
    for (const auto& outcome : outcomes_) {
        p.push_back(outcome.second);
    }
    return bitsOf(p);
}

double OutcomeLaw::largest() {
    merge();
    double largest = 0;
    for (const auto& outcome : outcomes_) {
        largest = std::max(largest, outcome.second);
    }
    return largest;
}
