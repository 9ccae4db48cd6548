#include "engine/basPassphrase.h"

#include "engine/CharacterSets.h"
#include "engine/Floor.h"

#include <utility>
#include <vector>

namespace {
// x mod a for 0 <= x. The shuffle's sums stay under four times a, where two conditional
// subtractions (which compile to branch-free moves) cost far less than a division.
std::int64_t mod(std::int64_t x, std::int64_t a) {
    if (x >= 4 * a) [[unlikely]] {
        return x % a;
    }
    x = x >= 2 * a ? x - 2 * a : x;
    return x >= a ? x - a : x;
}

char toUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char toLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool acceptSpecial(int code) {
    return isSpecialChar(code);
}
bool acceptNumericOrSpecial(int code) {
    return isNumericOrSpecialChar(code);
}
} // namespace

basPassphrase::basPassphrase(RandomSource& random, Clock& clock, Yield yield, MessageSink& messages)
    : random_(random), clock_(clock), yield_(std::move(yield)), messages_(messages) {}

bool basPassphrase::yieldStopped() {
    if (yield_) {
        yield_();
    }
    return blnStop;
}

void basPassphrase::Shuffle_Numbers(std::int32_t count) {
    randomize();
    const std::int64_t a = count < 1 ? 1 : count;
    const auto size = static_cast<std::size_t>(a);
    // Entry 0 of these is unused, so the loops index them 1..a as the list is numbered.
    std::vector<std::int32_t> list(size + 1);
    std::vector<std::int32_t> steps(size + 1);
    // Each loop makes one draw per entry, in order; drawing them together saves a call per draw.
    std::vector<double> draws(size);
    random_.fill(draws.data(), size);
    for (std::int64_t i = 1; i <= a; ++i) {
        const double r = draws[static_cast<std::size_t>(i - 1)];
        if (blnPasswordMode) {
            std::int64_t s = mod(floorToInt(r * static_cast<double>(a - 2) + 2), a);
            steps[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(s < 2 ? 2 : s);
            list[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(i + 1);
        } else {
            std::int64_t s = mod(floorToInt(r * static_cast<double>(a - 1) + 1), a);
            steps[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(s == 0 ? 1 : s);
            list[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(i);
        }
    }
    std::int64_t b = 1;
    for (int pass = 0; pass < 5; ++pass) {
        random_.fill(draws.data(), size);
        for (std::int64_t j = 1; j <= a; ++j) {
            std::int64_t c =
                mod(floorToInt(draws[static_cast<std::size_t>(j - 1)] * static_cast<double>(a - 2) + 2), a);
            if (c == 0) {
                c = 1;
            }
            b = mod(b + list[static_cast<std::size_t>(j)] + steps[static_cast<std::size_t>(c)], a);
            if (b == 0) {
                b = 1;
            }
            std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(b)]);
        }
    }
    avntOrder = OneBased<std::int32_t>(std::vector<std::int32_t>(list.begin() + 1, list.end()));
}

template <bool (*Accept)(int)> std::int16_t basPassphrase::drawNonLetter() {
    for (;;) {
        auto v = static_cast<std::int16_t>(floorToInt(rnd() * 127));
        if (v < 33) {
            v = static_cast<std::int16_t>(v + 33);
        }
        // Whether the code is in the set is the cheaper test, and an omitted code (0) never is; so
        // the omit list is only scanned for a code the set accepts.
        if (!Accept(v)) {
            continue;
        }
        Check_Omitted(v);
        if (v != 0) {
            return v;
        }
    }
}

std::int16_t basPassphrase::Special_Char() {
    return drawNonLetter<acceptSpecial>();
}

std::int16_t basPassphrase::Numeric_Or_Special_Char() {
    return drawNonLetter<acceptNumericOrSpecial>();
}

void basPassphrase::Check_Omitted(std::int16_t& code) const {
    // Every slot is compared, without an early exit, so the scan runs as a few vector operations.
    const std::vector<std::int16_t>& slots = aintOmit.values();
    bool omitted = false;
    for (const std::int16_t slot : slots) {
        omitted |= slot == code;
    }
    if (omitted) {
        code = 0;
    }
}

void basPassphrase::clearOmitList() {
    aintOmit.resize(kOmitSlots);
}

void basPassphrase::setOmitList(std::string_view characters) {
    clearOmitList();
    std::size_t slot = 1;
    for (const char c : characters) {
        if (slot > aintOmit.size()) {
            break;
        }
        aintOmit[slot++] = static_cast<std::int16_t>(static_cast<unsigned char>(c));
    }
}

void basPassphrase::useSettings(const Settings& settings) {
    blnPasswordMode = settings.product == Product::Passwords;
    intCaseType = settings.caseStyle;
    lngNbrOfWords = settings.words;
    intMinWordLen = static_cast<std::int16_t>(settings.minWordLength);
    intMaxWordLen = static_cast<std::int16_t>(settings.maxWordLength);
    setOmitList(settings.omit);
}

void basPassphrase::Apply_Case_Style() {
    std::string& text = strOutput;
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
        const auto length = static_cast<std::int32_t>(text.size());
        if (length < 2) {
            break; // nothing may change: the first (or last) character stays as it is
        }
        std::int32_t n = (length - 1 < 5) ? 2 : (length - 1) / 2;
        Shuffle_Numbers(length - 1);
        // A two-character text has a single position to raise.
        if (n > length - 1) {
            n = length - 1;
        }
        for (std::int32_t i = 1; i <= n; ++i) {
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
