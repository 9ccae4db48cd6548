// The generator alone: the largest password batch with every conversion, yield bound to a no-op.
#include "engine/Generator.h"
#include "engine/SodiumRandom.h"

#include "BenchEngine.h"

#include <benchmark/benchmark.h>

namespace {
void benchLargestPasswordBatch(benchmark::State& state) {
    BenchEngine bench;
    basPassphrase& engine = bench.engine;
    const Settings settings =
        *parseSettings("passwords count=1000 length=20 special=4 convert=19 case=mixed");
    for (auto _ : state) {
        generate(engine, settings);
        benchmark::DoNotOptimize(engine.strOutput.data());
    }
    state.SetLabel("1000 x 20 letters, 19 converted, numeric and special, mixed case");
}
BENCHMARK(benchLargestPasswordBatch)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
