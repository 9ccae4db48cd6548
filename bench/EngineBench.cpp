// The generator alone: the largest password batch with every conversion, yield bound to a no-op.
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/random/SystemClock.h"

#include "BenchEngine.h"
#include "TargetRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr double kLargestBatchTargetMs = 2.0;

// A clock that costs nothing, for timing what the generator does with the draws alone.
class FixedClock final : public Clock {
public:
    double now() override { return 46000.5; }
};

void benchLargestPasswordBatch(benchmark::State& state) {
    BenchEngine bench;
    basPassphrase& engine = bench.engine;
    const Settings settings =
        *parseSettings("passwords count=1000 length=20 special=4 convert=19 case=mixed");
    timeAgainstTarget(state, kLargestBatchTargetMs, [&] {
        const std::string batch = engine.run(settings);
        benchmark::DoNotOptimize(batch.data());
    });
    state.SetLabel("1000 x 20 letters, 19 converted, numeric and special, mixed case");
}
BENCHMARK(benchLargestPasswordBatch)->Unit(benchmark::kMillisecond);

// The parts of that batch apart. The mixed-case shuffle of the whole 21,000-character text:
void benchShuffleOfTheBatchText(benchmark::State& state) {
    BenchEngine bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.draws.Shuffle_Numbers(20999).values().data());
    }
}
BENCHMARK(benchShuffleOfTheBatchText)->Unit(benchmark::kMicrosecond);

// The same shuffle from a source that hands out stored values, so only its own work is timed: the
// values are copied out in blocks, as the production source writes its key stream, with no call or
// remainder per value.
class StoredDraws final : public RandomSource {
public:
    explicit StoredDraws(std::size_t count) : values_(count) {
        SodiumRandom source = SodiumRandom::fromSeed(1);
        source.fillBits(values_.data(), values_.size());
    }
    double next() override {
        std::uint32_t value = 0;
        fillBits(&value, 1);
        return value * 0x1.0p-32;
    }
    void fillBits(std::uint32_t* out, std::size_t count) override {
        while (count > 0) {
            position_ = position_ == values_.size() ? 0 : position_;
            const std::size_t take = std::min(count, values_.size() - position_);
            std::copy_n(values_.data() + position_, take, out);
            position_ += take;
            out += take;
            count -= take;
        }
    }
    void reseed(double) override {}

private:
    std::vector<std::uint32_t> values_;
    std::size_t position_ = 0;
};

void benchShuffleWithoutDraws(benchmark::State& state) {
    StoredDraws draws(6 * 20999);
    SystemClock clock;
    RandomDraws shuffler(draws, clock);
    for (auto _ : state) {
        benchmark::DoNotOptimize(shuffler.Shuffle_Numbers(20999).values().data());
    }
}
BENCHMARK(benchShuffleWithoutDraws)->Unit(benchmark::kMicrosecond);

// The shuffle of one password's positions, as each password with conversions takes: with its reseed and
// draws, and from stored draws.
void benchShuffleOfOnePassword(benchmark::State& state) {
    BenchEngine bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.draws.Shuffle_Numbers(19).values().data());
    }
}
BENCHMARK(benchShuffleOfOnePassword)->Unit(benchmark::kNanosecond);

void benchShuffleOfOnePasswordWithoutDraws(benchmark::State& state) {
    StoredDraws draws(6 * 19);
    FixedClock clock;
    RandomDraws shuffler(draws, clock);
    for (auto _ : state) {
        benchmark::DoNotOptimize(shuffler.Shuffle_Numbers(19).values().data());
    }
}
BENCHMARK(benchShuffleOfOnePasswordWithoutDraws)->Unit(benchmark::kNanosecond);

// The calls a source gets, in order: each fillBits with its count, each reseed as 0 (the batch makes no
// other call, and one that came would end the recording).
class RecordedCalls final : public RandomSource {
public:
    explicit RecordedCalls(RandomSource& source) : source_(source) {}
    double next() override {
        others_ = true;
        return source_.next();
    }
    void fill(double* out, std::size_t count) override {
        others_ = true;
        source_.fill(out, count);
    }
    void fillBits(std::uint32_t* out, std::size_t count) override {
        calls.push_back(count);
        source_.fillBits(out, count);
    }
    void reseed(double clockValue) override {
        calls.push_back(0);
        source_.reseed(clockValue);
    }
    bool others() const { return others_; }
    std::vector<std::size_t> calls;

private:
    RandomSource& source_;
    bool others_ = false;
};

// The key stream alone, as the largest batch reads it: its fillBits calls, of the counts it asks for,
// with the reseeds between them that throw the source's buffer away (about 300,000 draws in 8,600
// calls and 1,000 reseeds; one reseed alone is timed below).
void benchDrawsOfTheBatch(benchmark::State& state) {
    SodiumRandom recorded = SodiumRandom::fromSeed(2);
    RecordedCalls recording(recorded);
    FixedClock clock;
    PrintedMessages messages;
    basPassphrase engine(
        recording, clock, [] {}, messages);
    const Settings settings =
        *parseSettings("passwords count=1000 length=20 special=4 convert=19 case=mixed");
    if (engine.run(settings).empty() || recording.others()) {
        state.SkipWithError("the batch failed, or drew other than by fillBits");
        return;
    }
    const std::vector<std::size_t>& calls = recording.calls;
    std::size_t draws = 0;
    std::size_t reseeds = 0;
    for (const std::size_t count : calls) {
        draws += count;
        reseeds += count == 0 ? 1 : 0;
    }
    std::vector<std::uint32_t> out(*std::max_element(calls.begin(), calls.end()));
    SodiumRandom random = SodiumRandom::fromSeed(2);
    for (auto _ : state) {
        for (const std::size_t count : calls) {
            if (count == 0) {
                random.reseed(46000.5);
            } else {
                random.fillBits(out.data(), count);
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(std::to_string(draws) + " draws in " + std::to_string(calls.size() - reseeds) +
                   " fillBits calls, " + std::to_string(reseeds) + " reseeds");
}
BENCHMARK(benchDrawsOfTheBatch)->Unit(benchmark::kMicrosecond);

// One reseed from the clock, as each password with conversions takes.
void benchReseedFromTheClock(benchmark::State& state) {
    BenchEngine bench;
    for (auto _ : state) {
        bench.random.reseed(bench.clock.now());
    }
}
BENCHMARK(benchReseedFromTheClock)->Unit(benchmark::kNanosecond);
} // namespace

BENCHMARK_MAIN();
