#pragma once
// floor() for the finite values the draws give, without a library call on every draw.
#include <cstdint>

inline std::int64_t floorToInt(double value) {
    const auto truncated = static_cast<std::int64_t>(value);
    return static_cast<double>(truncated) > value ? truncated - 1 : truncated;
}
