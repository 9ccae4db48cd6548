#include "engine/random/SodiumRandom.h"

#include <sodium.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {
void initSodium() {
    if (sodium_init() < 0) {
        throw std::runtime_error("The random number library could not be initialised.");
    }
}
constexpr std::size_t kBlockBytes = 64;
// 32 bits a draw: the widest range a draw is scaled to is a batch's length, about 21,000, so every
// outcome's share is exact to within one part in 200,000, and the key stream costs half of 53 bits.
constexpr std::size_t kDrawBytes = sizeof(std::uint32_t);
// The cipher's cost per call hardly grows up to eight blocks, so the key stream is made at least that
// many at a time.
constexpr std::size_t kLeastRefillBytes = 512;
} // namespace

static_assert(crypto_stream_chacha20_KEYBYTES == 32);
static_assert(crypto_core_hchacha20_KEYBYTES == 32 && crypto_core_hchacha20_OUTPUTBYTES == 32);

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
    : key_(other.key_), buffer_(other.buffer_), bufferOffset_(other.bufferOffset_), filled_(other.filled_),
      blockCounter_(other.blockCounter_), reseedCounter_(other.reseedCounter_) {
    sodium_memzero(other.key_.data(), other.key_.size());
    sodium_memzero(other.buffer_.data(), other.buffer_.size());
}

SodiumRandom::~SodiumRandom() {
    sodium_memzero(key_.data(), key_.size());
    sodium_memzero(buffer_.data(), buffer_.size());
}

void SodiumRandom::stream(unsigned char* out, std::size_t bytes) {
    // Every key is used once from block 0, so a fixed nonce is safe.
    static constexpr unsigned char kNonce[crypto_stream_chacha20_NONCEBYTES] = {};
    // The key stream is the cipher applied to zeros; a constant source saves clearing the output.
    static constexpr std::array<unsigned char, kBufferBytes> kZeros{};
    while (bytes > 0) {
        const std::size_t piece = bytes < kZeros.size() ? bytes : kZeros.size();
        crypto_stream_chacha20_xor_ic(out, kZeros.data(), piece, kNonce, blockCounter_, key_.data());
        blockCounter_ += piece / kBlockBytes;
        out += piece;
        bytes -= piece;
    }
}

void SodiumRandom::refill(std::size_t wanted) {
    // About the blocks the caller is about to use: a reseed throws the rest away, and a password run
    // reseeds for every password.
    wanted = wanted < kLeastRefillBytes ? kLeastRefillBytes : wanted;
    std::size_t blocks = (wanted + kBlockBytes - 1) / kBlockBytes;
    blocks = blocks < 1 ? 1 : blocks > kBufferBytes / kBlockBytes ? kBufferBytes / kBlockBytes : blocks;
    filled_ = blocks * kBlockBytes;
    stream(buffer_.data(), filled_);
    bufferOffset_ = 0;
}

void SodiumRandom::fillBits(std::uint32_t* out, std::size_t count) {
    static_assert(kBufferBytes % kDrawBytes == 0 && kLeastRefillBytes % kBlockBytes == 0);
    // The draws are the key stream's bytes in order, four to a draw in the machine's byte order (as
    // next() reads them), so the stream is written straight into the caller's array.
    if (count == 0) {
        return; // an empty list may have no storage at all, and memcpy takes no null pointer
    }
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    std::size_t wanted = count * kDrawBytes;
    const std::size_t held = wanted < filled_ - bufferOffset_ ? wanted : filled_ - bufferOffset_;
    std::memcpy(bytes, buffer_.data() + bufferOffset_, held);
    bufferOffset_ += held;
    bytes += held;
    wanted -= held;
    // Whole refills go straight in (a shorter call to the cipher costs as much); the rest comes
    // through the buffer, which keeps what is left over for the next draws.
    const std::size_t direct = wanted / kLeastRefillBytes * kLeastRefillBytes;
    stream(bytes, direct);
    bytes += direct;
    wanted -= direct;
    if (wanted > 0) {
        refill(wanted);
        std::memcpy(bytes, buffer_.data(), wanted);
        bufferOffset_ = wanted;
    }
}

namespace {
double toUnit(const unsigned char* bytes) {
    std::uint32_t bits;
    std::memcpy(&bits, bytes, sizeof bits);
    return static_cast<double>(bits) * 0x1.0p-32;
}
} // namespace

void SodiumRandom::fill(double* out, std::size_t count) {
    while (count > 0) {
        if (bufferOffset_ + kDrawBytes > filled_) {
            refill(count * kDrawBytes);
        }
        const std::size_t available = (filled_ - bufferOffset_) / kDrawBytes;
        const std::size_t take = available < count ? available : count;
        for (std::size_t i = 0; i < take; ++i) {
            out[i] = toUnit(buffer_.data() + bufferOffset_ + i * kDrawBytes);
        }
        bufferOffset_ += take * kDrawBytes;
        out += take;
        count -= take;
    }
}

double SodiumRandom::next() {
    if (bufferOffset_ + kDrawBytes > filled_) {
        refill(kLeastRefillBytes);
    }
    const double value = toUnit(buffer_.data() + bufferOffset_);
    bufferOffset_ += kDrawBytes;
    return value;
}

void SodiumRandom::reseed(double clockValue) {
    // New key = HChaCha20 keyed by the old key over (clock, counter): a keyed pseudo-random function,
    // so the old state stays in the mix, and the counter keeps two reseeds within one clock tick
    // apart. It costs a third of a keyed BLAKE2b, and a password run reseeds for every password.
    ++reseedCounter_;
    unsigned char input[crypto_core_hchacha20_INPUTBYTES];
    static_assert(sizeof input == sizeof clockValue + sizeof reseedCounter_);
    std::memcpy(input, &clockValue, sizeof clockValue);
    std::memcpy(input + sizeof clockValue, &reseedCounter_, sizeof reseedCounter_);
    std::array<unsigned char, kKeyBytes> next{};
    crypto_core_hchacha20(next.data(), input, key_.data(), nullptr);
    key_ = next;
    sodium_memzero(next.data(), next.size());
    blockCounter_ = 0;
    bufferOffset_ = filled_;
}
