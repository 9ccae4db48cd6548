#pragma once
// How many words each table of the word database holds, as the strength figure needs them.
#include "engine/words/WordTables.h"

#include <array>
#include <cstdint>

struct WordTableSizes {
    std::array<std::int64_t, kWordTables> words{}; // Char_3 to Char_8; 0 for a missing table

    // The table of words of this length; 0 for a length without a table.
    std::int64_t of(int length) const {
        return length < kShortestWord || length > kLongestWord
                   ? 0
                   : words[static_cast<std::size_t>(length - kShortestWord)];
    }
    bool operator==(const WordTableSizes&) const = default;
};
