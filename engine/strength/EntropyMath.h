#pragma once
// Entropy arithmetic for the strength figure: Shannon entropy and min-entropy in bits, side by side.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

struct Bits {
    double shannon = 0;
    double minEntropy = 0; // -log2 of the likeliest outcome's probability

    Bits& operator+=(const Bits& other) {
        shannon += other.shannon;
        minEntropy += other.minEntropy;
        return *this;
    }
    friend Bits operator+(Bits a, const Bits& b) { return a += b; }
    // `times` independent copies.
    friend Bits operator*(double times, const Bits& b) { return {times * b.shannon, times * b.minEntropy}; }
};

// Both figures of a distribution given by its probabilities; zeros are skipped.
Bits bitsOf(std::span<const double> probabilities);
// Of a uniform choice among `outcomes`.
Bits uniformBits(double log2Outcomes);

// log2(n (n-1) ... (n-k+1)), the number of ordered choices of k from n.
double log2Falling(std::int64_t n, std::int64_t k);
double log2Binomial(std::int64_t n, std::int64_t k);
// C(n, 0) to C(n, n).
std::vector<double> binomialRow(int n);

// A distribution of outcomes named by keys, gathered one weighted outcome at a time.
class OutcomeLaw {
public:
    void add(std::uint64_t key, double probability) { outcomes_.emplace_back(key, probability); }
    // Merges equal keys; the figures of the distribution, and its largest probability.
    Bits bits();
    double largest();

private:
    void merge();
    std::vector<std::pair<std::uint64_t, double>> outcomes_;
    bool merged_ = false;
};
