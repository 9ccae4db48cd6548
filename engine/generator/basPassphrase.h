#pragma once
// The generator of both products, passwords and passphrases (the module keeps its historic name): one
// run takes a settings value and returns its text. It builds the batch or the phrase from the drawing
// routines (engine/generator/RandomDraws.h); its state and builders are its own.
#include "engine/Clock.h"
#include "engine/MessageSink.h"
#include "engine/OneBased.h"
#include "engine/Settings.h"
#include "engine/Yield.h"
#include "engine/generator/CharacterDraws.h"
#include "engine/generator/RandomDraws.h"
#include "engine/random/RandomSource.h"

#include <cstdint>
#include <string>

class WordSource;

class basPassphrase {
public:
    basPassphrase(RandomSource& random, Clock& clock, Yield yield, MessageSink& messages);
    basPassphrase(const basPassphrase&) = delete;
    basPassphrase& operator=(const basPassphrase&) = delete;

    // One run as a Start click makes it: a password batch laid out in columns, or one passphrase
    // from `words` (the word database, or a word list). "" after a stop or a failure, which has been
    // reported through the message sink. The caller owns the text and wipes it once it is shown; the
    // generator keeps none of it. A batch holds at most the window's count (kWindowLimits); the
    // command line makes a larger one as several runs.
    std::string run(const Settings& settings, WordSource& words);
    // A run without a word database, for passwords; a passphrase run reports that no database is open.
    std::string run(const Settings& settings);
    // Ends the run under way at its next yield, with "" as its text; meant to be called from inside
    // the yield. A stop asked for before a run starts ends that run at its first yield.
    void requestStop() { blnStop = true; }

private:
    // Takes a run's settings into the state, the drawing rules included: the one way they enter.
    void useSettings(const Settings& settings);

    // Passwords: builds the batch into strOutput, then lays it out; strOutput is "" after a stop.
    void Create_Passwords();
    // Applies the case style and lays strOutput (passwords each followed by a space) out in columns.
    void Format_Passwords(std::int16_t quantity);
    // Overwrites lettersToConvert_ distinct positions, never the first, with characters of the
    // conversion's kind.
    void convertLetters(std::string& password);

    // Passphrases: strSpecialWord, the group's characters, and its slot intSpecialPos when there is
    // one.
    void Create_Special_Word();
    // Sets strOutput to the phrase with the case style applied; "" after a failure or a stop. The words
    // and the special group it was made from are wiped.
    void Build_Passphrase(WordSource& words);
    std::string Build_Using_Same_Length(WordSource& words, const std::string& table);
    std::string Build_Using_Multiple_Lengths(WordSource& words);
    // Fills astrWords[1..n] from the table, in the order of Shuffle_Numbers over its records.
    bool readWords(WordSource& words, const std::string& table, std::int32_t n);
    template <typename WordAt> std::string joinWords(WordAt wordAt);
    bool groupIsBlank() const;

    // Lets the window work, then reports whether a stop was requested.
    bool yieldStopped();

    // The run's state.
    std::string strSpecialWord;
    std::string strOutput;
    bool blnStop = false;
    bool blnPasswordMode = true;
    // Passwords: how many, how long, what converted letters become and how many are converted.
    std::int16_t quantity_ = 1;
    std::int16_t passwordLength_ = 8;
    NonLetterKind conversion_ = NonLetterKind::None;
    std::int32_t lettersToConvert_ = 0;
    // Passphrases.
    std::int32_t lngNbrOfWords = 5;
    std::int16_t intSpecialPos = 0;
    std::int16_t intMinWordLen = 0;
    std::int16_t intMaxWordLen = 0;
    NonLetterKind group_ = NonLetterKind::None;
    OneBased<std::string> astrWords;

    RandomDraws draws_;
    Yield yield_;
    MessageSink& messages_;
};
