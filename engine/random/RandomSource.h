#pragma once
// The uniform random source every generator draws from.
#include <cstddef>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1) with at least 32 random bits.
    virtual double next() = 0;
    // Fills out[0..count) with the next count draws, exactly as count calls of Next() would.
    virtual void fill(double* out, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = next();
        }
    }
    // Mixes a clock value into the current state; never replaces it.
    virtual void reseed(double clockValue) = 0;
};
