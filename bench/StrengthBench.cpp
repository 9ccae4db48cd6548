// The strength figure: the time to work it out for single settings, and the slowest over every
// setting the window offers and over the command line's longer passwords (each timed as the best of
// five, so a busy machine's pauses do not count).
#include "engine/CharacterSets.h"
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

// The engine and its database last only for this call; the callers keep just the counts. If the
// database does not open, the benchmarks go on with default-constructed sizes.
WordTableSizes shippedSizes() {
    BenchEngine bench;
    return bench.words.Open_Database(kDbPath) ? bench.words.count() : WordTableSizes{};
}

const char* const kSettings[] = {
    "passwords",
    "passwords count=1000 length=20 special=4 convert=19 case=mixed",
    "passwords length=6 special=3 convert=2 case=mixed",
    "passwords count=1000 length=128 special=4 convert=127 case=mixed",
    "passwords count=834 length=128 special=2 convert=64 case=mixed",
    "passphrase",
    "passphrase words=14 word-length=3-8 group=4 case=mixed",
    "passphrase words=3 word-length=3-4 group=2 case=mixed",
    "passphrase words=6 word-length=3-4 case=mixed",
};

void benchStrength(benchmark::State& state) {
    const WordTableSizes sizes = shippedSizes();
    // The benchmark's argument is an index into kSettings, and the same text becomes the label of
    // the result.
    const char* text = kSettings[state.range(0)];
    // The command line's limits are passed because some rows ask for 128 letters, and
    // commandLineLengths() below relies on these limits reaching past the window's.
    const Settings settings = *parseSettings(text, nullptr, kCommandLineLimits);
    for (auto _ : state) {
        benchmark::DoNotOptimize(strengthOf(settings, sizes));
    }
    state.SetLabel(text);
}
// DenseRange includes both ends, so the last index is the size less one: nine texts give 0 to 8. A
// text added to kSettings is picked up without a change here.
BENCHMARK(benchStrength)->DenseRange(0, std::size(kSettings) - 1)->Unit(benchmark::kMicrosecond);

// Every password and passphrase setting of the window (quantities 1, 2, 50 and 1000), with and
// without every special character omitted.
std::vector<Settings> everySetting() {
    std::vector<Settings> all;
    for (const bool omitAll : {false, true}) {
        Settings base;
        base.omit = omitAll ? std::string(kSpecialCharacters) : "";
        for (int style = 0; style < 4; ++style) {
            base.caseStyle = static_cast<CaseStyle>(style);
            for (int option = 0; option < 4; ++option) {
                Settings s = base;
                s.product = Product::Passwords;
                s.passwordSpecial = static_cast<SpecialOption>(option);
                for (const int quantity : {1, 2, 50, 1000}) {
                    for (int length = kMinPasswordLength; length <= kWindowLimits.maxPasswordLength;
                         ++length) {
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

// The command line's lengths past the window's, with a few conversions each, in batches of the
// sizes a large count is made in (1000 and 834 among them) and of one or two.
std::vector<Settings> commandLineLengths() {
    std::vector<Settings> all;
    // One object is overwritten throughout and copied into the list at each step. Its product and
    // omitted characters are never set here, so they keep their defaults.
    Settings s;
    for (int style = 0; style < 4; ++style) {
        s.caseStyle = static_cast<CaseStyle>(style);
        for (int option = 0; option < 4; ++option) {
            s.passwordSpecial = static_cast<SpecialOption>(option);
            for (const int quantity : {1, 2, 834, 1000}) {
                for (int length = kWindowLimits.maxPasswordLength + 1;
                     length <= kCommandLineLimits.maxPasswordLength; ++length) {
                    // Few, near none, half and nearly all letters stand in for the full range,
                    // which keeps the list short at great lengths. The half is rounded down:
                    // length 25 gives 1, 2, 12 and 24.
                    for (const int convert : {1, 2, length / 2, length - 1}) {
                        s.quantity = quantity;
                        s.passwordLength = length;
                        // With option 0 the conversions are 0 whatever convert holds, as in
                        // everySetting().
                        s.lettersToConvert = option == 0 ? 0 : convert;
                        all.push_back(s);
                    }
                }
            }
        }
    }
    return all;
}

// The list is built before the timed loop. The single iteration sweeps all of it, so the
// benchmark's own time is that of the whole sweep, and the wanted result goes out through the
// counter and the label.
void benchSlowestSetting(benchmark::State& state) {
    const WordTableSizes sizes = shippedSizes();
    const std::vector<Settings> all = state.range(0) == 0 ? everySetting() : commandLineLengths();
    double slowest = 0;
    std::string which;
    for (auto _ : state) {
        for (const Settings& settings : all) {
            // The starting value, 1e9 microseconds or about 17 minutes, lies far above a real
            // timing, so the first round replaces it. Rounds of 12, 9, 40, 10 and 11 leave 9, and
            // only that is compared with slowest.
            double best = 1e9;
            for (int round = 0; round < 5; ++round) {
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(strengthOf(settings, sizes));
                best = std::min(
                    best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                              .count());
            }
            // The comparison is strict, so the earlier of two equal settings is kept. toText runs
            // outside the timed stretch and only for a new slowest.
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
// 0: the window's settings; 1: the command line's longer passwords.
BENCHMARK(benchSlowestSetting)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
