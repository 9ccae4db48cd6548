#include "engine/rules/AcceptanceBound.h"

#include "engine/generator/CharacterDraws.h"
#include "engine/rules/CharacterLaws.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Whether counts[g] characters of each signature g let every required property (bit i of a signature:
// the character belongs to property i's class) have a character of its own: a matching, by
// augmenting paths.
bool everyRequiredMatched(std::size_t required,
                          const std::vector<std::bitset<AcceptanceBound::kMostRequired>>& signatures,
                          const std::vector<int>& counts) {
    std::vector<std::size_t> slotSignature;
    for (std::size_t g = 0; g < counts.size(); ++g) {
        slotSignature.insert(slotSignature.end(), static_cast<std::size_t>(counts[g]), g);
    }
    if (slotSignature.size() < required) {
        return false;
    }
    constexpr std::size_t kFree = static_cast<std::size_t>(-1);
    std::vector<std::size_t> slotOwner(slotSignature.size(), kFree);
    std::vector<bool> seen;
    const std::function<bool(std::size_t)> place = [&](std::size_t property) {
        for (std::size_t slot = 0; slot < slotSignature.size(); ++slot) {
            if (seen[slot] || !signatures[slotSignature[slot]][property]) {
                continue;
            }
            seen[slot] = true;
            if (slotOwner[slot] == kFree || place(slotOwner[slot])) {
                slotOwner[slot] = property;
                return true;
            }
        }
        return false;
    };
    for (std::size_t property = 0; property < required; ++property) {
        seen.assign(slotSignature.size(), false);
        if (!place(property)) {
            return false;
        }
    }
    return true;
}
} // namespace

AcceptanceBound::AcceptanceBound(const PasswordRules& rules) : rules_(rules) {
    signatureOf_.fill(-1);
    const std::size_t required = rules.required.size();
    if (required > kMostRequired) {
        tooIntricate_ = true;
        return;
    }
    std::vector<Signature> signatures;
    for (std::size_t code = 0; code < signatureOf_.size(); ++code) {
        Signature signature;
        for (std::size_t i = 0; i < required; ++i) {
            signature[i] = rules.required[i][code];
        }
        if (signature.none()) {
            continue;
        }
        const auto known = std::find(signatures.begin(), signatures.end(), signature);
        signatureOf_[code] = static_cast<int>(known - signatures.begin());
        if (known == signatures.end()) {
            signatures.push_back(signature);
            // A matching gives the characters of one signature to different properties of it, so it
            // uses at most as many of them as the signature names.
            caps_.push_back(static_cast<int>(signature.count()));
        }
    }
    for (const int cap : caps_) {
        radix_.push_back(states_);
        states_ *= static_cast<std::size_t>(cap) + 1;
        if (states_ > kMostStates) {
            tooIntricate_ = true;
            return;
        }
    }
    const std::size_t kinds = caps_.size();
    next_.resize(states_ * kinds);
    matched_.resize(states_);
    std::vector<int> counts(kinds);
    for (std::size_t state = 0; state < states_; ++state) {
        for (std::size_t g = 0; g < kinds; ++g) {
            counts[g] = static_cast<int>(state / radix_[g] % (static_cast<std::size_t>(caps_[g]) + 1));
        }
        for (std::size_t g = 0; g < kinds; ++g) {
            next_[state * kinds + g] =
                static_cast<std::uint32_t>(counts[g] < caps_[g] ? state + radix_[g] : state);
        }
        matched_[state] = everyRequiredMatched(required, signatures, counts);
    }
}

AcceptanceBound::Draw AcceptanceBound::drawOf(const Law& law) const {
    Draw draw;
    draw.mass.assign(caps_.size(), 0.0);
    for (std::size_t code = 0; code < law.size(); ++code) {
        if (law[code] == 0 || !rules_.allowed[code]) {
            continue;
        }
        if (signatureOf_[code] < 0) {
            draw.plain += law[code];
        } else {
            draw.mass[static_cast<std::size_t>(signatureOf_[code])] += law[code];
        }
    }
    return draw;
}

AcceptanceBound::Chances AcceptanceBound::forward(const Chances& chances, const Draw& draw) const {
    const std::size_t kinds = caps_.size();
    Chances after(states_, 0.0);
    for (std::size_t state = 0; state < states_; ++state) {
        const double here = chances[state];
        if (here == 0) {
            continue;
        }
        after[state] += here * draw.plain;
        for (std::size_t g = 0; g < kinds; ++g) {
            after[next_[state * kinds + g]] += here * draw.mass[g];
        }
    }
    return after;
}

AcceptanceBound::Chances AcceptanceBound::backward(const Chances& matched, const Draw& draw) const {
    const std::size_t kinds = caps_.size();
    Chances before(states_, 0.0);
    for (std::size_t state = 0; state < states_; ++state) {
        double p = draw.plain * matched[state];
        for (std::size_t g = 0; g < kinds; ++g) {
            p += draw.mass[g] * matched[next_[state * kinds + g]];
        }
        before[state] = p;
    }
    return before;
}

double AcceptanceBound::dot(const Chances& a, const Chances& b) const {
    double sum = 0;
    for (std::size_t state = 0; state < states_; ++state) {
        sum += a[state] * b[state];
    }
    return sum;
}

double AcceptanceBound::allowedAndMatched(const std::vector<Positions>& positions) const {
    if (tooIntricate_) {
        return 0;
    }
    Chances chances(states_, 0.0);
    chances[0] = 1;
    for (const Positions& part : positions) {
        const Draw draw = drawOf(*part.law);
        for (int k = 0; k < part.count; ++k) {
            chances = forward(chances, draw);
        }
    }
    double met = 0;
    for (std::size_t state = 0; state < states_; ++state) {
        if (matched_[state]) {
            met += chances[state];
        }
    }
    return met;
}

const AcceptanceBound::Chances& AcceptanceBound::firstAndConverted(const Law& first,
                                                                   const std::string& conversion,
                                                                   const Law& converted, int count) {
    std::vector<Chances>& kept = firstAndConverted_[{&first, conversion}];
    if (kept.empty()) {
        Chances start(states_, 0.0);
        start[0] = 1;
        kept.push_back(forward(start, drawOf(first)));
    }
    if (kept.size() <= static_cast<std::size_t>(count)) {
        const Draw draw = drawOf(converted);
        while (kept.size() <= static_cast<std::size_t>(count)) {
            kept.push_back(forward(kept.back(), draw));
        }
    }
    return kept[static_cast<std::size_t>(count)];
}

const AcceptanceBound::Chances& AcceptanceBound::lettersToEnd(const Law& letters, int count) {
    std::vector<Chances>& kept = lettersToEnd_[&letters];
    if (kept.empty()) {
        kept.emplace_back(matched_.begin(), matched_.end());
    }
    if (kept.size() <= static_cast<std::size_t>(count)) {
        const Draw draw = drawOf(letters);
        while (kept.size() <= static_cast<std::size_t>(count)) {
            kept.push_back(backward(kept.back(), draw));
        }
    }
    return kept[static_cast<std::size_t>(count)];
}

namespace {
// The chance that a character of the law is allowed.
double allowedChance(const AcceptanceBound::Law& law, const CharacterClass& allowed) {
    double p = 0;
    for (std::size_t code = 0; code < law.size(); ++code) {
        if (allowed[code]) {
            p += law[code];
        }
    }
    return p;
}

// The chance that k characters of the law, drawn independently, are all the same, given that each
// is allowed.
double sameGivenAllowed(const AcceptanceBound::Law& law, const CharacterClass& allowed, int k) {
    const double p = allowedChance(law, allowed);
    if (p == 0) {
        return 0;
    }
    double same = 0;
    for (std::size_t code = 0; code < law.size(); ++code) {
        if (allowed[code] && law[code] > 0) {
            same += std::pow(law[code] / p, k);
        }
    }
    return same;
}

// Floating-point sums and products of at most a few thousand terms are off by far less than this
// share; the bound is lowered by it so that rounding never lifts it above the true chance.
constexpr double kRoundingShare = 1e-9;
} // namespace

double AcceptanceBound::of(const Settings& settings) {
    const int length = settings.passwordLength;
    if (tooIntricate_ || length < 1 || (rules_.minLength && length < *rules_.minLength) ||
        (rules_.maxLength && length > *rules_.maxLength) ||
        rules_.required.size() > static_cast<std::size_t>(length)) {
        return 0;
    }
    const NonLetterKind kind = nonLetterKind(settings.passwordSpecial, settings.omit);
    const int converted =
        kind == NonLetterKind::None ? 0 : std::clamp(settings.lettersToConvert, 0, length - 1);
    const Law& lower = lowerLetterLaw();
    const Law& upper = upperLetterLaw();
    const Law convertedLaw = nonLetterLaw(kind, settings.omit);
    const int rest = length - 1 - converted; // the letters after the first

    // Which letters are capitals: a fixed count but for mixed case, where it is any count u from
    // `fewest` to `most` (below).
    const Law* first = &lower;
    const Law* others = &lower;
    int fewest = 0;
    int most = 0;
    switch (settings.caseStyle) {
    case CaseStyle::Upper:
        first = &upper;
        others = &upper;
        break;
    case CaseStyle::Proper:
        first = &upper;
        break;
    case CaseStyle::Mixed: {
        // The raised positions are `raised` of the text's positions 2 to length + 1, the last a space;
        // the converted positions hold no letter, and the first letter is never raised.
        const auto raised = static_cast<int>(mixedCaseDraw(length + 1).raised);
        fewest = std::max(0, raised - 1 - converted);
        most = std::min(raised, rest);
        break;
    }
    case CaseStyle::Lower:
        break;
    }
    // The first letter and the converted characters, then the capitals one by one; the small
    // letters' part is taken from the end.
    const std::string conversion = std::to_string(static_cast<int>(kind)) + settings.omit;
    Chances drawn = firstAndConverted(*first, conversion, convertedLaw, converted);
    const Draw capital = drawOf(upper);
    double weakest = 1;
    for (int capitals = 0; capitals <= most; ++capitals) {
        if (capitals > 0) {
            drawn = forward(drawn, capital);
        }
        if (capitals < fewest) {
            continue;
        }
        std::vector<Positions> positions{
            {first, 1}, {others, rest - capitals}, {&upper, capitals}, {&convertedLaw, converted}};
        double chance = dot(drawn, lettersToEnd(*others, rest - capitals));
        if (rules_.maxConsecutive && length > *rules_.maxConsecutive) {
            // A run longer than the limit holds a window of limit + 1 equal characters. Letters and
            // converted characters never match, so such a window is all letters or all converted, and
            // a password holds at most (its letters - window + 1) windows of the one and (its
            // converted characters - window + 1) of the other, wherever they lie. The chance of one
            // window, for any laws of its positions, is at most the largest of theirs alone (Hölder).
            const int window = *rules_.maxConsecutive + 1;
            double allowed = 1;
            double sameLetters = 0;
            for (const Positions& part : positions) {
                if (part.count > 0) {
                    allowed *= std::pow(allowedChance(*part.law, rules_.allowed), part.count);
                    if (part.law != &convertedLaw) {
                        sameLetters =
                            std::max(sameLetters, sameGivenAllowed(*part.law, rules_.allowed, window));
                    }
                }
            }
            const double sameConverted =
                converted > 0 ? sameGivenAllowed(convertedLaw, rules_.allowed, window) : 0;
            const int letterWindows = std::max(0, length - converted - window + 1);
            const int convertedWindows = std::max(0, converted - window + 1);
            chance -= allowed * (letterWindows * sameLetters + convertedWindows * sameConverted);
        }
        weakest = std::min(weakest, chance);
    }
    return std::max(0.0, weakest * (1 - kRoundingShare) - kRoundingShare * 1e-6);
}
