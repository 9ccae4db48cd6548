/*
 * Trims text, reads a number from its start and narrows numbers to integers. Bad input gives a
 * value, not an error: text without digits reads as 0, and oversized numbers stop at the integer's
 * limits.
 */
#include "engine/TextUtil.h"

#include <cmath>
#include <limits>

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Reading stops at the first character that does not fit, so "-2.5kg" gives -2.5 and "1e3" gives
// 1.
double leadingNumber(std::string_view text) {
    text = trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        any = true;
    }
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            value += (text[i] - '0') * scale;
            scale /= 10;
            any = true;
        }
    }
    // A lone sign or point ends here, so "-" gives 0 rather than negative zero.
    if (!any) {
        return 0;
    }
    return negative ? -value : value;
}

namespace {
template <typename Int> Int roundTo(double value) {
    const double rounded = std::nearbyint(value); // default rounding mode: half to even
    // Clamping comes before the cast, which is undefined for a double outside Int's range: 40000
    // becomes 32767 in 16 bits.
    if (rounded <= static_cast<double>(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    if (rounded >= static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(rounded);
}
} // namespace

std::int16_t roundToInt16(double value) {
    return roundTo<std::int16_t>(value);
}
std::int32_t roundToInt32(double value) {
    return roundTo<std::int32_t>(value);
}
