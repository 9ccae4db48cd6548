#include "engine/generator/PhraseStream.h"

#include "engine/generator/CharacterDraws.h"

bool drawsBeforeFirstReseed(const Settings& settings) {
    // A group of no kind draws nothing, and with it nothing comes before the words' shuffle.
    return nonLetterKind(settings.phraseSpecial, settings.omit) != NonLetterKind::None;
}

bool phraseEndIsFixed(const Settings& settings) {
    // The last shuffle is mixed case's over the text, or else the words' (a table's size, or a
    // range's pool of words per length): only the text's length can follow the words drawn.
    return !(settings.maxWordLength != 0 && settings.caseStyle == CaseStyle::Mixed);
}

bool phrasesCanRunInParallel(const Settings& settings) {
    return !drawsBeforeFirstReseed(settings) || phraseEndIsFixed(settings);
}

bool startsWhereEnded(const Settings& settings, const SodiumRandom::Position& end,
                      const SodiumRandom::Position& start) {
    return end.sameKey(start) && (!drawsBeforeFirstReseed(settings) || end.draws == start.draws);
}
