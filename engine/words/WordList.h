#pragma once
// A plain text word list the user names in place of the word database: one word a line, UTF-8. Its
// words make tables as the database's do, one per length of 3 to 8 letters a to z, so a phrase draws
// from it by the same rule; a table's record k is the k-th different word of that length in the file.
// The file is read with the database's trust rules for a file the user named (engine/words/FileTrust.h).
#include "engine/MessageSink.h"
#include "engine/OneBased.h"
#include "engine/words/WordSource.h"
#include "engine/words/WordTableSizes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The largest word list read. The common lists take a few hundred kilobytes at most; at this size no
// table can pass kMostWordsPerTable (a line of five letters takes six bytes, and there are fewer than
// a million words of three or four letters), so every table stays cheap to shuffle.
inline constexpr std::int64_t kMostWordListBytes = 4 * 1024 * 1024;

// The lines of a word list that give no word, by why.
struct SkippedLines {
    std::int64_t tooLong = 0;   // more than 8 letters
    std::int64_t tooShort = 0;  // 1 or 2 letters
    std::int64_t notAToZ = 0;   // anything but the letters a to z and A to Z, bytes that are not UTF-8 too
    std::int64_t empty = 0;     // nothing, once a CR before the line end is dropped
    std::int64_t duplicate = 0; // a word an earlier line gave already, after folding to lower case

    std::int64_t total() const { return tooLong + tooShort + notAToZ + empty + duplicate; }
    bool operator==(const SkippedLines&) const = default;
};

// "skipped 312 lines: 280 too long, 32 not a–z": the reasons that occur, always in the order of the
// fields above; "" when no line was skipped.
std::string skippedLinesText(const SkippedLines& skipped);

class WordList final : public WordSource {
public:
    // Reports the failures of Read_Words through `messages`.
    explicit WordList(MessageSink& messages) : messages_(messages) {}
    // The same words, reporting to `messages`: a copy for another thread to read.
    WordList(const WordList& other, MessageSink& messages)
        : WordSource(other), path_(other.path_), tables_(other.tables_), skipped_(other.skipped_),
          shape_(other.shape_), messages_(messages) {}

    // Reads the file at `path`, once it passes the trust check for a named file: only a regular file,
    // of at most kMostWordListBytes. The message, which names the file, of why it cannot be read, or
    // none. The words of whatever was read before are dropped either way.
    std::optional<std::string> load(const std::string& path);
    // Takes the words of a list's text, as load does with the file's bytes. A line is a word of 3 to
    // 8 letters, A to Z folded to a to z; a line end may be LF or CR LF, and a line of the diceware
    // form ("11111<TAB>word": dice digits 1 to 6, then tabs or spaces) gives the word after the number.
    // A byte order mark at the start is no part of the first line. A text whose lines end in CR alone
    // (old Mac line ends) is read as one line; a failure for want of words names it so.
    void takeText(std::string_view text);
    const SkippedLines& skipped() const { return skipped_; }

    bool Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                    const NumberShuffle& shuffle) override;
    WordTableSizes count() const override;

private:
    // What a list that has too few words is, when that says why.
    enum class Shape { Lines, Empty, ByteOrderMarkOnly, CrLineEnds };
    std::string tooFewWords(int length, std::size_t has, std::int32_t needs) const;

    std::string path_;
    std::array<std::vector<std::string>, kWordTables> tables_; // Char_3 to Char_8, in the file's order
    SkippedLines skipped_;
    Shape shape_ = Shape::Empty;
    MessageSink& messages_;
};
