#include "engine/strength/MixedCaseLaw.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// log2 of small whole numbers and of their factorials, from tables: the sums below take several per
// term.
struct SmallLogs {
    static constexpr std::int64_t kSize = 256;
    std::array<double, kSize> log2{};
    std::array<double, kSize> log2Factorial{};

    double of(std::int64_t n) const {
        return n < kSize ? log2[static_cast<std::size_t>(n)] : std::log2(static_cast<double>(n));
    }
    double binomial(std::int64_t n, std::int64_t k) const {
        if (n < kSize) {
            return log2Factorial[static_cast<std::size_t>(n)] - log2Factorial[static_cast<std::size_t>(k)] -
                   log2Factorial[static_cast<std::size_t>(n - k)];
        }
        double sum = 0;
        for (std::int64_t i = 0; i < k; ++i) {
            sum += of(n - i) - of(i + 1);
        }
        return sum;
    }
};

const SmallLogs& smallLogs() {
    static const SmallLogs logs = [] {
        SmallLogs t;
        for (std::size_t i = 1; i < t.log2.size(); ++i) {
            t.log2[i] = std::log2(static_cast<double>(i));
            t.log2Factorial[i] = t.log2Factorial[i - 1] + t.log2[i];
        }
        return t;
    }();
    return logs;
}
} // namespace

Bits raisedLettersBits(std::int64_t count, std::int64_t raised, std::int64_t letters) {
    const std::int64_t others = count - letters;
    const std::int64_t low = std::max<std::int64_t>(0, raised - others);
    const std::int64_t high = std::min(letters, raised);
    if (letters <= 0 || raised <= 0 || low > high) {
        return {};
    }
    // With k letters raised, each of the C(letters, k) sets is as likely as any other, with a
    // probability proportional to q[k] = C(others, raised - k) / C(others, raised - low), and
    // w[k] = q[k] C(letters, k) / C(letters, low) is P(k) up to a factor; q and w run from k = low,
    // where both are 1, by their ratios.
    const SmallLogs& logs = smallLogs();
    const double log2SetsAtLow = logs.binomial(letters, low);
    double w = 1;
    double log2Q = 0;
    double total = 0;
    double weighted = 0;  // sum of w[k] log2 q[k]
    double likeliest = 0; // max of log2 q[k]
    for (std::int64_t k = low;; ++k) {
        total += w;
        weighted += w * log2Q;
        likeliest = std::max(likeliest, log2Q);
        if (k == high) {
            break;
        }
        const std::int64_t rest = others - raised + k + 1;
        w *= static_cast<double>((letters - k) * (raised - k)) / static_cast<double>((k + 1) * rest);
        log2Q += logs.of(raised - k) - logs.of(rest);
    }
    const double log2Total = std::log2(total) + log2SetsAtLow;
    return {log2Total - weighted / total, log2Total - likeliest};
}
