#pragma once
// A random source that returns chosen values, so a test reaches an exact branch.
#include "engine/random/RandomSource.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

class ScriptedRandom final : public RandomSource {
public:
    // With cycle set the values repeat; otherwise running out is a test failure.
    explicit ScriptedRandom(std::vector<double> values, bool cycle = false)
        : values_(std::move(values)), cycle_(cycle) {}

    double next() override {
        if (position_ == values_.size()) {
            if (!cycle_ || values_.empty()) {
                throw std::out_of_range("scripted random values ran out");
            }
            position_ = 0;
        }
        ++drawn_;
        return values_[position_++];
    }
    void reseed(double) override { ++reseeds; }

    std::size_t drawn() const { return drawn_; }
    int reseeds = 0;

private:
    std::vector<double> values_;
    bool cycle_;
    std::size_t position_ = 0;
    std::size_t drawn_ = 0;
};

// The draw r for which floor(r * range) == value.
inline double drawFor(int value, int range) {
    return (value + 0.5) / range;
}
