// Where the time of the benchmarked runs goes. `zelvane-cli -p -n 1000 -w 5`, one phrase at a time:
// the draws, the shuffle of every record number of Char_5, the word lookups, and the output; each
// step includes the ones before it, so the differences give the split. `zelvane-cli -n 1000 -l 20
// --mixed 19`: the batch, and the flags and output around it.
#include "cli/CommandLineOptions.h"
#include "cli/OutputWriter.h"
#include "cli/ResultText.h"
#include "engine/generator/basPassphrase.h"
#include "engine/words/WordDatabase.h"

#include "BenchEngine.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <vector>

namespace {
const std::string kDbPath = std::string(ZELVANE_APP_FOLDER) + "/Vocabrix.mdb";
// Char_5's records: one shuffle of them is six draws for each.
constexpr std::int32_t kFiveLetterWords = 3422;
constexpr int kShuffleDraws = 6;
constexpr int kPhrases = 1000;

bool openWords(benchmark::State& state, WordDatabase& words) {
    if (!words.Open_Database(kDbPath)) {
        state.SkipWithError("no word database");
        return false;
    }
    return true;
}

// The draws alone: the reseed and the six blocks of draws one shuffle makes.
void drawsOfOneShuffle(benchmark::State& state) {
    BenchEngine bench;
    std::vector<double> draws(kFiveLetterWords);
    for (auto _ : state) {
        bench.random.reseed(bench.clock.now());
        for (int block = 0; block < kShuffleDraws; ++block) {
            bench.random.fill(draws.data(), draws.size());
        }
        benchmark::DoNotOptimize(draws.data());
    }
}
BENCHMARK(drawsOfOneShuffle)->Unit(benchmark::kMicrosecond);

// The draws and the shuffle of every record number.
void shuffleOfAllRecords(benchmark::State& state) {
    BenchEngine bench;
    bench.draws.useRules(DrawRules{false, CaseStyle::Lower, {}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.draws.Shuffle_Numbers(kFiveLetterWords).values().data());
    }
}
BENCHMARK(shuffleOfAllRecords)->Unit(benchmark::kMicrosecond);

// The shuffle and the lookups of five words.
void readFiveWords(benchmark::State& state) {
    BenchEngine bench;
    if (!openWords(state, bench.words)) {
        return;
    }
    bench.draws.useRules(DrawRules{false, CaseStyle::Lower, {}});
    OneBased<std::string> five;
    for (auto _ : state) {
        bench.words.Read_Words("Char_5", 5, five, [&](std::int32_t count) {
            return std::span<const std::int32_t>(bench.draws.Shuffle_Numbers(count).values());
        });
        benchmark::DoNotOptimize(five.values().data());
    }
}
BENCHMARK(readFiveWords)->Unit(benchmark::kMicrosecond);

// One whole phrase, as the command line makes it.
void onePhrase(benchmark::State& state) {
    BenchEngine bench;
    if (!openWords(state, bench.words)) {
        return;
    }
    const Settings settings = parseCommandLine({"-p", "-w", "5"}).request->settings;
    for (auto _ : state) {
        const std::string phrase = bench.engine.run(settings, bench.words);
        benchmark::DoNotOptimize(phrase.data());
    }
}
BENCHMARK(onePhrase)->Unit(benchmark::kMicrosecond);

// The flags read once for the run, and its output of a thousand phrases, written to /dev/null.
void flagsAndOutputOfTheRun(benchmark::State& state) {
    const std::vector<std::string> phrases(kPhrases, "scaly awoke lyric booms wards");
    std::ofstream devNull("/dev/null");
    for (auto _ : state) {
        const ParsedCommandLine parsed = parseCommandLine({"-p", "-n", "1000", "-w", "5"});
        benchmark::DoNotOptimize(parsed.request->settings.words);
        writeOutput(devNull, resultText(Product::Passphrase, phrases, false), std::cerr);
    }
}
BENCHMARK(flagsAndOutputOfTheRun)->Unit(benchmark::kMicrosecond);
// The password run's batch in the window's layout.
void passwordBatch(benchmark::State& state) {
    BenchEngine bench;
    const Settings settings = parseCommandLine({"-n", "1000", "-l", "20", "--mixed", "19"}).request->settings;
    for (auto _ : state) {
        const std::string batch = bench.engine.run(settings);
        benchmark::DoNotOptimize(batch.data());
    }
}
BENCHMARK(passwordBatch)->Unit(benchmark::kMicrosecond);

// The password run's flags, and its batch as one password a line, written to /dev/null.
void passwordFlagsAndOutput(benchmark::State& state) {
    BenchEngine bench;
    const std::vector<std::string> args = {"-n", "1000", "-l", "20", "--mixed", "19"};
    const std::vector<std::string> batch = {bench.engine.run(parseCommandLine(args).request->settings)};
    std::ofstream devNull("/dev/null");
    for (auto _ : state) {
        const ParsedCommandLine parsed = parseCommandLine(args);
        benchmark::DoNotOptimize(parsed.request->settings.quantity);
        writeOutput(devNull, resultText(Product::Passwords, batch, false), std::cerr);
    }
}
BENCHMARK(passwordFlagsAndOutput)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
