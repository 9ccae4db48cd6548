#include "engine/rules/CharacterLaws.h"

namespace {
CodeLaw letterLaw(char a) {
    constexpr std::array<int, 26> kWeights = letterWeights();
    double accepted = 0;
    for (const int weight : kWeights) {
        accepted += weight;
    }
    CodeLaw law{};
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        law[static_cast<std::size_t>(a) + i] = kWeights[i] / accepted;
    }
    return law;
}
} // namespace

const CodeLaw& lowerLetterLaw() {
    static const CodeLaw law = letterLaw('a');
    return law;
}

const CodeLaw& upperLetterLaw() {
    static const CodeLaw law = letterLaw('A');
    return law;
}

CodeLaw nonLetterLaw(NonLetterKind kind, std::string_view omit) {
    CodeLaw law{};
    if (kind == NonLetterKind::None) {
        return law;
    }
    if (kind == NonLetterKind::Digit) {
        for (int v = 0; v < kDigitDraws; ++v) {
            law[static_cast<std::size_t>(digitFromDraw(v))] = 1.0 / kDigitDraws;
        }
        return law;
    }
    // Each drawn value gives its code; codes outside the set or omitted are drawn again.
    double accepted = 0;
    for (int v = 0; v < kNonLetterDraws; ++v) {
        const int code = nonLetterCode(v);
        if (isInSet(kind, code) && !isOmitted(code, omit)) {
            law[static_cast<std::size_t>(code)] += 1;
            accepted += 1;
        }
    }
    if (accepted > 0) {
        for (double& p : law) {
            p /= accepted;
        }
    }
    return law;
}
