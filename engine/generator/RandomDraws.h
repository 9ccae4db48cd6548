#pragma once
// The drawing routines both products are built from, over one random source and clock: the shuffle
// (Shuffle_Numbers), the non-letter characters that are not omitted (Special_Char,
// Numeric_Or_Special_Char and their batched form), the letters of a password, and the case style
// (Apply_Case_Style). How each character is drawn is engine/generator/CharacterDraws.h; this is where
// the draws are made, with the lists they reuse from one call to the next.
#include "engine/Clock.h"
#include "engine/OneBased.h"
#include "engine/Settings.h"
#include "engine/generator/CharacterDraws.h"
#include "engine/random/RandomSource.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What the draws of a run follow.
struct DrawRules {
    // Which numbers the shuffle gives: 2 to count + 1 for passwords, 1 to count for passphrases.
    bool passwordMode = true;
    CaseStyle caseStyle = CaseStyle::Lower;
    // The settings' omit list as it is: the characters never produced (a letter in either case).
    std::string omit;
};

class RandomDraws {
public:
    RandomDraws(RandomSource& random, Clock& clock) : random_(random), clock_(clock) {}
    // The shuffle's lists hold its draws, which tell the words as the text does: wiped.
    ~RandomDraws();
    RandomDraws(const RandomDraws&) = delete;
    RandomDraws& operator=(const RandomDraws&) = delete;

    // Takes a run's rules; they hold until the next call.
    void useRules(const DrawRules& rules);

    // Reseeds from the clock, then fills avntOrder with 1..count (passphrase mode) or 2..count+1
    // (password mode), shuffled, and returns it; it holds until the next shuffle.
    const OneBased<std::int32_t>& Shuffle_Numbers(std::int32_t count);
    // A random special character that is not omitted; callers check that not all of them are omitted.
    std::int16_t Special_Char();
    // A random digit or special character that is not omitted.
    std::int16_t Numeric_Or_Special_Char();
    // Sets code to 0 when it is on the omit list.
    void Check_Omitted(std::int16_t& code) const;
    // Appends count characters of the kind to text, each drawn as Special_Char, Numeric_Or_Special_Char
    // or a digit draws one; nothing for NonLetterKind::None.
    void drawCharacters(NonLetterKind kind, std::int32_t count, std::string& text);
    // Appends count letters to text, a draw that gives no letter, or an omitted one, drawn again.
    // After every draw, kept
    // or not, `stopped()` is asked; when it says true the letters end there and the result is false.
    template <typename Stopped> bool drawLetters(std::size_t count, std::string& text, Stopped stopped);
    // Gives text the letter case of the rules' case style; mixed case shuffles (the rules' mode says
    // whether the first or the last character stays as it is).
    void Apply_Case_Style(std::string& text);
    // Reseeds the random source from the clock, as a password run does at its start.
    void randomize() { random_.reseed(clock_.now()); }

private:
    // The most letter draws asked for at once: a longest password's, as the command line allows it.
    static constexpr auto kLetterDrawsAtOnce = static_cast<std::size_t>(kCommandLineLimits.maxPasswordLength);

    // Appends count characters of `table` to text, one draw a character, a draw that gives '\0'
    // drawn again; after every draw `stopped()` is asked, and true ends it there with false. Each call
    // asks for at most AtOnce draws, and only as many as there are characters still to make, so they
    // come as one at a time would. Each is written at the next place and kept by moving on, with no
    // branch on the draw.
    template <std::size_t AtOnce, std::size_t Width, typename Stopped>
    bool drawRefusingNone(const std::array<char, Width>& table, std::size_t count, std::string& text,
                          Stopped stopped);
    void drawNonLetters(const NonLetterTable& codes, std::int32_t count, std::string& text);
    // The run's table of the kind (Special or DigitOrSpecial), made when first drawn from.
    const NonLetterTable& nonLetterCodes(NonLetterKind kind);
    void drawDigits(std::int32_t count, std::string& text);

    // The rules of the run.
    bool blnPasswordMode = true;
    CaseStyle intCaseType = CaseStyle::Lower;
    std::string aintOmit;
    // The last shuffle.
    OneBased<std::int32_t> avntOrder;

    // The letters and digits of the run's omit list.
    std::array<char, kLetterDraws> letters_ = letterTable();
    std::array<char, kDigitDraws> digits_ = digitTable();
    // The non-letter tables of the run's omit list, Special's and DigitOrSpecial's, and whether each
    // is made yet.
    std::array<NonLetterTable, 2> nonLetterTables_{};
    std::array<bool, 2> nonLetterTablesMade_{};
    // Scratch lists of Shuffle_Numbers, kept between calls; wiped before they grow and at the end.
    std::vector<std::uint32_t> shuffleList_;
    std::vector<std::uint32_t> shuffleSteps_;
    std::vector<std::uint32_t> shuffleDraws_;

    RandomSource& random_;
    Clock& clock_;
};

template <typename Stopped>
bool RandomDraws::drawLetters(std::size_t count, std::string& text, Stopped stopped) {
    return drawRefusingNone<kLetterDrawsAtOnce>(letters_, count, text, stopped);
}

template <std::size_t AtOnce, std::size_t Width, typename Stopped>
bool RandomDraws::drawRefusingNone(const std::array<char, Width>& table, std::size_t count, std::string& text,
                                   Stopped stopped) {
    const std::size_t start = text.size();
    text.resize(start + count);
    char* out = text.data() + start;
    // Written by each fill before it is read.
    std::array<std::uint32_t, AtOnce> draws; // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::size_t made = 0;
    while (made < count) {
        const std::size_t n = std::min(count - made, draws.size());
        random_.fillBits(draws.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const char c = table[scaleDraw(draws[i], static_cast<std::uint32_t>(Width))];
            out[made] = c;
            made += c != '\0' ? 1 : 0;
            if (stopped()) {
                return false;
            }
        }
    }
    return true;
}
