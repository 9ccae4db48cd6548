#include "engine/Wipe.h"

#include <sodium.h>

void wipe(std::string& text) {
    // Bytes past size() may only be written once they are part of the string: growing it to its
    // capacity does not reallocate.
    text.resize(text.capacity());
    sodium_memzero(text.data(), text.size());
    text.clear();
}

void wipeText(std::string& text) {
    sodium_memzero(text.data(), text.size());
    text.clear();
}

void wipe(OneBased<std::string>& words) {
    for (std::size_t i = 1; i <= words.size(); ++i) {
        wipe(words[i]);
    }
    words.clear();
}

void wipe(std::vector<std::string>& texts) {
    for (std::string& text : texts) {
        wipe(text);
    }
    texts.clear();
}

void wipe(std::vector<std::uint32_t>& numbers) {
    numbers.resize(numbers.capacity());
    sodium_memzero(numbers.data(), numbers.size() * sizeof(std::uint32_t));
    numbers.clear();
}
