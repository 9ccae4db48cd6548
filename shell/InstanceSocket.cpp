#include "shell/InstanceSocket.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int kAnswerMs = 1000;
constexpr char kActivate[] = "activate\n";
constexpr int kBacklog = 8;

bool toAddress(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = path.toLocal8Bit();
    if (static_cast<std::size_t>(bytes.size()) >= sizeof address.sun_path) {
        return false;
    }
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

// Waits up to kAnswerMs for the descriptor to be ready for `events`.
bool waitFor(int fd, short events) {
    pollfd entry{fd, events, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, kAnswerMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}
} // namespace

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        UniqueFd old(fd_);
        fd_ = other.release();
    }
    return *this;
}

int UniqueFd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool SocketListener::listen(const QString& path) {
    sockaddr_un address{};
    if (!toAddress(path, address)) {
        return false;
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) {
        return false;
    }
    ::unlink(address.sun_path);
    // Only this user may connect, whatever the folder's permissions.
    const mode_t previous = ::umask(0077);
    const int bound = ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::umask(previous);
    if (bound != 0 || ::listen(fd.get(), kBacklog) != 0) {
        return false;
    }
    socket_ = std::move(fd);
    notifier_ = std::make_unique<QSocketNotifier>(socket_.get(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SocketListener::accept);
    return true;
}

void SocketListener::accept() {
    for (;;) {
        UniqueFd client(::accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (client.get() < 0) {
            return; // nothing more waiting
        }
        // The message is a few bytes, sent at once; a client that sends nothing in time is dropped.
        char message[sizeof kActivate] = {};
        std::size_t received = 0;
        while (received + 1 < sizeof message && waitFor(client.get(), POLLIN)) {
            const ssize_t n = ::read(client.get(), message + received, sizeof message - 1 - received);
            if (n <= 0) {
                break;
            }
            received += static_cast<std::size_t>(n);
        }
        if (std::strcmp(message, kActivate) == 0 && onActivate) {
            onActivate();
        }
    }
}

bool sendActivate(const QString& path) {
    sockaddr_un address{};
    if (!toAddress(path, address)) {
        return false;
    }
    const UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0 ||
        ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return false;
    }
    std::size_t sent = 0;
    while (sent < sizeof kActivate - 1) {
        const ssize_t n = ::send(fd.get(), kActivate + sent, sizeof kActivate - 1 - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}
