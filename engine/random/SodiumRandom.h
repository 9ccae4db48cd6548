#pragma once
// Production random source: a ChaCha20 key stream, reseeded by a keyed function of the key and the clock.
#include "engine/random/RandomSource.h"

#include <array>
#include <cstdint>

class SodiumRandom final : public RandomSource {
public:
    static constexpr std::size_t kKeyBytes = 32;

    // Key from the operating system.
    SodiumRandom();
    // Repeatable stream for tests and benchmarks.
    static SodiumRandom fromSeed(std::uint64_t seed);
    ~SodiumRandom() override;
    SodiumRandom(const SodiumRandom&) = delete;
    SodiumRandom& operator=(const SodiumRandom&) = delete;
    SodiumRandom(SodiumRandom&& other) noexcept;
    SodiumRandom& operator=(SodiumRandom&&) = delete;

    // Where the source stands: its key, how many reseeds made it and how many draws it has made since
    // the last one. A source moved to it goes on exactly as this one would, so a run can be handed to
    // another thread in the state it would start from. The key is wiped with the value.
    struct Position {
        std::array<unsigned char, kKeyBytes> key{};
        std::uint64_t reseeds = 0;
        std::uint64_t draws = 0;
        Position() = default;
        Position(const Position&) = default;
        Position& operator=(const Position&) = default;
        ~Position();
        bool sameKey(const Position& other) const { return reseeds == other.reseeds && key == other.key; }
    };
    explicit SodiumRandom(const Position& position);
    Position position() const;
    void moveTo(const Position& position);

    double next() override;
    void fill(double* out, std::size_t count) override;
    void fillBits(std::uint32_t* out, std::size_t count) override;
    void reseed(double clockValue) override;

private:
    struct SeedTag {};
    SodiumRandom(SeedTag, std::uint64_t seed);
    // Writes the next bytes of the key stream, whole blocks, to out.
    void stream(unsigned char* out, std::size_t bytes);
    void refill(std::size_t wanted);

    // At most 64 ChaCha20 blocks at a time.
    static constexpr std::size_t kBufferBytes = 4096;
    std::array<unsigned char, kKeyBytes> key_{};
    std::array<unsigned char, kBufferBytes> buffer_{};
    std::size_t bufferOffset_ = 0; // the first byte of the buffer not yet used
    std::size_t filled_ = 0;       // bytes of key stream in the buffer
    std::uint64_t blockCounter_ = 0;
    std::uint64_t reseedCounter_ = 0;
};
