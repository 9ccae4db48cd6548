// The word list reader, fed any bytes as a list's text: every line is taken as a word or counted as
// skipped, once, and the tables it makes give their words as a word source must.
#include "FuzzSupport.h"
#include "engine/words/WordList.h"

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
    std::int64_t taken = 0;
    for (const std::int64_t words : list.count().words) {
        taken += words;
    }
    require(taken + list.skipped().total() == lineCount,
            std::to_string(lineCount) + " lines, but " + std::to_string(taken) + " words and " +
                std::to_string(list.skipped().total()) + " skipped");

    checkDraws(list, messages, DrawRules{true, kMostWordsPerTable});
    return 0;
}
