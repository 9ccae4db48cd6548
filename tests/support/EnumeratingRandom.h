#pragma once
// A random source that walks through every combination of draw values, for enumerating a generator's
// outcomes. Each planned draw has its choices: a draw r and the probability of the draws that act as
// it does (for a draw floor(r * m), the m values (v + 0.5) / m, each 1/m). A run asking for more draws
// than planned throws RunOutOfDraws: with the plan made for runs without rejected draws, such a run had
// one, and is left out; the runs kept then give every outcome in proportion to its probability.
#include "engine/random/RandomSource.h"

#include <cstddef>
#include <vector>

struct DrawChoice {
    double r;
    double weight;
};

// Not a std::exception, so that no handler of the generator's own takes it for a failure of its own.
struct RunOutOfDraws {};

// The m values of a draw floor(r * m), m at least 1.
inline std::vector<DrawChoice> everyValue(int m) {
    std::vector<DrawChoice> choices;
    for (int v = 0; v < m; ++v) {
        choices.push_back({(v + 0.5) / m, 1.0 / m});
    }
    return choices;
}

class EnumeratingRandom final : public RandomSource {
public:
    explicit EnumeratingRandom(std::vector<std::vector<DrawChoice>> plan)
        : plan_(std::move(plan)), digits_(plan_.size()) {}

    double next() override {
        if (position_ == plan_.size()) {
            throw RunOutOfDraws();
        }
        const std::size_t i = position_++;
        return plan_[i][digits_[i]].r;
    }
    void reseed(double) override {}

    // Starts the current combination's run from its first draw.
    void rewind() { position_ = 0; }
    // Whether the run took every planned draw.
    bool usedAll() const { return position_ == plan_.size(); }
    // The probability of the current combination.
    double weight() const {
        double w = 1;
        for (std::size_t i = 0; i < plan_.size(); ++i) {
            w *= plan_[i][digits_[i]].weight;
        }
        return w;
    }
    // Moves on to the next combination; false after the last one.
    bool advance() {
        for (std::size_t i = plan_.size(); i-- > 0;) {
            if (++digits_[i] < plan_[i].size()) {
                return true;
            }
            digits_[i] = 0;
        }
        return false;
    }

private:
    std::vector<std::vector<DrawChoice>> plan_;
    std::vector<std::size_t> digits_;
    std::size_t position_ = 0;
};
