#include "engine/words/NumberedWords.h"

namespace {
// No word's code: five bits a letter leave the top bits of a word of at most twelve letters clear.
constexpr std::uint64_t kNoWord = ~std::uint64_t{0};
} // namespace

NumberedWords::NumberedWords(std::size_t numbers, std::size_t length) : length_(length), codes_(numbers, 0) {}

void NumberedWords::add(std::int64_t number, const std::string* word) {
    if (number < 1 || static_cast<std::uint64_t>(number) > codes_.size()) {
        return;
    }
    std::uint64_t& code = codes_[static_cast<std::size_t>(number - 1)];
    if (code != 0) {
        return;
    }
    if (!word) {
        code = kNoWord;
        return;
    }
    code = wordCode(*word);
}

bool NumberedWords::wordOf(std::int64_t number, std::string& word) const {
    if (number < 1 || static_cast<std::uint64_t>(number) > codes_.size()) {
        return false;
    }
    const std::uint64_t code = codes_[static_cast<std::size_t>(number - 1)];
    if (code == 0 || code == kNoWord) {
        return false;
    }
    wordOfCode(code, length_, word);
    return true;
}
