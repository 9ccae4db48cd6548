#pragma once
// The generator state of both generators, passwords and passphrases (the module keeps its historic
// name), and the random primitives built on it.
#include "engine/CharacterDraws.h"
#include "engine/Clock.h"
#include "engine/MessageSink.h"
#include "engine/OneBased.h"
#include "engine/RandomSource.h"
#include "engine/Settings.h"
#include "engine/SqliteHandles.h"
#include "engine/Yield.h"

#include <cstdint>
#include <string>
#include <vector>

class basPassphrase {
public:
    basPassphrase(RandomSource& random, Clock& clock, Yield yield, MessageSink& messages);

    // Generator state.
    std::string strDbPath;
    std::string strSpecialWord;
    std::string strOutput;
    bool blnStop = false;
    bool blnPasswordMode = true;
    std::int32_t lngNbrOfWords = 5;
    std::int16_t intSpecialPos = 0;
    std::int16_t intMinWordLen = 0;
    std::int16_t intMaxWordLen = 0;
    CaseStyle intCaseType = CaseStyle::Lower;
    OneBased<std::string> astrWords;
    SqliteDb dbWords; // the open word database, or none
    OneBased<std::int32_t> avntOrder;
    // The settings' omit list as it is: the characters never produced.
    std::string aintOmit;

    // Fills avntOrder with 1..count (passphrase mode) or 2..count+1 (password mode), shuffled.
    void Shuffle_Numbers(std::int32_t count);
    // A random special character that is not omitted; callers check that not all of them are omitted.
    std::int16_t Special_Char();
    // A random digit or special character that is not omitted.
    std::int16_t Numeric_Or_Special_Char();
    // Sets code to 0 when it is on the omit list.
    void Check_Omitted(std::int16_t& code) const;
    // Gives strOutput the letter case of intCaseType.
    void Apply_Case_Style();
    // Takes a run's settings: mode, case style, words, word lengths and the omit list.
    void useSettings(const Settings& settings);

    // Random draws and reseeding, for the generators.
    double rnd() { return random_.next(); }
    char digitChar();
    void randomize() { random_.reseed(clock_.now()); }
    // Lets the window work, then reports whether a stop was requested.
    bool yieldStopped();
    MessageSink& messages() { return messages_; }

private:
    template <NonLetterKind kind> std::int16_t drawNonLetter();

    // Scratch lists of Shuffle_Numbers, kept between calls.
    std::vector<std::int32_t> shuffleList_;
    std::vector<std::int32_t> shuffleSteps_;
    std::vector<double> shuffleDraws_;

    RandomSource& random_;
    Clock& clock_;
    Yield yield_;
    MessageSink& messages_;
};
