#pragma once
// The uniform random source every generator draws from.
#include <cstddef>
#include <cstdint>

// The 32-bit draw that stands for r in [0, 1): u = floor(r * 2^32), 0 below 0 and 2^32 - 1 from 1
// on (and for NaN, 0). A source whose doubles are u / 2^32 gives u back exactly.
constexpr std::uint32_t drawBits(double r) {
    if (!(r > 0)) {
        return 0;
    }
    if (r >= 1) {
        return 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(r * 0x1.0p32); // r * 2^32 is exact: a power of two
}

// floor(r * m) for r = u / 2^32: the value of a draw over m outcomes, in integers. For m below 2^21
// the double product r * m is exact (32 + 21 bits), so this is the very value floor() gives there.
// For another r it is floor(r * m) too unless r * m lies less than m / 2^32 above a whole number:
// so 0, values just below 1 and the midpoints (v + 0.5) / m all give the value they name.
constexpr std::uint32_t scaleDraw(std::uint32_t u, std::uint32_t m) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(u) * m) >> 32);
}

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1) with at least 32 random bits.
    virtual double next() = 0;
    // Fills out[0..count) with the next count draws, exactly as count calls of next() would.
    virtual void fill(double* out, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = next();
        }
    }
    // The next count draws as 32-bit integers, drawBits(next()) each; a source with 32 random bits
    // a draw gives them as they are.
    virtual void fillBits(std::uint32_t* out, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = drawBits(next());
        }
    }
    // Mixes a clock value into the current state; never replaces it.
    virtual void reseed(double clockValue) = 0;
};
