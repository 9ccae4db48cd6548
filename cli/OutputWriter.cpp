#include "cli/OutputWriter.h"

#include "cli/CommandLineOptions.h"

#include <cerrno>
#include <cstring>

bool writeOutput(std::ostream& out, std::string_view text, std::ostream& err) {
    // The stream keeps no reason for a failure; the failed system call leaves it in errno.
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (out) {
        return true;
    }
    const int reason = errno;
    err << kCommandName << ": cannot write the output";
    if (reason != 0) {
        err << ": " << std::strerror(reason);
    }
    err << '\n';
    return false;
}
