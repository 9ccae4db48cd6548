// The print layout of a large pasted text: the lines joined, then wrapped and placed on pages.
#include "output/basPrint.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
constexpr std::size_t kTextBytes = 1 << 20;

// Password batch lines, CR LF after each, to 1 MB: the box text as a paste of many batches gives it.
std::string pastedText() {
    const std::string line = "qwertyui     asdfghjk     zxcvbnmq     poiuytre\r\n";
    std::string text;
    text.reserve(kTextBytes + line.size());
    while (text.size() < kTextBytes) {
        text += line;
    }
    text.resize(kTextBytes);
    return text;
}

// Fixed metrics: the layout, not the font measuring, is timed.
PrintSurface letterSurface() {
    PrintSurface surface;
    surface.width = 11520;
    surface.height = 15000;
    surface.title = {[](const std::string& t) { return 100.0 * static_cast<double>(t.size()); }, 240};
    surface.body = {[](const std::string& t) { return 120.0 * static_cast<double>(t.size()); }, 200};
    return surface;
}

void benchPrintLayoutOf1MB(benchmark::State& state) {
    const std::string text = pastedText();
    const PrintSurface surface = letterSurface();
    for (auto _ : state) {
        const std::string flowing = joinLinesForPrint(text);
        const std::vector<PrintPage> pages =
            Print_Text("Passwords", flowing, surface, "5 Jan 2027  09:03:07");
        benchmark::DoNotOptimize(pages.data());
    }
    state.SetLabel("1 MB of batch lines: join, wrap at 72, place on pages");
}
BENCHMARK(benchPrintLayoutOf1MB)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
