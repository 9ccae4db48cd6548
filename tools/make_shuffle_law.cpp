// Writes the exact distribution of Shuffle_Numbers' order for the counts up to kExactShuffleCount, as
// a C++ source for the engine (and, asked, one law for the tests: writeSlotTables). It follows every value of
// every draw (ShuffleModel): the pass draws only read the steps, so the steps are summed up as the
// distribution of the step a pass reads, and each such distribution drives a walk over every (list, b) state.
#include "engine/strength/ShuffleLawTable.h"
#include "engine/strength/ShuffleModel.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
struct Orders {
    std::vector<std::vector<int>> lists; // in lexicographic order
    std::vector<int> rankOfCode;         // the rank of a list, by its code

    int codeOf(const std::vector<int>& list, int base) const {
        int code = 0;
        for (const int v : list) {
            code = code * static_cast<int>(list.size()) + (v - base);
        }
        return code;
    }
};

Orders allOrders(const ShuffleModel& model) {
    Orders orders;
    std::vector<int> list = model.initialList();
    const int base = list.front();
    int codes = 1;
    for (int i = 0; i < model.count; ++i) {
        codes *= model.count;
    }
    orders.rankOfCode.assign(static_cast<std::size_t>(codes), -1);
    do {
        orders.rankOfCode[static_cast<std::size_t>(orders.codeOf(list, base))] =
            static_cast<int>(orders.lists.size());
        orders.lists.push_back(list);
    } while (std::next_permutation(list.begin(), list.end()));
    return orders;
}

// The distributions of the step a pass reads, each with its probability; a distribution is given as
// how many of the pass draw's values read each step.
std::map<std::vector<int>, double> stepLaws(const ShuffleModel& model) {
    const int a = model.count;
    std::vector<int> readers(static_cast<std::size_t>(a) + 1); // values reading each step number
    for (int v = 0; v < model.passDrawValues(); ++v) {
        ++readers[static_cast<std::size_t>(model.stepNumberOf(v))];
    }
    std::vector<int> read;
    for (int c = 1; c <= a; ++c) {
        if (readers[static_cast<std::size_t>(c)] > 0) {
            read.push_back(c);
        }
    }
    const int values = model.stepDrawValues();
    double weight = 1;
    for (std::size_t i = 0; i < read.size(); ++i) {
        weight /= values;
    }
    std::map<std::vector<int>, double> laws;
    std::vector<int> digits(read.size());
    for (;;) {
        // A step is below count, except that password mode turns 0 and 1 into 2.
        std::vector<int> law(static_cast<std::size_t>(a) + 2);
        for (std::size_t i = 0; i < read.size(); ++i) {
            law[static_cast<std::size_t>(model.stepOf(digits[i]))] +=
                readers[static_cast<std::size_t>(read[i])];
        }
        laws[law] += weight;
        std::size_t i = 0;
        while (i < digits.size() && ++digits[i] == values) {
            digits[i++] = 0;
        }
        if (i == digits.size()) {
            break;
        }
    }
    return laws;
}

std::vector<double> exactLaw(const ShuffleModel& model) {
    const int a = model.count;
    const auto states = static_cast<std::size_t>(a) + 1; // b = 0..a per list
    const Orders orders = allOrders(model);
    const int base = orders.lists.front().front();
    const std::size_t n = orders.lists.size();
    // swapped[rank][j][b]: the rank after swapping entries j and b (numbered from 1).
    std::vector<int> swapped(n * static_cast<std::size_t>(a * a));
    for (std::size_t r = 0; r < n; ++r) {
        for (int j = 1; j <= a; ++j) {
            for (int b = 1; b <= a; ++b) {
                std::vector<int> list = orders.lists[r];
                std::swap(list[static_cast<std::size_t>(j - 1)], list[static_cast<std::size_t>(b - 1)]);
                swapped[(r * static_cast<std::size_t>(a) + static_cast<std::size_t>(j - 1)) *
                            static_cast<std::size_t>(a) +
                        static_cast<std::size_t>(b - 1)] =
                    orders.rankOfCode[static_cast<std::size_t>(orders.codeOf(list, base))];
            }
        }
    }
    const double passValues = model.passDrawValues();
    const std::map<std::vector<int>, double> laws = stepLaws(model);
    const std::vector<std::pair<std::vector<int>, double>> work(laws.begin(), laws.end());
    // Each step distribution walks on its own; their results are summed in one fixed order, so the
    // table is the same on every machine.
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::vector<double>> partial(work.size(), std::vector<double>(n));
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w) {
        workers.emplace_back([&, w] {
            std::vector<double> p(n * states);
            std::vector<double> next(n * states);
            for (std::size_t item = w; item < work.size(); item += threads) {
                const auto& [readers, weight] = work[item];
                std::fill(p.begin(), p.end(), 0.0);
                p[1] = 1; // the sorted list, b = 1
                for (int t = 0; t < 5 * a; ++t) {
                    const int j = t % a + 1;
                    std::fill(next.begin(), next.end(), 0.0);
                    for (std::size_t r = 0; r < n; ++r) {
                        const int entry = orders.lists[r][static_cast<std::size_t>(j - 1)];
                        const int* row =
                            &swapped[(r * static_cast<std::size_t>(a) + static_cast<std::size_t>(j - 1)) *
                                     static_cast<std::size_t>(a)];
                        for (std::size_t b = 0; b < states; ++b) {
                            const double q = p[r * states + b];
                            if (q == 0) {
                                continue;
                            }
                            for (std::size_t x = 0; x < readers.size(); ++x) {
                                const int k = readers[x];
                                if (k == 0) {
                                    continue;
                                }
                                const int b2 = model.nextB(static_cast<int>(b), entry, static_cast<int>(x));
                                next[static_cast<std::size_t>(row[b2 - 1]) * states +
                                     static_cast<std::size_t>(b2)] += q * (k / passValues);
                            }
                        }
                    }
                    std::swap(p, next);
                }
                for (std::size_t r = 0; r < n; ++r) {
                    double total = 0;
                    for (std::size_t b = 0; b < states; ++b) {
                        total += p[r * states + b];
                    }
                    partial[item][r] = weight * total;
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::vector<double> law(n);
    for (const std::vector<double>& part : partial) {
        for (std::size_t r = 0; r < n; ++r) {
            law[r] += part[r];
        }
    }
    return law;
}

// P(the first k entries are the values of mask) for every mask, k being the mask's size; bit i stands
// for the list's i-th smallest value.
std::vector<double> prefixSets(const ShuffleModel& model, const std::vector<double>& law) {
    const Orders orders = allOrders(model);
    const int base = orders.lists.front().front();
    std::vector<double> sets(std::size_t{1} << model.count);
    for (std::size_t r = 0; r < law.size(); ++r) {
        unsigned mask = 0;
        sets[mask] += law[r];
        for (const int v : orders.lists[r]) {
            mask |= 1u << (v - base);
            sets[mask] += law[r];
        }
    }
    return sets;
}

void writeTable(std::FILE* out, const char* name, const std::vector<double>& values) {
    std::fprintf(out, "constexpr double %s[] = {", name);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::fprintf(out, "%s%a", i % 4 == 0 ? "\n    " : " ", values[i]);
        if (i + 1 < values.size()) {
            std::fprintf(out, ",");
        }
    }
    std::fprintf(out, "};\n");
}

void writeSelector(std::FILE* out, const char* function, const char* table) {
    std::fprintf(out, "\nstd::span<const double> %s(bool passwordMode, int count) {\n    switch (count) {\n",
                 function);
    for (int count = 1; count <= kExactShuffleCount; ++count) {
        std::fprintf(out,
                     "    case %d:\n        return passwordMode ? std::span<const double>(k%sPassword%d) : "
                     "std::span<const double>(k%sPhrase%d);\n",
                     count, table, count, table, count);
    }
    std::fprintf(out, "    default:\n        return {};\n    }\n}\n");
}

// For the tests, run by hand (a count of 8 takes about a minute): the exact law of which table each
// of the first `words` slots draws from, in a range of lengths' pool of words * tables words
// (Shuffle_Numbers(words * tables) in passphrase mode, entry v of the order from table (v - 1) / words).
// One probability per sequence of tables, the first slot's table the lowest digit in base `tables`.
int writeSlotTables(int words, int tables) {
    const ShuffleModel model{false, words * tables};
    const std::vector<double> law = exactLaw(model);
    const Orders orders = allOrders(model);
    std::size_t sequences = 1;
    for (int s = 0; s < words; ++s) {
        sequences *= static_cast<std::size_t>(tables);
    }
    std::vector<double> bySequence(sequences);
    for (std::size_t r = 0; r < law.size(); ++r) {
        std::size_t code = 0;
        for (std::size_t s = static_cast<std::size_t>(words); s-- > 0;) {
            code = code * static_cast<std::size_t>(tables) +
                   static_cast<std::size_t>((orders.lists[r][s] - 1) / words);
        }
        bySequence[code] += law[r];
    }
    for (std::size_t code = 0; code < sequences; ++code) {
        std::printf("%s%a,", code % 4 == 0 ? "\n" : " ", bySequence[code]);
    }
    std::printf("\n");
    return 0;
}

const char* modeName(bool passwordMode) {
    return passwordMode ? "Password" : "Phrase";
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--slot-tables") {
        return writeSlotTables(std::stoi(argv[2]), std::stoi(argv[3]));
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_shuffle_law OUTPUT.cpp | --slot-tables WORDS TABLES\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(
        out,
        "// Made by make_shuffle_law; not to be edited.\n#include \"engine/strength/ShuffleLawTable.h\"\n\n");
    std::fprintf(out, "namespace {\n");
    for (const bool passwordMode : {true, false}) {
        for (int count = 1; count <= kExactShuffleCount; ++count) {
            const ShuffleModel model{passwordMode, count};
            const std::vector<double> law = exactLaw(model);
            const double total = std::accumulate(law.begin(), law.end(), 0.0);
            if (total < 1 - 1e-12 || total > 1 + 1e-12) {
                std::fprintf(stderr, "make_shuffle_law: the %s law of %d sums to %.17g\n",
                             modeName(passwordMode), count, total);
                return 1;
            }
            const std::string suffix = std::string(modeName(passwordMode)) + std::to_string(count);
            writeTable(out, ("kOrders" + suffix).c_str(), law);
            writeTable(out, ("kSets" + suffix).c_str(), prefixSets(model, law));
        }
    }
    std::fprintf(out, "} // namespace\n");
    writeSelector(out, "exactShuffleTable", "Orders");
    writeSelector(out, "exactPrefixSetTable", "Sets");
    return std::fclose(out) == 0 ? 0 : 1;
}
