#include "engine/strength/CharacterLaw.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace {
Bits computeLetterBits(std::string_view omit) {
    const std::array<int, 26> weights = letterWeights(omit);
    std::array<double, 26> p{};
    double accepted = 0;
    for (const int weight : weights) {
        accepted += weight;
    }
    if (accepted == 0) {
        return {}; // the draw would never end; valid settings never get here
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        p[i] = weights[i] / accepted;
    }
    return bitsOf(p);
}
} // namespace

Bits letterBits(std::string_view omit) {
    // Nearly every run omits no letter.
    static const Bits kAllLetters = computeLetterBits({});
    bool anyLetter = false;
    for (const char c : omit) {
        anyLetter = anyLetter || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return anyLetter ? computeLetterBits(omit) : kAllLetters;
}

Bits nonLetterBits(NonLetterKind kind, std::string_view omit) {
    if (kind == NonLetterKind::None) {
        return {};
    }
    if (kind == NonLetterKind::Digit) {
        // Each drawn value gives its digit; an omitted one is drawn again.
        int kept = 0;
        for (const char digit : digitTable(omit)) {
            kept += digit != '\0' ? 1 : 0;
        }
        return kept == 0 ? Bits{} : uniformBits(std::log2(kept));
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
