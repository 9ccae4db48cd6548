/*
 * Writes and flushes text, sorts a failure by the errno it left, and turns that outcome into an
 * exit status.
 */
#include "cli/OutputWriter.h"

#include "cli/CommandLineOptions.h"
#include "cli/ExitCodes.h"

#include <cerrno>
#include <cstring>

WriteOutcome writeOutput(std::ostream& out, std::string_view text, std::ostream& err) {
    // The stream keeps no reason for a failure; the failed system call leaves it in errno.
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Buffered text may fail only here, so the stream is tested afterwards.
    out.flush();
    if (out) {
        return WriteOutcome::Written;
    }
    // Copied first, as writing to err may itself change errno.
    const int reason = errno;
    if (reason == EPIPE) {
        return WriteOutcome::ReaderGone;
    }
    err << kCommandName << ": cannot write the output";
    // Still 0 when the stream had already failed and so tried no write; no reason is added then.
    if (reason != 0) {
        err << ": " << std::strerror(reason);
    }
    err << '\n';
    return WriteOutcome::Failed;
}

int exitCodeOf(WriteOutcome outcome, int written) {
    switch (outcome) {
    case WriteOutcome::Written:
        return written;
    case WriteOutcome::ReaderGone:
        return kExitReaderGone;
    case WriteOutcome::Failed:
        break;
    }
    return kExitFailure;
}
