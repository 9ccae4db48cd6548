// Shuffle_Numbers' exact distribution, made at build time from its arithmetic model, against the real
// routine: the model follows the routine draw for draw, and the tables match the routine enumerated
// over every draw value and the routine sampled.
#include "engine/strength/ShuffleLaw.h"
#include "engine/generator/RandomDraws.h"
#include "engine/random/SodiumRandom.h"
#include "engine/strength/ShuffleModel.h"
#include "support/EnumeratingRandom.h"
#include "support/FixedClock.h"
#include "support/GeneratorFixture.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <span>
#include <thread>
#include <vector>

namespace {
// The generator's shuffle in one mode.
struct Shuffler : Draws {
    Shuffler(RandomSource& random, bool passwordMode)
        : Draws(random, DrawRules{passwordMode, CaseStyle::Lower, {}}) {}

    std::span<const std::int32_t> order(int count) { return Draws::shuffle(count); }
    std::vector<int> shuffle(int count) {
        const std::span<const std::int32_t> shuffled = order(count);
        return {shuffled.begin(), shuffled.end()};
    }
};

// Every value of every draw of one Shuffle_Numbers(count).
std::vector<std::vector<DrawChoice>> shufflePlan(const ShuffleModel& model) {
    std::vector<std::vector<DrawChoice>> plan;
    for (int i = 0; i < model.count; ++i) {
        plan.push_back(everyValue(model.stepDrawValues()));
    }
    for (int i = 0; i < 5 * model.count; ++i) {
        plan.push_back(everyValue(model.passDrawValues()));
    }
    return plan;
}

struct LawCase {
    const char* name;
    bool passwordMode;
    int count;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

std::string nameOf(const testing::TestParamInfo<LawCase>& info) {
    return info.param.name;
}

TEST(ShuffleModel, GivesTheRoutinesOrderForTheSameDraws) {
    std::mt19937 pick(2024);
    for (const bool passwordMode : {true, false}) {
        for (int count = 1; count <= 24; ++count) {
            const ShuffleModel model{passwordMode, count};
            for (int trial = 0; trial < 40; ++trial) {
                std::vector<int> values;
                std::vector<double> draws;
                for (int i = 0; i < 6 * count; ++i) {
                    const int range = i < count ? model.stepDrawValues() : model.passDrawValues();
                    values.push_back(std::uniform_int_distribution<int>(0, range - 1)(pick));
                    draws.push_back(drawFor(values.back(), range));
                }
                ScriptedRandom random(draws);
                Shuffler e(random, passwordMode);
                ASSERT_EQ(e.shuffle(count), model.orderOf(values))
                    << (passwordMode ? "password" : "passphrase") << " count " << count;
            }
        }
    }
}

class ExactShuffleLaw : public testing::TestWithParam<LawCase> {};

// Small enough to run the routine once for every combination of draw values.
TEST_P(ExactShuffleLaw, IsTheRoutineOverEveryDraw) {
    const LawCase& c = GetParam();
    const ShuffleModel model{c.passwordMode, c.count};
    // Orders by their code in base count, as the routine numbers its values from the first.
    const int first = c.passwordMode ? 2 : 1;
    const auto codeOf = [&](auto begin, auto end) {
        std::size_t code = 0;
        for (auto it = begin; it != end; ++it) {
            code = code * static_cast<std::size_t>(c.count) + static_cast<std::size_t>(*it - first);
        }
        return code;
    };
    std::size_t codes = 1;
    for (int i = 0; i < c.count; ++i) {
        codes *= static_cast<std::size_t>(c.count);
    }
    // The combinations are shared out by the first draws' values, one part to a thread.
    const std::vector<std::vector<DrawChoice>> plan = shufflePlan(model);
    std::vector<std::vector<std::vector<DrawChoice>>> parts{plan};
    for (std::size_t draw = 0; parts.size() < 8 && draw < plan.size(); ++draw) {
        std::vector<std::vector<std::vector<DrawChoice>>> split;
        for (const auto& part : parts) {
            for (const DrawChoice& choice : part[draw]) {
                split.push_back(part);
                split.back()[draw] = {choice};
            }
        }
        parts = std::move(split);
    }
    std::vector<std::vector<double>> enumeratedParts(parts.size(), std::vector<double>(codes));
    std::vector<int> shortRuns(parts.size());
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        workers.emplace_back([&, i] {
            EnumeratingRandom random(parts[i]);
            Shuffler e(random, c.passwordMode);
            do {
                random.rewind();
                const std::span<const std::int32_t> order = e.order(c.count);
                enumeratedParts[i][codeOf(order.begin(), order.end())] += random.weight();
                shortRuns[i] += random.usedAll() ? 0 : 1;
            } while (random.advance());
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::vector<double> enumerated(codes);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ASSERT_EQ(shortRuns[i], 0) << "runs that took fewer draws than the routine makes";
        for (std::size_t code = 0; code < codes; ++code) {
            enumerated[code] += enumeratedParts[i][code];
        }
    }

    const ShuffleLaw law(c.passwordMode, c.count);
    ASSERT_TRUE(law.exact());
    double covered = 0;
    law.forEachOrder([&](std::span<const int> order, double p) {
        EXPECT_NEAR(p, enumerated[codeOf(order.begin(), order.end())], 1e-12);
        covered += p;
    });
    EXPECT_NEAR(covered, 1.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(SmallCounts, ExactShuffleLaw,
                         testing::Values(LawCase{"Password1", true, 1}, LawCase{"Password2", true, 2},
                                         LawCase{"Password3", true, 3}, LawCase{"Password4", true, 4},
                                         LawCase{"Phrase1", false, 1}, LawCase{"Phrase2", false, 2},
                                         LawCase{"Phrase3", false, 3}),
                         nameOf);

// The upper tail of chi-square with `freedom` degrees at 1e-6 (Wilson-Hilferty).
double chiSquareLimit(double freedom) {
    const double z = 4.753;
    const double a = 2 / (9 * freedom);
    return freedom * std::pow(1 - a + z * std::sqrt(a), 3);
}

class SampledShuffleLaw : public testing::TestWithParam<LawCase> {};

// The larger exact counts against the routine with the production random source: a G-test over
// every order (or, for 7, over the first three entries), failing a correct table once in 10^6 seeds.
TEST_P(SampledShuffleLaw, FitsTheRoutine) {
    const LawCase& c = GetParam();
    const int prefix = c.count <= 6 ? c.count : 3;
    const auto keyOf = [&](std::span<const int> order) {
        std::vector<int> key(order.begin(), order.begin() + prefix);
        return key;
    };
    std::map<std::vector<int>, double> expected;
    ShuffleLaw(c.passwordMode, c.count).forEachOrder([&](std::span<const int> order, double p) {
        expected[keyOf(order)] += p;
    });

    constexpr int kSamples = 200000;
    SodiumRandom random =
        SodiumRandom::fromSeed(static_cast<std::uint64_t>(100 + 2 * c.count + c.passwordMode));
    Shuffler e(random, c.passwordMode);
    std::map<std::vector<int>, double> seen;
    for (int i = 0; i < kSamples; ++i) {
        const std::vector<int> order = e.shuffle(c.count);
        seen[keyOf(order)] += 1;
    }
    double g = 0;
    for (const auto& [key, count] : seen) {
        const auto found = expected.find(key);
        ASSERT_NE(found, expected.end()) << "an order the table gives no chance";
        g += 2 * count * std::log(count / (found->second * kSamples));
    }
    EXPECT_LT(g, chiSquareLimit(static_cast<double>(expected.size()) - 1));
}

INSTANTIATE_TEST_SUITE_P(LargerCounts, SampledShuffleLaw,
                         testing::Values(LawCase{"Password5", true, 5}, LawCase{"Password6", true, 6},
                                         LawCase{"Password7", true, 7}, LawCase{"Phrase4", false, 4},
                                         LawCase{"Phrase5", false, 5}, LawCase{"Phrase6", false, 6},
                                         LawCase{"Phrase7", false, 7}),
                         nameOf);
} // namespace
