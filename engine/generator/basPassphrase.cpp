#include "engine/generator/basPassphrase.h"

#include "engine/Floor.h"
#include "engine/Wipe.h"
#include "engine/words/WordDatabase.h"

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
} // namespace

basPassphrase::basPassphrase(RandomSource& random, Clock& clock, Yield yield, MessageSink& messages)
    : random_(random), clock_(clock), yield_(std::move(yield)), messages_(messages) {}

std::string basPassphrase::run(const Settings& settings, WordSource& words) {
    useSettings(settings);
    if (blnPasswordMode) {
        Create_Passwords(settings.quantity, settings.passwordLength,
                         nonLetterKind(settings.passwordSpecial, aintOmit), settings.lettersToConvert);
    } else {
        Create_Special_Word(nonLetterKind(settings.phraseSpecial, aintOmit));
        Build_Passphrase(words);
    }
    // A stop ends only the run it came in.
    blnStop = false;
    std::string result = std::move(strOutput);
    // A short text lies inside the string object, and the move copies it.
    wipe(strOutput);
    return result;
}

std::string basPassphrase::run(const Settings& settings) {
    WordDatabase none(messages_);
    return run(settings, none);
}

void basPassphrase::useSettings(const Settings& settings) {
    blnPasswordMode = settings.product == Product::Passwords;
    intCaseType = settings.caseStyle;
    lngNbrOfWords = settings.words;
    intMinWordLen = static_cast<std::int16_t>(settings.minWordLength);
    intMaxWordLen = static_cast<std::int16_t>(settings.maxWordLength);
    aintOmit = settings.omit;
}

std::span<const std::int32_t> basPassphrase::shuffleNumbers(const Settings& settings, std::int32_t count) {
    useSettings(settings);
    Shuffle_Numbers(count);
    return avntOrder.values();
}

char basPassphrase::specialChar(const Settings& settings) {
    useSettings(settings);
    return static_cast<char>(Special_Char());
}

char basPassphrase::numericOrSpecialChar(const Settings& settings) {
    useSettings(settings);
    return static_cast<char>(Numeric_Or_Special_Char());
}

std::string basPassphrase::applyCaseStyle(const Settings& settings, std::string text) {
    useSettings(settings);
    wipe(strOutput);
    strOutput = std::move(text);
    Apply_Case_Style();
    std::string result = std::move(strOutput);
    wipe(strOutput);
    return result;
}

bool basPassphrase::yieldStopped() {
    if (yield_) {
        yield_();
    }
    return blnStop;
}

namespace {
// The step table's loop and the five passes.
constexpr std::size_t kShuffleLoops = 6;
// A password's positions, and a word table's records, come in lists shorter than this.
constexpr std::size_t kShuffleDrawsAtOnce = 8192;
} // namespace

void basPassphrase::Shuffle_Numbers(std::int32_t count) {
    randomize();
    const std::int64_t a = count < 1 ? 1 : count;
    const auto size = static_cast<std::size_t>(a);
    // Entry 0 of these is unused, so the loops index them 1..a as the list is numbered. They are kept
    // between calls: a password run shuffles once for every password.
    std::vector<std::int32_t>& list = shuffleList_;
    std::vector<std::int32_t>& steps = shuffleSteps_;
    std::vector<double>& draws = shuffleDraws_;
    list.resize(size + 1);
    steps.resize(size + 1);
    // Each of the six loops makes one draw per entry, in order. Drawing them together saves a call per
    // draw; a short list takes all six loops' draws in one call, a long one a loop's at a time.
    const bool drawAllAtOnce = size <= kShuffleDrawsAtOnce;
    draws.resize(drawAllAtOnce ? kShuffleLoops * size : size);
    random_.fill(draws.data(), draws.size());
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
    // From three entries on, r * (a - 2) + 2 lies in [2, a), so c = 2 + floor(r * (a - 2)) without a
    // remainder; below that c is always 1.
    const double scale = a >= 3 ? static_cast<double>(a - 2) : 0.0;
    const std::int64_t offset = a >= 3 ? 2 : 1;
    std::int64_t b = 1;
    for (std::size_t pass = 1; pass < kShuffleLoops; ++pass) {
        const double* passDraws = draws.data() + (drawAllAtOnce ? pass * size : 0);
        if (!drawAllAtOnce) {
            random_.fill(draws.data(), size);
        }
        for (std::size_t j = 1; j <= size; ++j) {
            const auto c =
                static_cast<std::size_t>(static_cast<std::int64_t>(passDraws[j - 1] * scale) + offset);
            b = mod(b + list[j] + steps[c], a);
            if (b == 0) {
                b = 1;
            }
            std::swap(list[j], list[static_cast<std::size_t>(b)]);
        }
    }
    avntOrder.assign(list.begin() + 1, list.end());
}

template <NonLetterKind kind> std::int16_t basPassphrase::drawNonLetter() {
    for (;;) {
        auto v = static_cast<std::int16_t>(nonLetterCode(floorToInt(rnd() * kNonLetterDraws)));
        // Whether the code is in the set is the cheaper test, and an omitted code (0) never is; so
        // the omit list is only looked at for a code the set accepts.
        if (!isInSet(kind, v)) {
            continue;
        }
        Check_Omitted(v);
        if (v != 0) {
            return v;
        }
    }
}

std::int16_t basPassphrase::Special_Char() {
    return drawNonLetter<NonLetterKind::Special>();
}

std::int16_t basPassphrase::Numeric_Or_Special_Char() {
    return drawNonLetter<NonLetterKind::DigitOrSpecial>();
}

char basPassphrase::digitChar() {
    return digitFromDraw(floorToInt(rnd() * kDigitDraws));
}

void basPassphrase::Check_Omitted(std::int16_t& code) const {
    if (isOmitted(code, aintOmit)) {
        code = 0;
    }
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
