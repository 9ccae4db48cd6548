#pragma once
// GoogleTest names a table row in its messages by what PrintTo writes, and every row of the tests'
// tables carries its name. A test file says `using rows::PrintTo;` in its own namespace, where
// GoogleTest finds it for the row types declared there.
#include <ostream>

namespace rows {
template <typename Row>
requires requires(const Row& row, std::ostream& out) {
    out << row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}
} // namespace rows
