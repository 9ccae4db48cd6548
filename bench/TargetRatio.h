#pragma once
// A benchmark's mean time as a share of its target, printed beside the time as `vs_target` (at most
// 1 meets it): the loop times itself, since Google Benchmark gives a counter no access to its timer.
#include <benchmark/benchmark.h>

#include <chrono>

template <typename Body> void timeAgainstTarget(benchmark::State& state, double targetMs, Body body) {
    using Clock = std::chrono::steady_clock;
    double totalMs = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        body();
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["vs_target"] = benchmark::Counter(totalMs / targetMs, benchmark::Counter::kAvgIterations);
}
