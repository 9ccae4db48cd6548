#pragma once
// A plain text word list the user names in place of the word database: one word a line, UTF-8. Its
// words of 1 to 32 letters a to z (or of the lengths asked for) make one table, a record a word in the
// order the file first gives it, so a phrase draws from it by the database's rule, whatever the words'
// lengths. The file is read with the database's trust rules for a file the user named
// (engine/words/FileTrust.h). Copies share the words: threads read one table.
#include "engine/MessageSink.h"
#include "engine/OneBased.h"
#include "engine/words/WordSource.h"
#include "engine/words/WordTableSizes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The largest word list read. The common lists take a few hundred kilobytes at most; at this size the
// table cannot pass kMostWordsPerTable (a line of five letters takes six bytes, and there are fewer
// than half a million words of up to four letters), so it stays cheap enough to shuffle.
inline constexpr std::int64_t kMostWordListBytes = 4 * 1024 * 1024;

// The lines of a word list that give no word, by why.
struct SkippedLines {
    std::int64_t tooLong = 0;   // more than 32 letters
    std::int64_t notAToZ = 0;   // anything but the letters a to z and A to Z, bytes that are not UTF-8 too
    std::int64_t empty = 0;     // nothing, once a CR before the line end is dropped
    std::int64_t duplicate = 0; // a word an earlier line gave already, after folding to lower case

    std::int64_t total() const { return tooLong + notAToZ + empty + duplicate; }
    bool operator==(const SkippedLines&) const = default;
};

// The word lengths a list's table keeps; words of other lengths are left out, uncounted.
struct ListLengths {
    int shortest = kShortestListWord;
    int longest = kLongestListWord;
    bool operator==(const ListLengths&) const = default;
};

// "skipped 312 lines: 280 too long, 32 not a–z": the reasons that occur, always in the order of the
// fields above; "" when no line was skipped.
std::string skippedLinesText(const SkippedLines& skipped);

class WordList final : public WordSource {
public:
    // Reports the failures of Read_Words through `messages`.
    explicit WordList(MessageSink& messages) : messages_(messages) {}
    // The same words, reporting to `messages`: for another thread to read. The words are shared, not
    // copied; neither list changes them until it reads another.
    WordList(const WordList& other, MessageSink& messages)
        : WordSource(other), path_(other.path_), table_(other.table_), skipped_(other.skipped_),
          shape_(other.shape_), messages_(messages) {}

    // Reads the file at `path`, once it passes the trust check for a named file: only a regular file,
    // of at most kMostWordListBytes. The message, which names the file, of why it cannot be read, or
    // none. The words of whatever was read before are dropped either way.
    std::optional<std::string> load(const std::string& path, const ListLengths& keep = {});
    // Takes the words of a list's text, as load does with the file's bytes. A line is a word of 1 to
    // 32 letters, A to Z folded to a to z, kept when its length is one of `keep`'s; a line end may be
    // LF or CR LF, and a line of the diceware form ("11111<TAB>word": dice digits 1 to 6, then tabs or
    // spaces) gives the word after the number. A byte order mark at the start is no part of the first
    // line. A text whose lines end in CR alone (old Mac line ends) is read as one line; a failure for
    // want of words names it so.
    void takeText(std::string_view text, const ListLengths& keep = {});
    const SkippedLines& skipped() const { return skipped_; }

    bool Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                    const NumberShuffle& shuffle) override;
    WordTableSizes count() const override;
    std::string oneTable() const override { return std::string(kListTableName); }
    // Whether the two read the very same words, as a copy for a thread does.
    bool sharesWordsWith(const WordList& other) const { return table_ && table_ == other.table_; }

private:
    // The table: every word's letters one after another, and where each record ends.
    struct Table {
        std::string letters;
        std::vector<std::uint32_t> ends; // record k ends at ends[k - 1] and starts where k - 1 ends
        ListLengths keep;
        std::string_view record(std::size_t k) const {
            const std::uint32_t start = k == 1 ? 0 : ends[k - 2];
            return std::string_view(letters).substr(start, ends[k - 1] - start);
        }
    };
    // What a list that has too few words is, when that says why.
    enum class Shape { Lines, Empty, ByteOrderMarkOnly, CrLineEnds };
    // Makes the table of the text, in place: its words take the text's room.
    void takeOwnText(std::string&& text, const ListLengths& keep);
    std::string tooFewWords(std::size_t has, std::int32_t needs) const;

    std::string path_;
    std::shared_ptr<const Table> table_;
    SkippedLines skipped_;
    Shape shape_ = Shape::Empty;
    MessageSink& messages_;
};
