#include "engine/words/WordList.h"

#include "engine/Translatable.h"
#include "engine/UniqueFd.h"
#include "engine/Wipe.h"
#include "engine/words/FileTrust.h"
#include "engine/words/WordTables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The list's table can be no larger than the database's may be: the most words a file holds are every
// word of up to four letters (a line of k letters takes k + 1 bytes), then words of five at six bytes.
constexpr std::int64_t kShortWords = 26LL + 26 * 26 + 26 * 26 * 26 + 26 * 26 * 26 * 26;
constexpr std::int64_t kShortWordBytes = 26LL * 2 + 26 * 26 * 3 + 26 * 26 * 26 * 4 + 26 * 26 * 26 * 26 * 5;
static_assert(kShortWords + (kMostWordListBytes - kShortWordBytes) / 6 <= kMostWordsPerTable);

std::string listName(const std::string& path) {
    std::string name = "The word list ";
    name += path;
    return name;
}

std::string unreadable(const std::string& path, int error) {
    std::string text = listName(path);
    text += " cannot be read: ";
    text += std::strerror(error);
    return text;
}

std::string untrusted(const std::string& path, const std::string& reason) {
    std::string text = listName(path);
    text += " is not trusted: ";
    text += reason;
    text += ".\nWords are read only from a regular file that no other user can change.";
    return text;
}

std::string tooLarge(const std::string& path) {
    std::string text = listName(path);
    text += " is too large: a word list may hold at most ";
    text += std::to_string(kMostWordListBytes);
    text += " bytes";
    return text;
}

// The line without the number of a diceware list ("16655\tclause", "1234 word"): dice digits, then
// tabs or spaces. A line of any other form is kept whole.
std::string_view withoutDiceNumber(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '1' && line[digits] <= '6') {
        ++digits;
    }
    std::size_t gap = digits;
    while (gap < line.size() && (line[gap] == '\t' || line[gap] == ' ')) {
        ++gap;
    }
    return digits > 0 && gap > digits ? line.substr(gap) : line;
}

// What a line gives: its word folded to lower case into `word`, or why it gives none.
enum class LineWord { Word, TooLong, NotAToZ };

LineWord foldedLetters(std::string_view line, char (&word)[kLongestListWord]) {
    bool letters = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        letters = letters && folded >= 'a' && folded <= 'z';
        if (!letters) {
            return LineWord::NotAToZ;
        }
        if (i < sizeof word) {
            word[i] = folded;
        }
    }
    return line.size() > sizeof word ? LineWord::TooLong : LineWord::Word;
}

// The letters taken five bits each, 12 to a 64-bit step, then mixed so that the low bits, which
// pick the slot, follow every letter.
std::uint64_t hashOf(std::string_view word) {
    std::uint64_t hash = word.size();
    std::uint64_t part = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        part = part << 5 | static_cast<std::uint64_t>(word[i] & 31);
        if (i % 12 == 11 || i + 1 == word.size()) {
            hash = (hash ^ part) * 0x9E3779B97F4A7C15ULL;
            hash ^= hash >> 32;
            part = 0;
        }
    }
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ULL;
    return hash ^ hash >> 32;
}

// The words seen so far, as record numbers in a flat table of a power of two slots (0 for an empty
// one), made once for the most words the text can hold, at most half full: no rehashing, one
// allocation, and the words themselves stay where the table keeps them. Beside its record a slot keeps
// some bits of the word's hash, so a word is compared only with words of the same bits.
class SeenWords {
public:
    static constexpr int kRecordBits = 20;
    static_assert(kMostWordsPerTable < std::int64_t{1} << kRecordBits);

    explicit SeenWords(std::size_t mostWords)
        : mask_(std::bit_ceil(std::max<std::size_t>(2 * mostWords, 16)) - 1),
          // Zeroed by the system as its pages are first touched, so room never used costs nothing.
          slots_(static_cast<std::uint32_t*>(std::calloc(mask_ + 1, sizeof(std::uint32_t)))) {
        if (!slots_) {
            throw std::bad_alloc();
        }
    }
    // Whether the word was not seen before; it is then record `record`. recordAt(k) gives record k's
    // word, for the records seen before.
    template <typename RecordAt>
    bool insert(std::string_view word, std::uint64_t hash, std::uint32_t record, RecordAt recordAt) {
        constexpr std::uint32_t kRecordMask = (std::uint32_t{1} << kRecordBits) - 1;
        const auto bits = static_cast<std::uint32_t>(hash >> (64 - (32 - kRecordBits))) << kRecordBits;
        for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
            std::uint32_t& slot = slots_.get()[at];
            if (slot == 0) {
                slot = bits | record;
                return true;
            }
            if ((slot & ~kRecordMask) == bits && recordAt(slot & kRecordMask) == word) {
                return false;
            }
        }
    }

    // Asks for the word's first slot ahead of its insert: the slots are read in a random order, and
    // several reads on their way at once wait less than one after another.
    void prefetch(std::uint64_t hash) const { __builtin_prefetch(slots_.get() + (hash & mask_)); }

private:
    struct Free {
        void operator()(std::uint32_t* p) const { std::free(p); }
    };
    std::size_t mask_;
    std::unique_ptr<std::uint32_t, Free> slots_;
};
} // namespace

std::string skippedLinesText(const SkippedLines& skipped) {
    const std::int64_t total = skipped.total();
    if (total == 0) {
        return {};
    }
    std::string text = "skipped ";
    text += std::to_string(total);
    text += total == 1 ? " line: " : " lines: ";
    const std::pair<std::int64_t, const char*> reasons[] = {{skipped.tooLong, "too long"},
                                                            {skipped.notAToZ, "not a\u2013z"},
                                                            {skipped.empty, "empty"},
                                                            {skipped.duplicate, "duplicate"}};
    bool first = true;
    for (const auto& [lines, reason] : reasons) {
        if (lines == 0) {
            continue;
        }
        text += first ? "" : ", ";
        text += std::to_string(lines);
        text += ' ';
        text += reason;
        first = false;
    }
    return text;
}

std::optional<std::string> WordList::load(const std::string& path, const ListLengths& keep) {
    path_ = path;
    takeText({}, keep);
    // Checked by its path alone before anything opens it, as the word database is: opening a named
    // pipe or a device could wait or do something of its own.
    const TrustCheck trust = checkFileTrust(path, TrustScope::FileOnly, ::geteuid());
    if (trust.verdict == TrustCheck::Verdict::Missing) {
        struct stat status {};
        return unreadable(path, ::stat(path.c_str(), &status) != 0 ? errno : ENOENT);
    }
    if (trust.verdict == TrustCheck::Verdict::Refused) {
        return untrusted(path, trust.reason);
    }
    // Never blocks, and what is opened is checked again: the file may have been swapped since.
    const UniqueFd file(
        ::open(trust.resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        return unreadable(path, errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return unreadable(path, errno);
    }
    if (const std::string reason =
            distrustReason(EntryFacts{trust.resolved, status.st_mode, status.st_uid}, {}, ::geteuid());
        !reason.empty()) {
        return untrusted(path, reason);
    }
    if (status.st_size > kMostWordListBytes) {
        return tooLarge(path);
    }
    // Room for the file as fstat saw it and one byte more, so a file that grew since is caught: the
    // room then grows, up to one byte more than the most allowed.
    std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return unreadable(path, errno);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
        if (filled == text.size() && filled <= static_cast<std::size_t>(kMostWordListBytes)) {
            text.resize(std::min(2 * filled, static_cast<std::size_t>(kMostWordListBytes) + 1));
        }
    }
    if (filled > static_cast<std::size_t>(kMostWordListBytes)) {
        return tooLarge(path);
    }
    text.resize(filled);
    takeOwnText(std::move(text), keep);
    return std::nullopt;
}

void WordList::takeText(std::string_view text, const ListLengths& keep) {
    takeOwnText(std::string(text), keep);
}

void WordList::takeOwnText(std::string&& text, const ListLengths& keep) {
    table_ = nullptr;
    skipped_ = {};
    std::string_view rest = text;
    shape_ = rest.empty() ? Shape::Empty : Shape::Lines;
    if (rest.starts_with(kByteOrderMark)) {
        rest.remove_prefix(std::string_view(kByteOrderMark).size());
        shape_ = rest.empty() ? Shape::ByteOrderMarkOnly : shape_;
    }
    if (rest.find('\r') != std::string_view::npos && rest.find('\n') == std::string_view::npos) {
        shape_ = Shape::CrLineEnds;
    }
    auto table = std::make_shared<Table>();
    table->keep = keep;
    std::vector<std::uint32_t>& ends = table->ends;
    // A word is never longer than its line, so each is written over the text already read: the text's
    // room holds the words, and nothing is copied twice.
    char* const room = text.data();
    std::uint32_t used = 0;
    const std::size_t lines = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1;
    ends.reserve(lines);
    SeenWords seen(lines);
    const auto recordAt = [&](std::uint32_t k) {
        const std::uint32_t start = k == 1 ? 0 : ends[k - 2];
        return std::string_view(room + start, ends[k - 1] - start);
    };
    // The words wait in a ring a few at a time after they are read, their slots fetched meanwhile,
    // and go in in the file's order.
    struct Waiting {
        std::uint64_t hash = 0;
        std::size_t size = 0;
        char letters[kLongestListWord];
    };
    constexpr std::size_t kWaiting = 16;
    std::array<Waiting, kWaiting> ring;
    std::size_t oldest = 0;
    std::size_t waiting = 0;
    const auto insertOldest = [&] {
        const Waiting& next = ring[oldest];
        const std::string_view folded(next.letters, next.size);
        oldest = (oldest + 1) % kWaiting;
        --waiting;
        if (!seen.insert(folded, next.hash, static_cast<std::uint32_t>(ends.size() + 1), recordAt)) {
            ++skipped_.duplicate;
            return;
        }
        std::memcpy(room + used, folded.data(), folded.size());
        used += static_cast<std::uint32_t>(folded.size());
        ends.push_back(used);
    };
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = withoutDiceNumber(line);
        if (line.empty()) {
            ++skipped_.empty;
            continue;
        }
        if (waiting == kWaiting) {
            insertOldest();
        }
        Waiting& word = ring[(oldest + waiting) % kWaiting];
        switch (foldedLetters(line, word.letters)) {
        case LineWord::TooLong:
            ++skipped_.tooLong;
            continue;
        case LineWord::NotAToZ:
            ++skipped_.notAToZ;
            continue;
        case LineWord::Word:
            break;
        }
        if (static_cast<int>(line.size()) < keep.shortest || static_cast<int>(line.size()) > keep.longest) {
            continue;
        }
        word.size = line.size();
        word.hash = hashOf(std::string_view(word.letters, word.size));
        seen.prefetch(word.hash);
        ++waiting;
    }
    while (waiting > 0) {
        insertOldest();
    }
    text.resize(used);
    table->letters = std::move(text);
    table_ = std::move(table);
}

std::string WordList::tooFewWords(std::size_t has, std::int32_t needs) const {
    std::string text = listName(path_);
    text += " has ";
    text += has == 0 ? "no" : std::to_string(has);
    text += has == 1 ? " word" : " words";
    const ListLengths keep = table_ ? table_->keep : ListLengths{};
    if (keep.shortest == keep.longest) {
        text += " of " + std::to_string(keep.shortest) + " letters";
    } else if (keep != ListLengths{}) {
        text += " of " + std::to_string(keep.shortest) + " to " + std::to_string(keep.longest) + " letters";
    }
    text += "; a phrase needs ";
    text += std::to_string(needs);
    text += '.';
    switch (shape_) {
    case Shape::Lines:
        break;
    case Shape::Empty:
        text += "\nThe file is empty.";
        break;
    case Shape::ByteOrderMarkOnly:
        text += "\nThe file holds a byte order mark and nothing else.";
        break;
    case Shape::CrLineEnds:
        text += "\nIts lines end in CR alone (old Mac line ends), so it reads as one line; a word list's "
                "lines end in LF or CR LF.";
        break;
    }
    return text;
}

WordTableSizes WordList::count() const {
    WordTableSizes sizes;
    sizes.oneTable = true;
    if (!table_) {
        return sizes;
    }
    for (std::size_t k = 1; k <= table_->ends.size(); ++k) {
        const std::size_t length = table_->record(k).size();
        ++sizes.oneTableByLength[length];
        if (k <= sizes.oneTableFirstLengths.size()) {
            sizes.oneTableFirstLengths[k - 1] = static_cast<std::int8_t>(length);
        }
    }
    return sizes;
}

bool WordList::Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                          const NumberShuffle& shuffle) {
    wipe(words);
    words.assignEmpty(static_cast<std::size_t>(n < 0 ? 0 : n));
    if (table != kListTableName) {
        return showReadFailure(messages_, 0, "no such table: " + table);
    }
    const std::size_t records = table_ ? table_->ends.size() : 0;
    if (records < static_cast<std::size_t>(n < 0 ? 0 : n)) {
        messages_.show(Message{ZELVANE_TR_NOOP("Engine", "Reading Word List"), tooFewWords(records, n),
                               MessageIcon::None});
        return false;
    }
    // Every record holds a word, so each slot takes the next number of the shuffled list.
    const std::span<const std::int32_t> order = shuffle(static_cast<std::int32_t>(records));
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(n); ++slot) {
        const std::size_t next = slot - 1;
        if (next >= order.size() || order[next] < 1 || static_cast<std::size_t>(order[next]) > records) {
            return showReadFailure(messages_, 0, table + " has too few numbered words");
        }
        words[slot] = table_->record(static_cast<std::size_t>(order[next]));
    }
    return true;
}
