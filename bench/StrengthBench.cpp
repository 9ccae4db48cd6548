// The strength figure: the time to work it out for single settings, and the slowest over every
// setting the window offers (each timed as the best of five, so a busy machine's pauses do not count).
#include "engine/strength/Strength.h"
#include "engine/words/WordDatabase.h"

#include "BenchEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {
const std::string kDbPath = std::string(ZELVANE_APP_FOLDER) + "/Vocabrix.mdb";

WordTableSizes shippedSizes() {
    BenchEngine bench;
    return bench.words.Open_Database(kDbPath) ? bench.words.count() : WordTableSizes{};
}

const char* const kSettings[] = {
    "passwords",
    "passwords count=1000 length=20 special=4 convert=19 case=mixed",
    "passwords length=6 special=3 convert=2 case=mixed",
    "passphrase",
    "passphrase words=14 word-length=3-8 group=4 case=mixed",
    "passphrase words=3 word-length=3-4 group=2 case=mixed",
    "passphrase words=6 word-length=3-4 case=mixed",
};

void benchStrength(benchmark::State& state) {
    const WordTableSizes sizes = shippedSizes();
    const char* text = kSettings[state.range(0)];
    const Settings settings = *parseSettings(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(strengthOf(settings, sizes));
    }
    state.SetLabel(text);
}
BENCHMARK(benchStrength)->DenseRange(0, std::size(kSettings) - 1)->Unit(benchmark::kMicrosecond);

// Every password and passphrase setting of the window (quantities 1, 2, 50 and 1000), with and
// without every special character omitted.
std::vector<Settings> everySetting() {
    std::vector<Settings> all;
    for (const bool omitAll : {false, true}) {
        Settings base;
        base.omit = omitAll ? "!#$%&()*+,-./:;<=>?@[\\]^_{|}~" : "";
        for (int style = 0; style < 4; ++style) {
            base.caseStyle = static_cast<CaseStyle>(style);
            for (int option = 0; option < 4; ++option) {
                Settings s = base;
                s.product = Product::Passwords;
                s.passwordSpecial = static_cast<SpecialOption>(option);
                for (const int quantity : {1, 2, 50, 1000}) {
                    for (int length = kMinPasswordLength; length <= kMaxPasswordLength; ++length) {
                        for (int convert = 0; convert < (option == 0 ? 1 : length); ++convert) {
                            s.quantity = quantity;
                            s.passwordLength = length;
                            s.lettersToConvert = option == 0 ? 0 : std::max(convert, 1);
                            all.push_back(s);
                        }
                    }
                }
                s = base;
                s.product = Product::Passphrase;
                s.phraseSpecial = static_cast<SpecialOption>(option);
                for (int words = kMinWords; words <= kMaxWords; ++words) {
                    for (int shortest = kMinWordLength; shortest <= kMaxWordLength; ++shortest) {
                        for (int longest = shortest; longest <= kMaxWordLength; ++longest) {
                            s.words = words;
                            s.minWordLength = shortest;
                            s.maxWordLength = longest == shortest ? 0 : longest;
                            all.push_back(s);
                        }
                    }
                }
            }
        }
    }
    return all;
}

void benchSlowestSetting(benchmark::State& state) {
    const WordTableSizes sizes = shippedSizes();
    const std::vector<Settings> all = everySetting();
    double slowest = 0;
    std::string which;
    for (auto _ : state) {
        for (const Settings& settings : all) {
            double best = 1e9;
            for (int round = 0; round < 5; ++round) {
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(strengthOf(settings, sizes));
                best = std::min(
                    best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                              .count());
            }
            if (best > slowest) {
                slowest = best;
                which = toText(settings);
            }
        }
    }
    state.counters["settings"] = static_cast<double>(all.size());
    state.counters["slowest_us"] = slowest;
    state.SetLabel(which);
}
BENCHMARK(benchSlowestSetting)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
