#include "engine/SodiumRandom.h"

#include <sodium.h>

#include <cstring>
#include <stdexcept>

namespace {
void initSodium() {
    if (sodium_init() < 0) {
        throw std::runtime_error("The random number library could not be initialised.");
    }
}
constexpr std::size_t kBlockBytes = 64;
} // namespace

static_assert(crypto_stream_chacha20_KEYBYTES == 32);
static_assert(crypto_generichash_BYTES_MIN <= 32 && crypto_generichash_BYTES_MAX >= 32);

SodiumRandom::SodiumRandom() {
    initSodium();
    randombytes_buf(key_.data(), key_.size());
}

SodiumRandom::SodiumRandom(SeedTag, std::uint64_t seed) {
    initSodium();
    unsigned char seedBytes[sizeof seed];
    std::memcpy(seedBytes, &seed, sizeof seed);
    crypto_generichash(key_.data(), key_.size(), seedBytes, sizeof seedBytes, nullptr, 0);
}

SodiumRandom SodiumRandom::fromSeed(std::uint64_t seed) {
    return SodiumRandom(SeedTag{}, seed);
}

SodiumRandom::SodiumRandom(SodiumRandom&& other) noexcept
    : key_(other.key_), buffer_(other.buffer_), position_(other.position_),
      blockCounter_(other.blockCounter_), reseedCounter_(other.reseedCounter_) {
    sodium_memzero(other.key_.data(), other.key_.size());
    sodium_memzero(other.buffer_.data(), other.buffer_.size());
}

SodiumRandom::~SodiumRandom() {
    sodium_memzero(key_.data(), key_.size());
    sodium_memzero(buffer_.data(), buffer_.size());
}

void SodiumRandom::refill() {
    // Every key is used once from block 0, so a fixed nonce is safe.
    static constexpr unsigned char kNonce[crypto_stream_chacha20_NONCEBYTES] = {};
    // The key stream is the cipher applied to zeros; a constant source saves clearing the buffer.
    static constexpr std::array<unsigned char, kBufferBytes> kZeros{};
    crypto_stream_chacha20_xor_ic(buffer_.data(), kZeros.data(), buffer_.size(), kNonce, blockCounter_,
                                  key_.data());
    blockCounter_ += buffer_.size() / kBlockBytes;
    position_ = 0;
}

namespace {
double toUnit(const unsigned char* bytes) {
    std::uint64_t bits;
    std::memcpy(&bits, bytes, sizeof bits);
    // 53 bits fit a signed integer, whose conversion is one instruction.
    return static_cast<double>(static_cast<std::int64_t>(bits >> 11)) * 0x1.0p-53;
}
} // namespace

void SodiumRandom::fill(double* out, std::size_t count) {
    while (count > 0) {
        if (position_ + sizeof(std::uint64_t) > buffer_.size()) {
            refill();
        }
        const std::size_t available = (buffer_.size() - position_) / sizeof(std::uint64_t);
        const std::size_t take = available < count ? available : count;
        for (std::size_t i = 0; i < take; ++i) {
            out[i] = toUnit(buffer_.data() + position_ + i * sizeof(std::uint64_t));
        }
        position_ += take * sizeof(std::uint64_t);
        out += take;
        count -= take;
    }
}

double SodiumRandom::next() {
    if (position_ + sizeof(std::uint64_t) > buffer_.size()) {
        refill();
    }
    const double value = toUnit(buffer_.data() + position_);
    position_ += sizeof(std::uint64_t);
    return value;
}

void SodiumRandom::reseed(double clockValue) {
    // New key = BLAKE2b keyed by the old key over (clock, counter): the old state stays in the mix,
    // and the counter keeps two reseeds within one clock tick apart.
    ++reseedCounter_;
    unsigned char input[sizeof clockValue + sizeof reseedCounter_];
    std::memcpy(input, &clockValue, sizeof clockValue);
    std::memcpy(input + sizeof clockValue, &reseedCounter_, sizeof reseedCounter_);
    std::array<unsigned char, kKeyBytes> next{};
    crypto_generichash(next.data(), next.size(), input, sizeof input, key_.data(), key_.size());
    key_ = next;
    sodium_memzero(next.data(), next.size());
    blockCounter_ = 0;
    position_ = buffer_.size();
}
