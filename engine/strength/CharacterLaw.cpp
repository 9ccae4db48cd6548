#include "engine/strength/CharacterLaw.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace {
Bits computeLetterBits() {
    constexpr std::array<int, 26> kWeights = letterWeights();
    std::array<double, 26> p{};
    double accepted = 0;
    for (const int weight : kWeights) {
        accepted += weight;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        p[i] = kWeights[i] / accepted;
    }
    return bitsOf(p);
}
} // namespace

Bits letterBits() {
    static const Bits bits = computeLetterBits();
    return bits;
}

Bits nonLetterBits(NonLetterKind kind, std::string_view omit) {
    if (kind == NonLetterKind::None) {
        return {};
    }
    if (kind == NonLetterKind::Digit) {
        return uniformBits(std::log2(kDigitDraws));
    }
    // Each drawn value gives its code; codes outside the set or on the omit list are drawn again.
    std::array<double, 128> weight{};
    double accepted = 0;
    for (int v = 0; v < kNonLetterDraws; ++v) {
        const int code = nonLetterCode(v);
        if (isInSet(kind, code) && !isOmitted(code, omit)) {
            weight[static_cast<std::size_t>(code)] += 1;
            accepted += 1;
        }
    }
    if (accepted == 0) {
        return {}; // the draw would never end; valid settings never get here
    }
    for (double& w : weight) {
        w /= accepted;
    }
    return bitsOf(weight);
}
