#include "engine/random/SystemRandom.h"

#include "engine/UniqueFd.h"

#include <array>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace {
// As many bytes as libsodium's own first read.
constexpr std::size_t kProbeBytes = 16;

long readGetrandom(std::span<unsigned char> bytes) {
    const ssize_t got = ::getrandom(bytes.data(), bytes.size(), 0);
    return got < 0 ? -errno : static_cast<long>(got);
}

long readUrandom(std::span<unsigned char> bytes) {
    const UniqueFd fd(::open("/dev/urandom", O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return -errno;
    }
    const ssize_t got = ::read(fd.get(), bytes.data(), bytes.size());
    return got < 0 ? -errno : static_cast<long>(got);
}

// "" when the source gave every byte asked for; otherwise what went wrong, after its name.
std::string readProblem(const char* source, const RandomRead& read) {
    std::array<unsigned char, kProbeBytes> bytes{};
    long got = 0;
    do {
        got = read(bytes);
    } while (got == -EINTR);
    if (got == static_cast<long>(bytes.size())) {
        return {};
    }
    if (got < 0) {
        return std::string(source) + ": " + std::generic_category().message(static_cast<int>(-got));
    }
    return std::string(source) + ": read " + std::to_string(got) + " of " + std::to_string(bytes.size()) +
           " bytes";
}
} // namespace

std::string systemRandomProblem() {
    return systemRandomProblem(readGetrandom, readUrandom);
}

std::string systemRandomProblem(const RandomRead& getrandomRead, const RandomRead& urandomRead) {
    // libsodium turns to /dev/urandom whenever getrandom() fails, not only where it is missing.
    const std::string getrandomProblem = readProblem("getrandom", getrandomRead);
    if (getrandomProblem.empty()) {
        return {};
    }
    const std::string urandomProblem = readProblem("/dev/urandom", urandomRead);
    if (urandomProblem.empty()) {
        return {};
    }
    return getrandomProblem + "; " + urandomProblem;
}
