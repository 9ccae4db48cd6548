#pragma once
// Writing the finished output, with its failure reported rather than lost.
#include <ostream>
#include <string_view>

// Writes the whole text and flushes it; false, with a one-line message on err, when the stream
// fails (a closed pipe, a full disk, a closed standard output).
bool writeOutput(std::ostream& out, std::string_view text, std::ostream& err);
