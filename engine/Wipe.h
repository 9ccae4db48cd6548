#pragma once
// Generated text is wiped before its memory is freed or reused, so it does not linger in the heap
// for a later allocation, a swap file or a debugger to find.
#include "engine/OneBased.h"

#include <cstdint>
#include <string>
#include <vector>

// Zeroes every byte the string owns, up to its capacity (where text it once held may remain), then
// empties it; the buffer is kept. A short string's bytes lie inside the object and are zeroed too.
void wipe(std::string& text);
// Zeroes the string's text, up to its size, then empties it; the buffer is kept. Only for a string
// whose text has only grown since it was reserved or last wiped, so that nothing past its size ever
// held text: it zeroes each byte once, where wipe() zeroes the whole buffer.
void wipeText(std::string& text);
// Wipes every word, then empties the list.
void wipe(OneBased<std::string>& words);
// Wipes every text, then empties the list.
void wipe(std::vector<std::string>& texts);
// Zeroes every number the list has room for, then empties it; the buffer is kept.
void wipe(std::vector<std::uint32_t>& numbers);

// Wipes a local on every way out of its scope.
template <typename T> class WipeOnExit {
public:
    explicit WipeOnExit(T& target) : target_(target) {}
    ~WipeOnExit() { wipe(target_); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    T& target_;
};
