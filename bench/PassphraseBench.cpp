// Passphrases from the shipped word database: the largest phrase over every length, and the cost
// of opening the database and making its first read.
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/words/WordDatabase.h"

#include "BenchEngine.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
const std::string kDbPath = std::string(ZELVANE_APP_FOLDER) + "/Vocabrix.mdb";

void benchLargestPassphrase(benchmark::State& state) {
    BenchEngine bench;
    if (!bench.words.Open_Database(kDbPath)) {
        state.SkipWithError("no word database");
        return;
    }
    const Settings settings = *parseSettings("passphrase words=14 word-length=3-8 group=4");
    for (auto _ : state) {
        const std::string phrase = bench.engine.run(settings, bench.words);
        benchmark::DoNotOptimize(phrase.data());
    }
    state.SetLabel("14 words, 3 to 8 letters, numeric and special");
}
BENCHMARK(benchLargestPassphrase)->Unit(benchmark::kMillisecond);

void benchOpenAndFirstRead(benchmark::State& state) {
    SodiumRandom random;
    SystemClock clock;
    PrintedMessages messages;
    const Settings phrase = *parseSettings("passphrase");
    for (auto _ : state) {
        basPassphrase engine(
            random, clock, [] {}, messages);
        WordDatabase words(messages);
        OneBased<std::string> five;
        if (!words.Open_Database(kDbPath) || !words.Read_Words("Char_5", 5, five, [&](std::int32_t count) {
                return engine.shuffleNumbers(phrase, count);
            })) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(five.values().data());
        words.Close_Database();
    }
    state.SetLabel("open, then 5 words of 5 letters");
}
BENCHMARK(benchOpenAndFirstRead)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
