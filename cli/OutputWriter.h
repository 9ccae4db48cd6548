#pragma once
// Writing the finished output, with its failure reported rather than lost.
#include <ostream>
#include <string_view>

enum class WriteOutcome { Written, ReaderGone, Failed };

// Writes the whole text and flushes it. A reader that went away (EPIPE, as when `head` has read
// enough) is ReaderGone and says nothing; any other failure (a full disk, a file size limit, a closed
// standard output) is Failed, with a one-line message on err.
WriteOutcome writeOutput(std::ostream& out, std::string_view text, std::ostream& err);

// The exit status for the outcome, with `written` for Written.
int exitCodeOf(WriteOutcome outcome, int written);
