// The production random source: range, repeatability from a seed, and reseeding that mixes.
#include "engine/random/SodiumRandom.h"
#include "engine/random/SystemRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
std::vector<double> drawsOf(SodiumRandom& random, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.next());
    }
    return values;
}

TEST(SodiumRandom, DrawsLieInTheUnitIntervalAndAreUniform) {
    SodiumRandom random = SodiumRandom::fromSeed(1);
    constexpr int kDraws = 200000;
    constexpr int kBins = 10;
    int bins[kBins] = {};
    for (int i = 0; i < kDraws; ++i) {
        const double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ++bins[static_cast<int>(r * kBins)];
    }
    // Each bin expects 20000 with a standard deviation of about 134; 7 sigma is far past one in a million.
    for (int count : bins) {
        EXPECT_NEAR(count, kDraws / kBins, 940);
    }
}

TEST(SodiumRandom, SeedRepeatsAndReseedMixesEvenWithinOneTick) {
    SodiumRandom a = SodiumRandom::fromSeed(5);
    SodiumRandom b = SodiumRandom::fromSeed(5);
    EXPECT_EQ(drawsOf(a, 300), drawsOf(b, 300)); // crosses a buffer refill

    // Two reseeds with the same clock value still give different streams.
    a.reseed(46000.25);
    const auto first = drawsOf(a, 4);
    a.reseed(46000.25);
    EXPECT_NE(drawsOf(a, 4), first);

    // A reseed keeps the old state in the mix: different states, same clock, different streams.
    SodiumRandom c = SodiumRandom::fromSeed(6);
    SodiumRandom d = SodiumRandom::fromSeed(7);
    c.reseed(1.0);
    d.reseed(1.0);
    EXPECT_NE(drawsOf(c, 4), drawsOf(d, 4));
}

// The key stream is made in pieces of different sizes; whichever way the draws are taken, and across
// reseeds, they are the same values.
TEST(SodiumRandom, FillGivesTheDrawsNextWould) {
    SodiumRandom a = SodiumRandom::fromSeed(8);
    SodiumRandom b = SodiumRandom::fromSeed(8);
    for (const int count : {1, 5, 31, 32, 33, 300, 7, 1000}) {
        std::vector<double> filled(static_cast<std::size_t>(count));
        a.fill(filled.data(), filled.size());
        EXPECT_EQ(filled, drawsOf(b, count)) << count;
        if (count == 300) {
            a.reseed(46000.5);
            b.reseed(46000.5);
        }
    }
}

// A source moved to where another stands goes on with the very draws and reseeds that one makes:
// from the start of a block, inside one, after a buffer's worth and after reseeds.
TEST(SodiumRandom, AMovedSourceGoesOnAsTheOneItCameFrom) {
    for (const std::size_t drawn : {0, 1, 15, 16, 17, 130, 1024, 1500, 5000}) {
        for (const int reseeds : {0, 1, 3}) {
            SodiumRandom original = SodiumRandom::fromSeed(21);
            for (int i = 0; i < reseeds; ++i) {
                original.reseed(46000.25 + i);
            }
            // Some drawn as doubles, the rest as bits, which may come straight from the cipher.
            std::vector<double> skipped(drawn / 3);
            original.fill(skipped.data(), skipped.size());
            std::vector<std::uint32_t> skippedBits(drawn - skipped.size());
            if (!skippedBits.empty()) {
                original.fillBits(skippedBits.data(), skippedBits.size());
            }
            const SodiumRandom::Position position = original.position();
            EXPECT_EQ(position.reseeds, static_cast<std::uint64_t>(reseeds));
            EXPECT_EQ(position.draws, drawn);
            SodiumRandom moved(position);
            for (int i = 0; i < 40; ++i) {
                ASSERT_EQ(moved.next(), original.next()) << drawn << " drawn, " << reseeds << " reseeds";
            }
            moved.reseed(46001.5);
            original.reseed(46001.5);
            EXPECT_TRUE(moved.position().sameKey(original.position()));
            EXPECT_EQ(moved.next(), original.next());
            SodiumRandom elsewhere = SodiumRandom::fromSeed(22);
            elsewhere.moveTo(original.position());
            EXPECT_EQ(elsewhere.next(), original.next());
        }
    }
}

// The integer draws are the same key stream: each is the 32 bits next() scales to [0, 1), whether they
// come from the buffer, straight from the cipher, or both, and across reseeds.
TEST(SodiumRandom, FillBitsGivesTheBitsOfTheDrawsNextWould) {
    SodiumRandom a = SodiumRandom::fromSeed(9);
    SodiumRandom b = SodiumRandom::fromSeed(9);
    // 0 with an empty vector's null data: the sanitizer run catches a copy from or to it.
    for (const int count : {1, 5, 0, 16, 17, 127, 300, 1024, 1100, 3, 5000, 64}) {
        std::vector<std::uint32_t> filled(static_cast<std::size_t>(count));
        a.fillBits(filled.data(), filled.size());
        std::vector<std::uint32_t> expected;
        for (const double r : drawsOf(b, count)) {
            expected.push_back(static_cast<std::uint32_t>(r * 0x1.0p32));
            ASSERT_EQ(expected.back() * 0x1.0p-32, r);
        }
        EXPECT_EQ(filled, expected) << count;
        if (count == 300 || count == 3) {
            a.reseed(46000.5);
            b.reseed(46000.5);
        }
    }
}

TEST(SodiumRandom, OperatingSystemKeysDiffer) {
    SodiumRandom a;
    SodiumRandom b;
    EXPECT_NE(drawsOf(a, 4), drawsOf(b, 4));
}
} // namespace

namespace {
// A read that gives `count` bytes, or fails with `error`, and counts its calls.
struct ScriptedRead {
    long result;
    int calls = 0;
    RandomRead read() {
        return [this](std::span<unsigned char> bytes) {
            ++calls;
            if (result > 0) {
                std::fill(bytes.begin(), bytes.begin() + result, static_cast<unsigned char>(0x5a));
            }
            return result;
        };
    }
};
} // namespace

TEST(SystemRandomCheck, SaysWhyNeitherSourceCanBeRead) {
    struct Case {
        const char* name;
        long getrandom;
        long urandom;
        std::string problem;
        int urandomCalls;
    };
    const std::vector<Case> cases = {
        {"getrandom works", 16, -ENOENT, "", 0},
        {"no getrandom, /dev/urandom works", -ENOSYS, 16, "", 1},
        {"getrandom refused, /dev/urandom works", -EPERM, 16, "", 1},
        {"neither", -ENOSYS, -ENOENT,
         "getrandom: Function not implemented; /dev/urandom: No such file or directory", 1},
        {"getrandom refused, /dev/urandom refused", -EPERM, -EACCES,
         "getrandom: Operation not permitted; /dev/urandom: Permission denied", 1},
        {"/dev/urandom at its end", -ENOSYS, 0,
         "getrandom: Function not implemented; /dev/urandom: read 0 of 16 bytes", 1},
        {"short reads", 3, 5, "getrandom: read 3 of 16 bytes; /dev/urandom: read 5 of 16 bytes", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRead getrandom{c.getrandom};
        ScriptedRead urandom{c.urandom};
        EXPECT_EQ(systemRandomProblem(getrandom.read(), urandom.read()), c.problem);
        EXPECT_EQ(getrandom.calls, 1);
        EXPECT_EQ(urandom.calls, c.urandomCalls);
    }
}

TEST(SystemRandomCheck, AnInterruptedReadIsTriedAgain) {
    int calls = 0;
    const RandomRead interruptedTwice = [&](std::span<unsigned char> bytes) {
        return ++calls <= 2 ? -EINTR : static_cast<long>(bytes.size());
    };
    ScriptedRead urandom{-ENOENT};
    EXPECT_EQ(systemRandomProblem(interruptedTwice, urandom.read()), "");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(urandom.calls, 0);
}

TEST(SystemRandomCheck, ThisMachinesSourceReads) {
    EXPECT_EQ(systemRandomProblem(), "");
}
