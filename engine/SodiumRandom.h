#pragma once
// Production random source: a ChaCha20 key stream, reseeded by hashing the key with the clock.
#include "engine/RandomSource.h"

#include <array>
#include <cstdint>

class SodiumRandom final : public RandomSource {
public:
    // Key from the operating system.
    SodiumRandom();
    // Repeatable stream for tests and benchmarks.
    static SodiumRandom fromSeed(std::uint64_t seed);
    ~SodiumRandom() override;
    SodiumRandom(const SodiumRandom&) = delete;
    SodiumRandom& operator=(const SodiumRandom&) = delete;
    SodiumRandom(SodiumRandom&& other) noexcept;
    SodiumRandom& operator=(SodiumRandom&&) = delete;

    double next() override;
    void fill(double* out, std::size_t count) override;
    void reseed(double clockValue) override;

private:
    struct SeedTag {};
    SodiumRandom(SeedTag, std::uint64_t seed);
    void refill();

    static constexpr std::size_t kKeyBytes = 32;
    // Sixteen ChaCha20 blocks: measured fastest for the generators' mix of draws and reseeds.
    static constexpr std::size_t kBufferBytes = 1024;
    std::array<unsigned char, kKeyBytes> key_{};
    std::array<unsigned char, kBufferBytes> buffer_{};
    std::size_t position_ = kBufferBytes;
    std::uint64_t blockCounter_ = 0;
    std::uint64_t reseedCounter_ = 0;
};
