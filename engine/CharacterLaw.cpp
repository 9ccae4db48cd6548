#include "engine/CharacterLaw.h"

#include "engine/CharacterSets.h"
#include "engine/PasswordBatch.h"
#include "engine/basPassphrase.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace {
constexpr int kLetterDraws = 123;    // a letter draw is floor(r * 123), retried when rejected
constexpr int kNonLetterDraws = 127; // a digit-or-special draw is floor(r * 127), likewise
constexpr int kDigits = 9;           // a digit is '0' + floor(r * 9): "9" is never drawn

Bits computeLetterBits() {
    std::array<double, 26> weight{};
    double accepted = 0;
    for (int v = 0; v < kLetterDraws; ++v) {
        if (const auto letter = letterFromDraw(v)) {
            const char c = *letter;
            weight[static_cast<std::size_t>((c >= 'a' ? c - 'a' : c - 'A'))] += 1;
            accepted += 1;
        }
    }
    for (double& w : weight) {
        w /= accepted;
    }
    return bitsOf(weight);
}

bool omitted(int code, std::string_view omit) {
    // The omit list holds kOmitSlots characters; any beyond them are not taken.
    const std::string_view slots = omit.substr(0, static_cast<std::size_t>(kOmitSlots));
    return slots.find(static_cast<char>(code)) != std::string_view::npos;
}
} // namespace

Bits letterBits() {
    static const Bits bits = computeLetterBits();
    return bits;
}

NonLetterKind nonLetterKind(SpecialOption option, std::string_view omit) {
    const bool allOmitted = static_cast<int>(omit.size()) >= kAllSpecialsOmitted;
    switch (option) {
    case SpecialOption::NumericMix:
        return NonLetterKind::Digit;
    case SpecialOption::SpecialCharMix:
        return allOmitted ? NonLetterKind::None : NonLetterKind::Special;
    case SpecialOption::NumericAndSpecial:
        return allOmitted ? NonLetterKind::Digit : NonLetterKind::DigitOrSpecial;
    case SpecialOption::AlphabeticOnly:
        break;
    }
    return NonLetterKind::None;
}

Bits nonLetterBits(NonLetterKind kind, std::string_view omit) {
    if (kind == NonLetterKind::None) {
        return {};
    }
    if (kind == NonLetterKind::Digit) {
        return uniformBits(std::log2(kDigits));
    }
    // A draw below 33 is lifted by 33, so codes 33 to 65 come twice as often; drawn codes outside the
    // set or on the omit list are drawn again.
    std::array<double, 128> weight{};
    double accepted = 0;
    for (int v = 0; v < kNonLetterDraws; ++v) {
        const int code = v < 33 ? v + 33 : v;
        const bool inSet =
            kind == NonLetterKind::Special ? isSpecialChar(code) : isNumericOrSpecialChar(code);
        if (inSet && !omitted(code, omit)) {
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
