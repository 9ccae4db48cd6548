#pragma once
// How many words each table of the word database holds, as the strength figure needs them.
#include "engine/words/WordTables.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The first records of a one-table source whose lengths are kept in order: enough for a table whose
// read the strength figure follows record by record (up to kExactShuffleCount, 7, words).
inline constexpr std::size_t kFirstLengthsKept = 8;

struct WordTableSizes {
    std::array<std::int64_t, kWordTables> words{}; // Char_3 to Char_8; 0 for a missing table
    // A source that holds one table for every length (a word list): its words by length (index: the
    // letters, 1 to kLongestListWord) and the lengths of its first records, in order (0 past the
    // last); `words` then stays all 0.
    bool oneTable = false;
    std::array<std::int64_t, kLongestListWord + 1> oneTableByLength{};
    std::array<std::int8_t, kFirstLengthsKept> oneTableFirstLengths{};

    // The one table's size: all its words.
    std::int64_t oneTableSize() const {
        std::int64_t size = 0;
        for (const std::int64_t ofLength : oneTableByLength) {
            size += ofLength;
        }
        return size;
    }

    // The table of words of this length; 0 for a length without a table.
    std::int64_t of(int length) const {
        return length < kShortestWord || length > kLongestWord
                   ? 0
                   : words[static_cast<std::size_t>(length - kShortestWord)];
    }
    bool operator==(const WordTableSizes&) const = default;
};
