// Wiping generated text: every byte the string owns is zeroed, then it is empty.
#include "engine/Wipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
bool allZero(const char* bytes, std::size_t count) {
    return std::all_of(bytes, bytes + count, [](char c) { return c == 0; });
}

// Shrinking a string with resize leaves its capacity alone, so the ninety characters cut off here
// are still in the buffer for wipe to clear.
std::string shortened(std::string text, std::size_t size) {
    text.resize(size);
    return text;
}
} // namespace

TEST(Wipe, ZeroesTheWholeBufferAndEmptiesTheString) {
    struct Case {
        const char* name;
        std::string text;
    };
    std::vector<Case> cases;
    cases.push_back({"text on the heap", std::string(100, 'x')});
    cases.push_back(
        {"text shortened, its old end still in the buffer", shortened(std::string(100, 'x'), 10)});
    cases.push_back({"short text inside the string object", "secret"});
    cases.push_back({"empty", ""});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Address and capacity are noted before the wipe, because the checks below must cover the
        // bytes past the text's end and must notice a buffer that was swapped for another.
        const char* buffer = c.text.data();
        const std::size_t capacity = c.text.capacity();
        wipe(c.text);
        EXPECT_TRUE(c.text.empty());
        EXPECT_EQ(c.text.data(), buffer); // the same buffer, now all zeros
        EXPECT_EQ(c.text.capacity(), capacity);
        EXPECT_TRUE(allZero(buffer, capacity));
    }
}

TEST(Wipe, AWordListIsWipedWordByWordThenEmptied) {
    OneBased<std::string> words(std::vector<std::string>{"alpha", "bravo"});
    // Short words lie inside the list's own storage, which it keeps when it is emptied.
    const char* first = words[1].data();
    const char* second = words[2].data();
    wipe(words);
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(allZero(first, 5));
    EXPECT_TRUE(allZero(second, 5));
}

TEST(Wipe, WipeOnExitWipesAtTheEndOfTheScope) {
    std::string text(50, 's');
    const char* buffer = text.data();
    const std::size_t capacity = text.capacity();
    {
        // The guard works on text itself, not on a copy: the text is unchanged while the guard
        // lives, and is wiped when the guard is destroyed at the closing brace.
        const WipeOnExit<std::string> guard(text);
        EXPECT_EQ(text, std::string(50, 's'));
    }
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(allZero(buffer, capacity));
}
