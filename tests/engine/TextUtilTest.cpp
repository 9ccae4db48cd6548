// Trimming and reading numbers from list and box texts.
#include "engine/TextUtil.h"

#include <gtest/gtest.h>

namespace {
TEST(TextUtil, TrimRemovesSpacesOnly) {
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim("\ta\r\n"), "\ta\r\n");
}

// Reading stops at the first character that cannot continue the number, and text with no leading
// number gives 0.
TEST(TextUtil, LeadingNumberAndRounding) {
    struct Row {
        const char* text;
        double value;
    };
    const Row rows[] = {{" 14", 14},    {"", 0},    {"abc", 0},  {"12ab", 12},
                        {" 3 to 8", 3}, {"-2", -2}, {"2.5", 2.5}};
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(leadingNumber(row.text), row.value) << row.text;
    }
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; 99999 is held at the
    // 16-bit maximum.
    EXPECT_EQ(roundToInt16(2.5), 2);
    EXPECT_EQ(roundToInt16(3.5), 4);
    EXPECT_EQ(roundToInt16(99999), 32767);
    EXPECT_EQ(roundToInt32(-0.4), 0);
}
} // namespace
