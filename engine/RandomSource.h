#pragma once
// The uniform random source every generator draws from.

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1) with 53 random bits.
    virtual double Next() = 0;
    // Mixes a clock value into the current state; never replaces it.
    virtual void Reseed(double clockValue) = 0;
};
