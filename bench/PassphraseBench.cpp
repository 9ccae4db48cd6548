// Passphrases from the shipped word database: the largest phrase over every length, and the cost
// of opening the database and making its first read.
#include "engine/Generator.h"
#include "engine/SodiumRandom.h"
#include "engine/WordDatabase.h"

#include "BenchEngine.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
const std::string kDbPath = std::string(ZELVANE_APP_FOLDER) + "/Vocabrix.mdb";

void benchLargestPassphrase(benchmark::State& state) {
    BenchEngine bench;
    basPassphrase& engine = bench.engine;
    engine.blnPasswordMode = false;
    engine.strDbPath = kDbPath;
    if (!Open_Database(engine)) {
        state.SkipWithError("no word database");
        return;
    }
    const Settings settings = *parseSettings("passphrase words=14 word-length=3-8 group=4");
    for (auto _ : state) {
        generate(engine, settings);
        benchmark::DoNotOptimize(engine.strOutput.data());
    }
    state.SetLabel("14 words, 3 to 8 letters, numeric and special");
}
BENCHMARK(benchLargestPassphrase)->Unit(benchmark::kMillisecond);

void benchOpenAndFirstRead(benchmark::State& state) {
    SodiumRandom random;
    SystemClock clock;
    PrintedMessages messages;
    for (auto _ : state) {
        basPassphrase engine(
            random, clock, [] {}, messages);
        engine.blnPasswordMode = false;
        engine.strDbPath = kDbPath;
        if (!Open_Database(engine) || !Read_Words(engine, "Char_5", 5)) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(engine.astrWords.values().data());
        Close_Database(engine);
    }
    state.SetLabel("open, then 5 words of 5 letters");
}
BENCHMARK(benchOpenAndFirstRead)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
