#include "engine/words/WordList.h"

#include "engine/Translatable.h"
#include "engine/UniqueFd.h"
#include "engine/Wipe.h"
#include "engine/words/FileTrust.h"
#include "engine/words/WordTables.h"

#include <cerrno>
#include <cstring>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// No table of the list can be larger than the database may hold: words of three or four letters are
// too few, and a longer word's line takes at least six bytes.
static_assert(26LL * 26 * 26 * 26 <= kMostWordsPerTable);
static_assert(kMostWordListBytes / 6 <= kMostWordsPerTable);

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

// The line folded to lower case, or "" when it holds anything but ASCII letters.
std::string foldedLetters(std::string_view line) {
    std::string word;
    word.reserve(line.size());
    for (const char c : line) {
        if (c >= 'a' && c <= 'z') {
            word += c;
        } else if (c >= 'A' && c <= 'Z') {
            word += static_cast<char>(c - 'A' + 'a');
        } else {
            return {};
        }
    }
    return word;
}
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
                                                            {skipped.tooShort, "too short"},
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

std::optional<std::string> WordList::load(const std::string& path) {
    path_ = path;
    takeText({});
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
    // One byte more than the most allowed, so a file that grew since fstat is still caught.
    std::string text(static_cast<std::size_t>(kMostWordListBytes) + 1, '\0');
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
    }
    if (filled > static_cast<std::size_t>(kMostWordListBytes)) {
        return tooLarge(path);
    }
    text.resize(filled);
    takeText(text);
    return std::nullopt;
}

void WordList::takeText(std::string_view text) {
    tables_ = {};
    skipped_ = {};
    shape_ = text.empty() ? Shape::Empty : Shape::Lines;
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(std::string_view(kByteOrderMark).size());
        shape_ = text.empty() ? Shape::ByteOrderMarkOnly : shape_;
    }
    if (text.find('\r') != std::string_view::npos && text.find('\n') == std::string_view::npos) {
        shape_ = Shape::CrLineEnds;
    }
    std::array<std::unordered_set<std::string>, kWordTables> seen;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = withoutDiceNumber(line);
        if (line.empty()) {
            ++skipped_.empty;
            continue;
        }
        std::string word = foldedLetters(line);
        if (word.empty()) {
            ++skipped_.notAToZ;
        } else if (word.size() < kShortestWord) {
            ++skipped_.tooShort;
        } else if (word.size() > kLongestWord) {
            ++skipped_.tooLong;
        } else if (const auto table = word.size() - kShortestWord; !seen[table].insert(word).second) {
            ++skipped_.duplicate;
        } else {
            tables_[table].push_back(std::move(word));
        }
    }
}

std::string WordList::tooFewWords(int length, std::size_t has, std::int32_t needs) const {
    std::string text = listName(path_);
    text += " has ";
    text += has == 0 ? "no" : std::to_string(has);
    text += has == 1 ? " word of " : " words of ";
    text += std::to_string(length);
    text += " letters; a phrase needs ";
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
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        sizes.words[i] = static_cast<std::int64_t>(tables_[i].size());
    }
    return sizes;
}

bool WordList::Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                          const NumberShuffle& shuffle) {
    wipe(words);
    words.assignEmpty(static_cast<std::size_t>(n < 0 ? 0 : n));
    const int length = lengthOfTable(table);
    if (length == 0) {
        return showReadFailure(messages_, 0, "no such table: " + table);
    }
    const std::vector<std::string>& records = tables_[static_cast<std::size_t>(length - kShortestWord)];
    if (records.size() < static_cast<std::size_t>(n < 0 ? 0 : n)) {
        messages_.show(Message{ZELVANE_TR_NOOP("Engine", "Reading Word List"),
                               tooFewWords(length, records.size(), n), MessageIcon::None});
        return false;
    }
    // Every record holds a word, so each slot takes the next number of the shuffled list.
    const std::span<const std::int32_t> order = shuffle(static_cast<std::int32_t>(records.size()));
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(n); ++slot) {
        const std::size_t next = slot - 1;
        if (next >= order.size() || order[next] < 1 ||
            static_cast<std::size_t>(order[next]) > records.size()) {
            return showReadFailure(messages_, 0, table + " has too few numbered words");
        }
        words[slot] = records[static_cast<std::size_t>(order[next]) - 1];
    }
    return true;
}
