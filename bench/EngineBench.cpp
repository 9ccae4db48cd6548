// The generator alone: the largest password batch with every conversion, yield bound to a no-op.
#include "engine/ConversionOption.h"
#include "engine/PasswordBatch.h"
#include "engine/SodiumRandom.h"

#include "BenchEngine.h"

#include <benchmark/benchmark.h>

namespace {
void benchLargestPasswordBatch(benchmark::State& state) {
    BenchEngine bench;
    basPassphrase& engine = bench.engine;
    engine.intCaseType = kMixedCase;
    PasswordRequest request;
    request.quantity = 1000;
    request.charLength = 20;
    request.nbrCount = 19;
    request.specialOption = std::string(kNumericAndSpecial);
    for (auto _ : state) {
        Create_Passwords(engine, request);
        benchmark::DoNotOptimize(engine.strOutput.data());
    }
    state.SetLabel("1000 x 20 letters, 19 converted, numeric and special, mixed case");
}
BENCHMARK(benchLargestPasswordBatch)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
