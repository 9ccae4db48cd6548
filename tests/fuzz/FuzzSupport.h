#pragma once
// What the fuzz targets share: a private folder for the files they hand the program, and the checks
// of the words a source gives. A broken property aborts, so libFuzzer keeps the input as a crash.
#include "engine/MessageSink.h"
#include "engine/OneBased.h"
#include "engine/words/WordDatabase.h"
#include "engine/words/WordSource.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

[[noreturn]] inline void propertyFailed(const std::string& what) {
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void require(bool holds, const std::string& what) {
    if (!holds) {
        propertyFailed(what);
    }
}

// A folder only its owner can enter (0700), removed with what it holds when the target ends.
class PrivateFolder {
public:
    PrivateFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelvane-fuzz-XXXXXX").string();
        require(::mkdtemp(pattern.data()) != nullptr, "no private folder could be made");
        path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes `bytes` to a new file at `path`, readable and writable by its owner alone (0600).
inline void writePrivateFile(const std::filesystem::path& path, std::string_view bytes) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    require(fd >= 0, "cannot create " + path.string());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            ::close(fd);
            propertyFailed("cannot write " + path.string());
        }
        done += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
}

class CountingMessages final : public MessageSink {
public:
    void show(const Message&) override { ++shown; }
    int shown = 0;
};

// The numbers 1 to count in an order fixed by `seed`, as the generator's shuffle gives them.
class FixedShuffle {
public:
    explicit FixedShuffle(std::uint32_t seed) : engine_(seed) {}
    WordSource::NumberShuffle function() {
        return [this](std::int32_t count) {
            order_.resize(static_cast<std::size_t>(std::max(count, 0)));
            std::iota(order_.begin(), order_.end(), 1);
            std::shuffle(order_.begin(), order_.end(), engine_);
            return std::span<const std::int32_t>(order_);
        };
    }

private:
    std::mt19937 engine_;
    std::vector<std::int32_t> order_;
};

struct DrawRules {
    // Whether every table's records all hold words, so that any count up to its size can be drawn.
    bool everyRecordAWord = false;
    // The most words drawn at once besides the one-word-too-many ask; a whole table at most.
    std::int64_t mostDrawn = 0;
};

// Draws from every table of `words`, or from its one table: a phrase's worth (14), the whole table when
// it is no larger than rules.mostDrawn, and one word more than the table holds. The words drawn are
// letters a to z of the table's length (of 1 to 32 for the one table), each once; the ask for one too
// many fails; a failure, and only a failure, is told.
inline void checkDraws(WordSource& words, CountingMessages& messages, const DrawRules& rules) {
    FixedShuffle shuffle(7);
    const WordTableSizes sizes = words.count();
    require(sizes.oneTable == !words.oneTable().empty(), "the one table's sizes and name disagree");
    // Length 0 stands for the one table.
    for (int length = sizes.oneTable ? 0 : 3; length <= (sizes.oneTable ? 0 : 8); ++length) {
        const std::string table = length == 0 ? words.oneTable() : tableForLength(length);
        const std::int64_t size = length == 0 ? sizes.oneTableSize() : sizes.of(length);
        const auto fits = [&](const std::string& word) {
            return length == 0 ? !word.empty() && word.size() <= static_cast<std::size_t>(kLongestListWord)
                               : word.size() == static_cast<std::size_t>(length);
        };
        require(size >= 0 && size <= kMostWordsPerTable, table + " has an impossible size");
        std::vector<std::int64_t> asks = {std::min<std::int64_t>(size, 14)};
        if (size > 14 && size <= rules.mostDrawn) {
            asks.push_back(size);
        }
        for (const std::int64_t n : asks) {
            OneBased<std::string> drawn;
            const int before = messages.shown;
            const bool read =
                words.Read_Words(table, static_cast<std::int32_t>(n), drawn, shuffle.function());
            require(read == (messages.shown == before), table + ": a read's result and its message disagree");
            require(read || !rules.everyRecordAWord || n == 0, table + ": " + std::to_string(n) + " of its " +
                                                                   std::to_string(size) + " words not drawn");
            if (!read) {
                continue;
            }
            require(drawn.size() == static_cast<std::size_t>(n), table + ": drew the wrong number of words");
            std::set<std::string> seen;
            for (const std::string& word : drawn.values()) {
                require(fits(word) && std::all_of(word.begin(), word.end(),
                                                  [](char c) { return c >= 'a' && c <= 'z'; }),
                        table + ": drew \"" + word + "\", not letters a to z of its length");
                require(seen.insert(word).second, table + ": drew \"" + word + "\" twice");
            }
        }
        if (size < kMostWordsPerTable) {
            OneBased<std::string> drawn;
            const int before = messages.shown;
            require(!words.Read_Words(table, static_cast<std::int32_t>(size + 1), drawn, shuffle.function()),
                    table + ": drew " + std::to_string(size + 1) + " words from a table of " +
                        std::to_string(size));
            require(messages.shown == before + 1, table + ": a failed read told nothing, or told it twice");
        }
    }
}
