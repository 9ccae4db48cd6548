#pragma once
// One word table of the database, held in memory once it has been read: for each record number from 1
// to the table's size, what a lookup of that number finds, so a passphrase's words cost no SQLite
// work at all, however the file is indexed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A word of a to z as a number, five bits a letter from 1 for a, so words of one length sort as
// numbers, and a table of a million words takes 8 MB.
inline std::uint64_t wordCode(std::string_view word) {
    std::uint64_t code = 0;
    for (const char c : word) {
        code = code << 5 | static_cast<std::uint64_t>(c - 'a' + 1);
    }
    return code;
}

// The word of `length` letters whose code is `code`, in `word`.
inline void wordOfCode(std::uint64_t code, std::size_t length, std::string& word) {
    word.assign(length, 'a');
    for (std::size_t i = length; i-- > 0; code >>= 5) {
        word[i] = static_cast<char>('a' + (code & 0x1F) - 1);
    }
}

class NumberedWords {
public:
    // Room for the numbers 1 to `numbers`, of words of `length` letters (at most 12), none found yet.
    NumberedWords(std::size_t numbers, std::size_t length);

    // A record numbered `number` holding `word`, in lower case, or no proper word (null). Only the
    // first record of a number counts, as a lookup finds the first; numbers outside 1 to the size are
    // never asked for and are dropped.
    void add(std::int64_t number, const std::string* word);

    // The word of record `number` in `word`; false when no record has that number, or the first that
    // has it holds no proper word.
    bool wordOf(std::int64_t number, std::string& word) const;

private:
    std::size_t length_;
    // By number, from 1: the word's letters, five bits each from 1 for a; 0 for no record and
    // kNoWord for a record without a proper word.
    std::vector<std::uint64_t> codes_;
};
