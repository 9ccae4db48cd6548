#include "shell/UnixSocket.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace {
// Between tries to connect to a listener whose queue is full.
constexpr int kRetryMs = 20;
// What one read takes at most.
constexpr std::size_t kReadBytes = 64;

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

// Waits until the descriptor is ready for `events`, or the deadline passes.
bool waitUntil(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, msLeft(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

void pause(int ms) {
    while (::poll(nullptr, 0, ms) < 0 && errno == EINTR) {
    }
}
} // namespace

bool toUnixAddress(std::string_view name, bool abstract, UnixAddress& out) {
    out = UnixAddress{};
    // A file name needs its terminating zero; an abstract name starts with one.
    if (name.empty() || name.size() + 1 > sizeof out.address.sun_path) {
        return false;
    }
    out.address.sun_family = AF_UNIX;
    char* start = out.address.sun_path + (abstract ? 1 : 0);
    std::memcpy(start, name.data(), name.size());
    out.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + 1);
    return true;
}

Connection connectWithin(const UnixAddress& address, int deadlineMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    for (;;) {
        UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (fd.get() < 0) {
            return {};
        }
        if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address.address), address.length) == 0) {
            return {Reach::Connected, std::move(fd)};
        }
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t size = sizeof error;
            if (waitUntil(fd.get(), POLLOUT, deadline) &&
                ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
                return {Reach::Connected, std::move(fd)};
            }
            return {error == 0 ? Reach::Busy : Reach::Nobody, UniqueFd()};
        }
        if (errno != EAGAIN && errno != EINTR) {
            return {}; // no socket there, or nobody listening on it
        }
        // A full queue (or a signal): the listener is there but not taking connections yet.
        if (msLeft(deadline) == 0) {
            return {Reach::Busy, UniqueFd()};
        }
        pause(std::min(kRetryMs, msLeft(deadline)));
    }
}

bool sendWithin(int fd, std::string_view bytes, int deadlineMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!waitUntil(fd, POLLOUT, deadline)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

std::string readLineWithin(int fd, std::size_t limit, int deadlineMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    std::string line;
    char buffer[kReadBytes];
    while (line.size() < limit) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - line.size()));
        if (n > 0) {
            line.append(buffer, static_cast<std::size_t>(n));
            if (line.find('\n') != std::string::npos) {
                return line;
            }
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!waitUntil(fd, POLLIN, deadline)) {
                return {};
            }
        } else {
            return {};
        }
    }
    return {};
}
