// Passphrases from the shipped word database: the largest phrase over every length, and the cost
// of opening the database and making its first read; and reading the largest word list.
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/random/SystemClock.h"
#include "engine/words/WordDatabase.h"
#include "engine/words/WordList.h"

#include "BenchEngine.h"
#include "TargetRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr double kLargestPhraseTargetMs = 0.6;
const std::string kDbPath = std::string(ZELVANE_APP_FOLDER) + "/Vocabrix.mdb";

// The database is opened before the timed callable runs, so the figure covers run() alone: the
// draws, the shuffles, the word lookups and the joining into one string.
void benchLargestPassphrase(benchmark::State& state) {
    BenchEngine bench;
    if (!bench.words.Open_Database(kDbPath)) {
        state.SkipWithError("no word database");
        return;
    }
    const Settings settings = *parseSettings("passphrase words=14 word-length=3-8 group=4");
    timeAgainstTarget(state, kLargestPhraseTargetMs, [&] {
        const std::string phrase = bench.engine.run(settings, bench.words);
        benchmark::DoNotOptimize(phrase.data());
    });
    state.SetLabel("14 words, 3 to 8 letters, numeric and special");
}
BENCHMARK(benchLargestPassphrase)->Unit(benchmark::kMillisecond);

// The generator's own part of that phrase, without the database: the shuffles it makes (every
// table's records, the pool of 14 words of each length, the group's slot) with their draws.
void benchShufflesOfTheLargestPassphrase(benchmark::State& state) {
    BenchEngine bench;
    if (!bench.words.Open_Database(kDbPath)) {
        state.SkipWithError("no word database");
        return;
    }
    const WordTableSizes sizes = bench.words.count();
    bench.draws.useRules(DrawRules{false, CaseStyle::Lower, {}});
    timeAgainstTarget(state, kLargestPhraseTargetMs, [&] {
        for (const std::int64_t records : sizes.words) {
            benchmark::DoNotOptimize(
                bench.draws.Shuffle_Numbers(static_cast<std::int32_t>(records)).values().data());
        }
        benchmark::DoNotOptimize(bench.draws.Shuffle_Numbers(6 * 14).values().data());
        benchmark::DoNotOptimize(bench.draws.Shuffle_Numbers(14).values().data());
    });
    state.SetLabel("the shuffles of 14 words, 3 to 8 letters");
}
BENCHMARK(benchShufflesOfTheLargestPassphrase)->Unit(benchmark::kMillisecond);

void benchOpenAndFirstRead(benchmark::State& state) {
    SodiumRandom random;
    SystemClock clock;
    PrintedMessages messages;
    for (auto _ : state) {
        RandomDraws draws(random, clock);
        draws.useRules(DrawRules{false, CaseStyle::Lower, {}});
        WordDatabase words(messages);
        OneBased<std::string> five;
        if (!words.Open_Database(kDbPath) || !words.Read_Words("Char_5", 5, five, [&](std::int32_t count) {
                return std::span<const std::int32_t>(draws.Shuffle_Numbers(count).values());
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

constexpr double kLargestListTargetMs = 25;

// Every word of four letters a to z, 456,976 of them (2.3 MB), the largest list of short words: read
// whole, duplicates looked for, the table made. The process's peak memory is shown beside it.
void benchReadingTheLargestWordList(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zelvane-bench-list-" + std::to_string(::getpid()));
    {
        std::ofstream list(path);
        std::string word = "aaaa";
        for (int i = 0; i < 26 * 26 * 26 * 26; ++i) {
            for (int p = 3, v = i; p >= 0; --p, v /= 26) {
                word[static_cast<std::size_t>(p)] = static_cast<char>('a' + v % 26);
            }
            list << word << '\n';
        }
    }
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    PrintedMessages messages;
    timeAgainstTarget(state, kLargestListTargetMs, [&] {
        WordList list(messages);
        if (list.load(path.string())) {
            state.SkipWithError("the list could not be read");
        }
        benchmark::DoNotOptimize(list.count().oneTableSize());
    });
    std::filesystem::remove(path);
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.SetLabel("456,976 words of 4 letters, target 25 ms");
}
BENCHMARK(benchReadingTheLargestWordList)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
