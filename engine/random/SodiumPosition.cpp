// Where a SodiumRandom stands, and how another one is put there.
#include "engine/random/SodiumRandom.h"

#include <sodium.h>

#include <stdexcept>

namespace {
// As SodiumRandom.cpp draws them: 4 bytes of the key stream a draw, made 64-byte block by block.
constexpr std::size_t kBlockBytes = 64;
constexpr std::size_t kDrawBytes = sizeof(std::uint32_t);
} // namespace

SodiumRandom::Position::~Position() {
    sodium_memzero(key.data(), key.size());
}

SodiumRandom::SodiumRandom(const Position& position) {
    // Done already for the source the position came from; a second call costs nothing.
    if (sodium_init() < 0) {
        throw std::runtime_error("The random number library could not be initialised.");
    }
    moveTo(position);
}

SodiumRandom::Position SodiumRandom::position() const {
    Position p;
    p.key = key_;
    p.reseeds = reseedCounter_;
    // The buffer holds the blocks before blockCounter_; every draw takes the stream's next bytes.
    p.draws = (blockCounter_ * kBlockBytes - filled_ + bufferOffset_) / kDrawBytes;
    return p;
}

void SodiumRandom::moveTo(const Position& p) {
    key_ = p.key;
    reseedCounter_ = p.reseeds;
    const std::uint64_t offset = p.draws * kDrawBytes;
    blockCounter_ = offset / kBlockBytes;
    filled_ = 0;
    bufferOffset_ = 0;
    // Inside a block, the block is made now and its used part skipped.
    if (const std::size_t within = offset % kBlockBytes; within != 0) {
        refill(kBlockBytes);
        bufferOffset_ = within;
    }
}
