#pragma once
// A word source of named tables held in memory, drawn from by the database's rule: the database's
// shape without its file, for tests of the generator. Record k of a table is its k-th word.
#include "engine/MessageSink.h"
#include "engine/Wipe.h"
#include "engine/words/WordSource.h"
#include "engine/words/WordTables.h"

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

class LengthTables final : public WordSource {
public:
    using Tables = std::map<std::string, std::vector<std::string>>;

    LengthTables(MessageSink& messages, Tables tables) : messages_(messages), tables_(std::move(tables)) {}

    // The words of a text, one a line, each in the table of its length (Char_3 to Char_8).
    static Tables byLength(std::string_view text) {
        Tables tables;
        std::istringstream in{std::string(text)};
        for (std::string word; std::getline(in, word);) {
            if (const std::string table = tableForLength(static_cast<int>(word.size())); !table.empty()) {
                tables[table].push_back(word);
            }
        }
        return tables;
    }

    bool Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                    const NumberShuffle& shuffle) override {
        wipe(words);
        words.assignEmpty(static_cast<std::size_t>(n < 0 ? 0 : n));
        const auto found = tables_.find(table);
        if (found == tables_.end()) {
            return showReadFailure(messages_, 0, "no such table: " + table);
        }
        const std::vector<std::string>& records = found->second;
        if (records.size() < static_cast<std::size_t>(n < 0 ? 0 : n)) {
            return showReadFailure(messages_, 0, "");
        }
        const std::span<const std::int32_t> order = shuffle(static_cast<std::int32_t>(records.size()));
        for (std::size_t slot = 1; slot <= static_cast<std::size_t>(n); ++slot) {
            words[slot] = records[static_cast<std::size_t>(order[slot - 1]) - 1];
        }
        return true;
    }

    WordTableSizes count() const override {
        WordTableSizes sizes;
        for (int length = kShortestWord; length <= kLongestWord; ++length) {
            const auto found = tables_.find(tableForLength(length));
            sizes.words[static_cast<std::size_t>(length - kShortestWord)] =
                found == tables_.end() ? 0 : static_cast<std::int64_t>(found->second.size());
        }
        return sizes;
    }

private:
    MessageSink& messages_;
    Tables tables_;
};
