#pragma once
// Every outcome of a generator run with its exact probability, by running it once for every
// combination of planned draw values (EnumeratingRandom); the combinations are shared out over threads.
#include "engine/strength/EntropyMath.h"
#include "support/EnumeratingRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

using DrawPlan = std::vector<std::vector<DrawChoice>>;
using OutcomeWeights = std::map<std::string, double>;

// makeRun(RandomSource&) gives, for one thread, a callable that makes one run and returns its outcome.
// Runs that share a lock (the word database's) go faster on one thread.
template <typename MakeRun>
OutcomeWeights enumerateOutcomes(const DrawPlan& plan, MakeRun makeRun, std::size_t threads = 8) {
    std::vector<DrawPlan> parts{plan};
    for (std::size_t draw = 0; parts.size() < threads && draw < plan.size(); ++draw) {
        std::vector<DrawPlan> split;
        for (const DrawPlan& part : parts) {
            for (const DrawChoice& choice : part[draw]) {
                split.push_back(part);
                split.back()[draw] = {choice};
            }
        }
        parts = std::move(split);
    }
    std::vector<OutcomeWeights> found(parts.size());
    std::vector<int> shortRuns(parts.size());
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        workers.emplace_back([&, i] {
            EnumeratingRandom random(parts[i]);
            auto run = makeRun(random);
            do {
                random.rewind();
                try {
                    std::string outcome = run();
                    shortRuns[i] += random.usedAll() ? 0 : 1;
                    found[i][outcome] += random.weight();
                } catch (const RunOutOfDraws&) {
                    // a rejected draw: the plan holds the runs without one
                }
            } while (random.advance());
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    OutcomeWeights all;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(shortRuns[i], 0)
            << "runs that took fewer draws than planned: the plan is not the generator's";
        for (const auto& [outcome, weight] : found[i]) {
            all[outcome] += weight;
        }
    }
    return all;
}

// The entropies of the outcomes, their weights taken in proportion.
inline Bits bitsOfOutcomes(const OutcomeWeights& outcomes) {
    double total = 0;
    for (const auto& entry : outcomes) {
        total += entry.second;
    }
    std::vector<double> p;
    for (const auto& entry : outcomes) {
        p.push_back(entry.second / total);
    }
    return bitsOf(p);
}
