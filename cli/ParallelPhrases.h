#pragma once
// Many passphrases made on several threads, with exactly the output of one generator making them one
// after another from the same source and the same clock values.
//
// Where a phrase reads the random stream is the generator's to say (engine/generator/PhraseStream.h):
// each reseed replaces the key by a function of the old key, the clock value and the reseed count, so
// the keys a run goes through depend on the clock values alone, not on the draws, and a phrase's
// settings fix how many reseeds it makes. So where each phrase starts in that chain of keys is known
// beforehand: a batch is planned first, in order, reading the clock once for each reseed as the run
// one after another would, and each thread makes its phrases from a source put where that phrase
// starts. A group's characters are drawn before the phrase's first reseed, from the stream the phrase
// before it left; that point is fixed too, unless phrasesCanRunInParallel says not. Every phrase is
// checked, in order, to have started where the one before it ended; after the first that did not
// (which the settings rule out), the rest are made one after another. The threads are started once
// for the run and take chunks of planned phrases as they are free, so one the system holds back holds
// up no other.
#include "cli/ResultStream.h"
#include "engine/Clock.h"
#include "engine/MessageSink.h"
#include "engine/Settings.h"
#include "engine/random/SodiumRandom.h"

#include <functional>
#include <memory>
#include <string>

class WordSource;

// The run's words for one thread, reporting to `messages`: a reader of the word tables the run read,
// shared read-only, or a copy of the word list; null when it cannot be had.
using WordsOpener = std::function<std::unique_ptr<WordSource>(MessageSink& messages)>;

struct PhraseRun {
    const Settings& settings;
    SodiumRandom& random;
    Clock& clock;
    MessageSink& messages;
    WordSource& words;
    WordsOpener openWords;
};

// Makes settings.quantity passphrases on up to `threads` threads (one for every 16 phrases after the
// first at most) and hands them to `take` in order. The
// phrases, the messages, the clock's reads and the source's state at the end are those of
// settings.quantity runs one after another; settings the threads cannot share run so. False after a
// failure, which has been reported, or when `take` refused a result. Every thread has ended when it
// returns.
bool makePhrasesInParallel(const PhraseRun& run, unsigned threads, const ResultTaker& take);
