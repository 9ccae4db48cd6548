// The word list reader, fed any bytes as a list's text: every line is taken as a word or counted as
// skipped, once, and the one table it makes gives its words as a word source must, kept to some
// lengths too.
#include "FuzzSupport.h"
#include "engine/words/WordList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CountingMessages messages;
    WordList list(messages);
    list.takeText(text);
    require(messages.shown == 0, "reading a list's text showed a message");

    // A line ends at LF; the text after the last LF is a line when it is not empty.
    std::string_view lines = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    const auto ends = static_cast<std::int64_t>(std::count(lines.begin(), lines.end(), '\n'));
    const std::int64_t lineCount = ends + (lines.empty() || lines.back() == '\n' ? 0 : 1);
    const WordTableSizes sizes = list.count();
    const std::int64_t taken = sizes.oneTableSize();
    std::int64_t byLength = 0;
    for (const std::int64_t words : sizes.words) {
        byLength += words;
    }
    require(sizes.oneTable && byLength == 0, "a list's words are not all in its one table");
    require(taken + list.skipped().total() == lineCount,
            std::to_string(lineCount) + " lines, but " + std::to_string(taken) + " words and " +
                std::to_string(list.skipped().total()) + " skipped");

    checkDraws(list, messages, DrawRules{true, kMostWordsPerTable});

    // Kept to some lengths, the table holds the very words of those lengths, and no others.
    if (size > 0) {
        const int shortest = 1 + data[0] % kLongestListWord;
        const int longest = std::min(kLongestListWord, shortest + data[size - 1] % 8);
        WordList some(messages);
        some.takeText(text, ListLengths{shortest, longest});
        const WordTableSizes kept = some.count();
        for (int length = 0; length <= kLongestListWord; ++length) {
            const auto at = static_cast<std::size_t>(length);
            const bool inside = length >= shortest && length <= longest;
            require(kept.oneTableByLength[at] == (inside ? sizes.oneTableByLength[at] : 0),
                    "kept to " + std::to_string(shortest) + " to " + std::to_string(longest) + " letters, " +
                        std::to_string(kept.oneTableByLength[at]) + " words of " + std::to_string(length));
        }
        checkDraws(some, messages, DrawRules{true, kMostWordsPerTable});
    }
    return 0;
}
