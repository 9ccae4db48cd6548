#pragma once
// The generator of both products, passwords and passphrases (the module keeps its historic name): one
// run takes a settings value and returns its text. Its state and routines are its own.
#include "engine/Clock.h"
#include "engine/MessageSink.h"
#include "engine/OneBased.h"
#include "engine/Settings.h"
#include "engine/Yield.h"
#include "engine/generator/CharacterDraws.h"
#include "engine/random/RandomSource.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class WordSource;

class basPassphrase {
public:
    basPassphrase(RandomSource& random, Clock& clock, Yield yield, MessageSink& messages);
    // The shuffle's lists hold its draws, which tell the words as the text does: wiped.
    ~basPassphrase();
    basPassphrase(const basPassphrase&) = delete;
    basPassphrase& operator=(const basPassphrase&) = delete;

    // One run as a Start click makes it: a password batch laid out in columns, or one passphrase
    // from `words` (the word database, or a word list). "" after a stop or a failure, which has been
    // reported through the message sink. The caller owns the text and wipes it once it is shown. A
    // batch holds at most the window's count (kWindowLimits); the command line makes a larger one as
    // several runs.
    std::string run(const Settings& settings, WordSource& words);
    // A run without a word database, for passwords; a passphrase run reports that no database is open.
    std::string run(const Settings& settings);
    // Ends the run under way at its next yield, with "" as its text; meant to be called from inside
    // the yield. A stop asked for before a run starts ends that run at its first yield.
    void requestStop() { blnStop = true; }
    // Whether the generator holds none of the text it made (a result, words, a special group): so
    // after every run, whatever its end.
    bool holdsNoText() const { return strOutput.empty() && astrWords.empty() && strSpecialWord.empty(); }

    // The routines that draw, each alone, with the settings taken as a run takes them (mode, case style
    // and omit list): for their scripted and enumerated tests, which cannot reach them through a run.
    // The order lasts until the next call.
    std::span<const std::int32_t> shuffleNumbers(const Settings& settings, std::int32_t count);
    char specialChar(const Settings& settings);
    char numericOrSpecialChar(const Settings& settings);
    std::string applyCaseStyle(const Settings& settings, std::string text);

private:
    // Takes a run's settings into the state: mode, case style, words, word lengths and the omit list.
    void useSettings(const Settings& settings);

    // Passwords (engine/generator/PasswordBatch.cpp): builds the batch into strOutput, then lays it out;
    // strOutput is "" after a stop.
    void Create_Passwords(int quantity, int charLength, NonLetterKind conversion, std::int32_t nbrCount);
    // Applies the case style and lays strOutput (passwords each followed by a space) out in columns.
    void Format_Passwords(std::int16_t quantity, std::int16_t charLength);
    void convertLetters(std::string& password, std::int32_t count, NonLetterKind conversion);

    // Passphrases (engine/generator/Passphrase.cpp): strSpecialWord, intMaxWordLen characters (intMinWordLen
    // when that is 0) of this kind, and its slot intSpecialPos when there is one.
    void Create_Special_Word(NonLetterKind group);
    // Sets strOutput to the phrase with the case style applied; "" after a failure or a stop. The words
    // and the special group it was made from are wiped.
    void Build_Passphrase(WordSource& words);
    std::string Build_Using_Same_Length(WordSource& words, const std::string& table);
    std::string Build_Using_Multiple_Lengths(WordSource& words);
    // Fills astrWords[1..n] from the table, in the order of Shuffle_Numbers over its records.
    bool readWords(WordSource& words, const std::string& table, std::int32_t n);
    template <typename WordAt> std::string joinWords(WordAt wordAt);
    bool groupIsBlank() const;

    // Fills avntOrder with 1..count (passphrase mode) or 2..count+1 (password mode), shuffled.
    void Shuffle_Numbers(std::int32_t count);
    // A random special character that is not omitted; callers check that not all of them are omitted.
    std::int16_t Special_Char();
    // A random digit or special character that is not omitted.
    std::int16_t Numeric_Or_Special_Char();
    // Appends count characters of the kind to text, each drawn as Special_Char, Numeric_Or_Special_Char
    // or a digit draws one; nothing for NonLetterKind::None.
    void drawCharacters(NonLetterKind kind, std::int32_t count, std::string& text);
    void drawNonLetters(const NonLetterTable& codes, std::int32_t count, std::string& text);
    // The run's table of the kind (Special or DigitOrSpecial), made when first drawn from.
    const NonLetterTable& nonLetterCodes(NonLetterKind kind);
    void drawDigits(std::int32_t count, std::string& text);
    // Sets code to 0 when it is on the omit list.
    void Check_Omitted(std::int16_t& code) const;
    // Gives strOutput the letter case of intCaseType.
    void Apply_Case_Style();

    void randomize() { random_.reseed(clock_.now()); }
    // Lets the window work, then reports whether a stop was requested.
    bool yieldStopped();

    // The run's state.
    std::string strSpecialWord;
    std::string strOutput;
    bool blnStop = false;
    bool blnPasswordMode = true;
    std::int32_t lngNbrOfWords = 5;
    std::int16_t intSpecialPos = 0;
    std::int16_t intMinWordLen = 0;
    std::int16_t intMaxWordLen = 0;
    CaseStyle intCaseType = CaseStyle::Lower;
    // The settings' omit list as it is: the characters never produced.
    std::string aintOmit;
    OneBased<std::string> astrWords;
    OneBased<std::int32_t> avntOrder;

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
    Yield yield_;
    MessageSink& messages_;
};
