/*
 * Replays the shuffle from whole numbers in place of random draws. orderOf first turns count
 * values into a table of steps; in five passes over the list, each further value then picks a
 * step, which moves b, the position to swap with.
 */
#include "engine/strength/ShuffleModel.h"

#include "engine/Floor.h"

#include <cstdint>
#include <utility>

namespace {
// The draw at the middle of a value's interval: every draw of the interval acts as this one does.
double drawOf(int value, int values) {
    // The half keeps the scaled draw midway between whole numbers, so rounding cannot tip the
    // floor into a neighbouring value.
    return (value + 0.5) / values;
}

int valuesOf(int multiplier) {
    return multiplier < 1 ? 1 : multiplier;
}

int modulo(std::int64_t x, int a) {
    return static_cast<int>(x % a);
}
} // namespace

int ShuffleModel::stepDrawValues() const {
    return valuesOf(passwordMode ? count - 2 : count - 1);
}

int ShuffleModel::passDrawValues() const {
    return valuesOf(count - 2);
}

int ShuffleModel::stepOf(int value) const {
    const double r = drawOf(value, stepDrawValues());
    if (passwordMode) {
        const int s = modulo(floorToInt(r * (count - 2) + 2), count);
        return s < 2 ? 2 : s;
    }
    const int s = modulo(floorToInt(r * (count - 1) + 1), count);
    return s == 0 ? 1 : s;
}

int ShuffleModel::stepNumberOf(int value) const {
    const double r = drawOf(value, passDrawValues());
    // From count 3 up this gives 2 to count - 1, so steps[1] is read only for counts 1 and 2,
    // which wrap to 0.
    const int c = modulo(floorToInt(r * (count - 2) + 2), count);
    return c == 0 ? 1 : c;
}

std::vector<int> ShuffleModel::initialList() const {
    std::vector<int> list(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        list[static_cast<std::size_t>(i)] = passwordMode ? i + 2 : i + 1;
    }
    return list;
}

int ShuffleModel::nextB(int b, int listValue, int step) const {
    // With count 8, b 3, entry 3 and step 2 the sum 8 wraps to 0, which becomes 1, as positions
    // start there.
    const int next = modulo(static_cast<std::int64_t>(b) + listValue + step, count);
    return next == 0 ? 1 : next;
}

std::vector<int> ShuffleModel::orderOf(std::span<const int> values) const {
    const auto a = static_cast<std::size_t>(count);
    std::vector<int> steps(a + 1);
    for (std::size_t i = 1; i <= a; ++i) {
        steps[i] = stepOf(values[i - 1]);
    }
    std::vector<int> list = initialList();
    list.insert(list.begin(), 0); // numbered from 1, as the routine numbers it
    // b carries over from pass to pass, so the passes cannot be reordered; values must hold 6 *
    // count entries.
    int b = 1;
    for (std::size_t pass = 0; pass < 5; ++pass) {
        for (std::size_t j = 1; j <= a; ++j) {
            const int c = stepNumberOf(values[a * (pass + 1) + j - 1]);
            b = nextB(b, list[j], steps[static_cast<std::size_t>(c)]);
            std::swap(list[j], list[static_cast<std::size_t>(b)]);
        }
    }
    return {list.begin() + 1, list.end()};
}
