#include "engine/strength/MixedCaseLaw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

double raisedLettersLinkBits(std::int64_t count, std::int64_t raised, std::int64_t first,
                             std::int64_t others) {
    const std::int64_t unseen = count - first - others;
    if (first <= 0 || others <= 0 || raised <= 0 || unseen < 0 || raised > count) {
        return 0;
    }
    // A batch's text is up to a thousand times a password's length long: log2 n! by a table of its own.
    std::vector<double> log2Factorial(static_cast<std::size_t>(count) + 1);
    for (std::size_t n = 1; n < log2Factorial.size(); ++n) {
        log2Factorial[n] = log2Factorial[n - 1] + std::log2(static_cast<double>(n));
    }
    const auto log2Binomial = [&log2Factorial](std::int64_t n, std::int64_t k) {
        return log2Factorial[static_cast<std::size_t>(n)] - log2Factorial[static_cast<std::size_t>(k)] -
               log2Factorial[static_cast<std::size_t>(n - k)];
    };
    // k of the first raised, and then a of the others among the raised - k of the rest:
    // P(k) = C(first, k) C(rest, raised - k) / C(count, raised), rest = count - first;
    // P(a | k) = C(others, a) C(unseen, raised - k - a) / C(rest, raised - k). The link is
    // I = sum over k and a of P(k) P(a | k) log2(P(a | k) / P(a)).
    const std::int64_t rest = count - first;
    const auto log2Given = [&](std::int64_t a, std::int64_t k) {
        return log2Binomial(others, a) + log2Binomial(unseen, raised - k - a) -
               log2Binomial(rest, raised - k);
    };
    const std::int64_t lowK = std::max<std::int64_t>(0, raised - rest);
    const std::int64_t highK = std::min(first, raised);
    std::vector<double> pK(static_cast<std::size_t>(highK + 1));
    for (std::int64_t k = lowK; k <= highK; ++k) {
        pK[static_cast<std::size_t>(k)] =
            std::exp2(log2Binomial(first, k) + log2Binomial(rest, raised - k) - log2Binomial(count, raised));
    }
    const auto aRange = [&](std::int64_t k) {
        return std::pair{std::max<std::int64_t>(0, raised - k - unseen), std::min(others, raised - k)};
    };
    std::vector<double> pA(static_cast<std::size_t>(std::min(others, raised) + 1));
    for (std::int64_t k = lowK; k <= highK; ++k) {
        const auto [low, high] = aRange(k);
        for (std::int64_t a = low; a <= high; ++a) {
            pA[static_cast<std::size_t>(a)] += pK[static_cast<std::size_t>(k)] * std::exp2(log2Given(a, k));
        }
    }
    double link = 0;
    for (std::int64_t k = lowK; k <= highK; ++k) {
        const auto [low, high] = aRange(k);
        for (std::int64_t a = low; a <= high; ++a) {
            const double log2P = log2Given(a, k);
            // P(a) holds this term, so it is above 0 wherever the term is.
            const double weight = pK[static_cast<std::size_t>(k)] * std::exp2(log2P);
            if (weight > 0) {
                link += weight * (log2P - std::log2(pA[static_cast<std::size_t>(a)]));
            }
        }
    }
    return std::max(0.0, link);
}
