#pragma once
// The word tables every word source holds, by name and length, their limit, and how a read that
// cannot give the words asked for is told: what the word database, the word list and the generator
// share without knowing each other.
#include "engine/MessageSink.h"
#include "engine/Translatable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A table per word length, from the shortest to the longest.
inline constexpr int kShortestWord = 3;
inline constexpr int kLongestWord = 8;
inline constexpr std::size_t kWordTables = kLongestWord - kShortestWord + 1;
inline constexpr std::array<std::string_view, kWordTables> kTableNames = {"Char_3", "Char_4", "Char_5",
                                                                          "Char_6", "Char_7", "Char_8"};

// A word list (engine/words/WordList.h) is one table of words of 1 to 32 letters, which a phrase
// reads for every word, whatever their lengths.
inline constexpr int kShortestListWord = 1;
inline constexpr int kLongestListWord = 32;
inline constexpr std::string_view kListTableName = "Words";

// The most rows a word table may hold; the shipped tables hold a few thousand words. A larger table
// is refused rather than counted, shuffled and read.
inline constexpr std::int64_t kMostWordsPerTable = 1'000'000;

// The table for a word length of 3 to 8; "" for any other length.
inline std::string tableForLength(int length) {
    if (length < kShortestWord || length > kLongestWord) {
        return {};
    }
    return std::string(kTableNames[static_cast<std::size_t>(length - kShortestWord)]);
}

// The word length of one of the tables Char_3 to Char_8; 0 for any other name.
constexpr int lengthOfTable(std::string_view table) {
    for (std::size_t i = 0; i < kTableNames.size(); ++i) {
        if (table == kTableNames[i]) {
            return kShortestWord + static_cast<int>(i);
        }
    }
    return 0;
}

// A table that cannot give the words asked for, told as the database has always told it; false.
inline bool showReadFailure(MessageSink& messages, int number, const std::string& description) {
    constexpr const char* kText = ZELVANE_TR_NOOP("Engine", "Error:  %1 %2\nTable is corrupted or empty.");
    std::string text = "Error:  ";
    text += std::to_string(number);
    text += ' ';
    text += description;
    text += "\nTable is corrupted or empty.";
    messages.show(Message{ZELVANE_TR_NOOP("Engine", "Reading Database"),
                          text,
                          MessageIcon::None,
                          kText,
                          {std::to_string(number), description}});
    return false;
}

// A read with no database open, told as SQLite tells a call on a closed connection (SQLITE_MISUSE).
inline constexpr int kNoDatabaseNumber = 21;
inline constexpr std::string_view kNoDatabaseText = "bad parameter or other API misuse";

inline bool showNoDatabase(MessageSink& messages) {
    return showReadFailure(messages, kNoDatabaseNumber, std::string(kNoDatabaseText));
}
