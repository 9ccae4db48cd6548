#include "engine/generator/RandomDraws.h"

#include "engine/Wipe.h"

#include <utility>

namespace {
// x - a when that is not negative, else x: as a minimum of unsigned values (x - a wraps round when
// x < a), which compiles to a conditional move, where a comparison compiles to a branch that the
// random sums mispredict.
constexpr std::uint32_t reduceOnce(std::uint32_t x, std::uint32_t a) {
    return std::min(x, x - a);
}

// The most character draws asked for at once: more than a password's letters.
constexpr std::size_t kCharacterDrawsAtOnce = 32;

char toUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char toLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

RandomDraws::~RandomDraws() {
    wipe(shuffleList_);
    wipe(shuffleSteps_);
    wipe(shuffleDraws_);
}

void RandomDraws::useRules(const DrawRules& rules) {
    blnPasswordMode = rules.passwordMode;
    intCaseType = rules.caseStyle;
    aintOmit = rules.omit;
    letters_ = letterTable(aintOmit);
    digits_ = digitTable(aintOmit);
    nonLetterTablesMade_ = {};
}

namespace {
// The step table's loop and the five passes.
constexpr std::size_t kShuffleLoops = 6;
// A password's positions, and a word table's records, come in lists shorter than this.
constexpr std::size_t kShuffleDrawsAtOnce = 8192;
// A list of at most this many entries counts as short.
constexpr std::size_t kShortList = 64;

// Every entry is written again before it is read, so a list that must move is wiped first and leaves
// no draws in the block it frees.
void resizeWiped(std::vector<std::uint32_t>& numbers, std::size_t size) {
    if (size > numbers.capacity()) {
        wipe(numbers);
    }
    numbers.resize(size);
}
} // namespace

const OneBased<std::int32_t>& RandomDraws::Shuffle_Numbers(std::int32_t count) {
    randomize();
    // The draws are taken as 32-bit integers, and floor(r * m) as scaleDraw(u, m): the routine's
    // arithmetic in doubles gives the very same values, since every count stays below 2^21 (a
    // table holds at most a million words, a batch's text 21,000 characters).
    const auto a = static_cast<std::uint32_t>(count < 1 ? 1 : count);
    const std::size_t size = a;
    // Entry 0 of these is unused, so the loops index them 1..a as the list is numbered. They are kept
    // between calls: a password run shuffles once for every password.
    std::vector<std::uint32_t>& list = shuffleList_;
    std::vector<std::uint32_t>& steps = shuffleSteps_;
    std::vector<std::uint32_t>& draws = shuffleDraws_;
    resizeWiped(list, size + 1);
    resizeWiped(steps, size + 1);
    // Each of the six loops makes one draw per entry, in order. Drawing them together saves a call per
    // draw; a short list takes all six loops' draws in one call, a long one a loop's at a time.
    const bool drawAllAtOnce = size <= kShuffleDrawsAtOnce;
    resizeWiped(draws, drawAllAtOnce ? kShuffleLoops * size : size);
    random_.fillBits(draws.data(), draws.size());
    // A step is mod(floor(r * (a - 2) + 2), a), at least 2, in password mode, and
    // mod(floor(r * (a - 1) + 1), a), 0 taken as 1, in passphrase mode: below three entries (two in
    // passphrase mode) that is always 2 (1), and from there on the sum is below a already.
    const std::uint32_t first = blnPasswordMode ? 2 : 1;
    const std::uint32_t stepRange = a > first ? a - first : 0;
    for (std::size_t i = 1; i <= size; ++i) {
        steps[i] = first + scaleDraw(draws[i - 1], stepRange);
        list[i] = static_cast<std::uint32_t>(i) + first - 1;
    }
    // One entry stays where it is, whatever the passes draw.
    if (a == 1) {
        avntOrder.assign(list.begin() + 1, list.end());
        return avntOrder;
    }
    // From three entries on, r * (a - 2) + 2 lies in [2, a), so c = 2 + floor(r * (a - 2)) without a
    // remainder; below that c is always 1.
    const std::uint32_t scale = a >= 3 ? a - 2 : 0;
    const std::uint32_t offset = a >= 3 ? 2 : 1;
    std::uint32_t b = 1;
    for (std::size_t pass = 1; pass < kShuffleLoops; ++pass) {
        const std::uint32_t* passDraws = draws.data() + (drawAllAtOnce ? pass * size : 0);
        if (!drawAllAtOnce) {
            random_.fillBits(draws.data(), size);
        }
        if (size <= kShortList) {
            // In a short list the next entry has often just been swapped, so the processor waits for
            // the swap before it reads the entry, and the chain runs from that read: there the sum
            // (at most 3a - 1) is reduced as one.
            for (std::size_t j = 1; j <= size; ++j) {
                const std::uint32_t step = steps[offset + scaleDraw(passDraws[j - 1], scale)];
                b = reduceOnce(reduceOnce(b + step + list[j], 2 * a), a);
                if (b == 0) [[unlikely]] {
                    b = 1;
                }
                std::swap(list[j], list[b]);
            }
            continue;
        }
        for (std::size_t j = 1; j <= size; ++j) {
            // b = mod(b + list[j] + step, a) with 0 taken as 1. The entry and the step (at most a + 1
            // and a - 1, or 3 and 2 for two entries) are reduced apart from b, so b's own chain from
            // one entry to the next is an add and a conditional move (a 0, rare, is a branch).
            const std::uint32_t step = steps[offset + scaleDraw(passDraws[j - 1], scale)];
            const std::uint32_t t = reduceOnce(reduceOnce(list[j] + step, a), a);
            b = reduceOnce(b + t, a);
            if (b == 0) [[unlikely]] {
                b = 1;
            }
            std::swap(list[j], list[b]);
        }
    }
    avntOrder.assign(list.begin() + 1, list.end());
    return avntOrder;
}

void RandomDraws::drawCharacters(NonLetterKind kind, std::int32_t count, std::string& text) {
    switch (kind) {
    case NonLetterKind::Digit:
        drawDigits(count, text);
        break;
    case NonLetterKind::Special:
    case NonLetterKind::DigitOrSpecial:
        drawNonLetters(nonLetterCodes(kind), count, text);
        break;
    case NonLetterKind::None:
        break;
    }
}

const NonLetterTable& RandomDraws::nonLetterCodes(NonLetterKind kind) {
    const std::size_t i = kind == NonLetterKind::Special ? 0 : 1;
    if (!nonLetterTablesMade_[i]) {
        for (int v = 0; v < kNonLetterDraws; ++v) {
            auto code = static_cast<std::int16_t>(nonLetterCode(v));
            if (!isInSet(kind, code)) {
                code = 0;
            }
            Check_Omitted(code);
            nonLetterTables_[i][static_cast<std::size_t>(v)] = static_cast<char>(code);
        }
        nonLetterTablesMade_[i] = true;
    }
    return nonLetterTables_[i];
}

void RandomDraws::drawNonLetters(const NonLetterTable& codes, std::int32_t count, std::string& text) {
    drawRefusingNone<kCharacterDrawsAtOnce>(codes, static_cast<std::size_t>(count < 0 ? 0 : count), text,
                                            [] { return false; });
}

void RandomDraws::drawDigits(std::int32_t count, std::string& text) {
    drawRefusingNone<kCharacterDrawsAtOnce>(digits_, static_cast<std::size_t>(count < 0 ? 0 : count), text,
                                            [] { return false; });
}

namespace {
// One character of the kind.
template <typename Draw> std::int16_t oneCharacter(Draw draw) {
    std::string one;
    const WipeOnExit<std::string> wipeOne(one);
    draw(one);
    return static_cast<std::int16_t>(static_cast<unsigned char>(one[0]));
}
} // namespace

std::int16_t RandomDraws::Special_Char() {
    return oneCharacter([this](std::string& one) { drawCharacters(NonLetterKind::Special, 1, one); });
}

std::int16_t RandomDraws::Numeric_Or_Special_Char() {
    return oneCharacter([this](std::string& one) { drawCharacters(NonLetterKind::DigitOrSpecial, 1, one); });
}

void RandomDraws::Check_Omitted(std::int16_t& code) const {
    if (isOmitted(code, aintOmit)) {
        code = 0;
    }
}

void RandomDraws::Apply_Case_Style(std::string& text) {
    for (char& c : text) {
        c = toLower(c);
    }
    switch (intCaseType) {
    case CaseStyle::Upper:
        for (char& c : text) {
            c = toUpper(c);
        }
        break;
    case CaseStyle::Proper:
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i == 0 || text[i - 1] == ' ') {
                text[i] = toUpper(text[i]);
            }
        }
        break;
    case CaseStyle::Mixed: {
        avntOrder.clear();
        const MixedCaseDraw draw = mixedCaseDraw(static_cast<std::int64_t>(text.size()));
        if (draw.count == 0) {
            break; // nothing may change: the first (or last) character stays as it is
        }
        Shuffle_Numbers(static_cast<std::int32_t>(draw.count));
        for (std::int64_t i = 1; i <= draw.raised; ++i) {
            char& c = text[static_cast<std::size_t>(avntOrder[static_cast<std::size_t>(i)] - 1)];
            if (c != ' ') {
                c = toUpper(c);
            }
        }
        break;
    }
    default:
        break;
    }
}
