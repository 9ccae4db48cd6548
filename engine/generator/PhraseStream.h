#pragma once
// Where a passphrase run reads the random stream, for a caller that puts a source at a phrase's start
// beforehand (zelvane-cli --threads, cli/ParallelPhrases.h).
//
// Every shuffle reseeds before it draws, and a reseed's new key depends only on the old key, the clock
// value and the count of reseeds. A phrase of given settings makes the same shuffles, so the same count
// of reseeds: the group's slot, each table's words, a range's pool, and with mixed case the text's
// letters (mixedCaseDraw, engine/generator/CharacterDraws.h), each Shuffle_Numbers(count) drawing six
// times count. Only the group's characters are drawn before the first of them, from where the phrase
// before left the stream.
#include "engine/Settings.h"
#include "engine/random/SodiumRandom.h"

// Whether a phrase of these settings draws before its first reseed: a group of characters.
bool drawsBeforeFirstReseed(const Settings& settings);

// Whether every phrase of these settings leaves the stream as many draws past its last reseed. Not
// taken so with a range of word lengths and mixed case: the last shuffle is then as long as the
// phrase's text (a one-word phrase, whose text is the shortest length's, ends alike all the same).
bool phraseEndIsFixed(const Settings& settings);

// Whether each phrase of these settings starts at a point of the stream known before the phrases
// before it are made: every phrase reseeds before its first draw, or they all end alike.
bool phrasesCanRunInParallel(const Settings& settings);

// Whether a phrase that started at `start` read the stream as it would have after the phrase that
// ended at `end`: the same key, and, when it draws before its first reseed, the same draws into it.
bool startsWhereEnded(const Settings& settings, const SodiumRandom::Position& end,
                      const SodiumRandom::Position& start);
