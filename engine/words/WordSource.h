#pragma once
// Where a passphrase's words come from: the word database, or a word list the user names. The database
// holds one table of words per length, 3 to 8 letters; a word list one table of every length. Records
// are numbered from 1 to the table's size, and a phrase draws from either by the same rule: the records
// in the order the shuffle gives.
#include "engine/OneBased.h"
#include "engine/words/WordTableSizes.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

class WordSource {
public:
    virtual ~WordSource() = default;

    // The numbers 1 to count in a random order, kept until its next call: the generator's
    // Shuffle_Numbers.
    using NumberShuffle = std::function<std::span<const std::int32_t>(std::int32_t count)>;
    // Fills words[1..n] with n different words at random from one of the tables Char_3 to Char_8, or
    // from oneTable(): the records in the order `shuffle` gives. False after a failure, which has been
    // reported.
    virtual bool Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                            const NumberShuffle& shuffle) = 0;
    // How many words each of the tables Char_3 to Char_8 holds; 0 for a table that cannot give any.
    virtual WordTableSizes count() const = 0;
    // The table every word of a phrase is read from, whatever the lengths asked for, for a source that
    // holds one (a word list); "" for a source of a table per length.
    virtual std::string oneTable() const { return {}; }

protected:
    WordSource() = default;
    WordSource(const WordSource&) = default;
    WordSource& operator=(const WordSource&) = default;
};
