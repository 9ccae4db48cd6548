#include "shell/InstanceSocket.h"

#include <QTimer>

#include <cerrno>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// How long a start waits for a running instance to take its connection, and then to answer.
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 1000;
// How long the running instance gives a client to say what it wants.
constexpr int kClientMs = 1000;
// Clients read at once; more are turned away until some are done.
constexpr std::size_t kMaxClients = 16;
constexpr int kBacklog = 8;
constexpr char kActivate[] = "activate\n";
constexpr char kActivated[] = "activated\n";
constexpr std::size_t kLineLimit = 64;
} // namespace

bool peerIsUser(int fd, uid_t uid) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The kernel supplies these credentials, so they do not depend on anything the peer sends.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof credentials && credentials.uid == uid;
}

// One later start, read as its bytes arrive; it is dropped when it has said its line, hangs up, or
// says nothing in time.
class SocketListener::Client final : public QObject {
public:
    // The listener is the parent and so deletes a client that is still open when it goes itself.
    Client(SocketListener& listener, UniqueFd fd)
        : QObject(&listener), listener_(listener), fd_(std::move(fd)),
          notifier_(fd_.get(), QSocketNotifier::Read) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { read(); });
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { listener_.finish(this); });
        // Started once and not renewed by arriving bytes, so a client that trickles them in is
        // still dropped after kClientMs.
        timer_.start(kClientMs);
    }
    // Deletion is deferred, so both event sources are silenced first; neither may call back into a
    // finished client.
    void stop() {
        notifier_.setEnabled(false);
        timer_.stop();
    }

private:
    void read() {
        char buffer[kLineLimit];
        for (;;) {
            const ssize_t n = ::read(fd_.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0 && errno == EAGAIN) {
                return; // the rest comes later
            }
            if (n <= 0) {
                listener_.finish(this);
                return;
            }
            received_.append(buffer, static_cast<std::size_t>(n));
            // The limit is tested after appending: 63 bytes without a newline can grow by another
            // 64, to 127 at most.
            if (received_.find('\n') != std::string::npos || received_.size() >= kLineLimit) {
                break;
            }
        }
        // The whole text must match, so bytes before or after the line make it a wrong request,
        // which is closed without an answer.
        if (received_ == kActivate) {
            if (listener_.onActivate) {
                // Runs before the answer is sent, so the time it takes counts against the
                // kAnswerMs the other side waits.
                listener_.onActivate();
            }
            // A few bytes into an empty socket buffer: this does not wait.
            sendWithin(fd_.get(), kActivated, 0);
        }
        listener_.finish(this);
    }

    SocketListener& listener_;
    // Declared before notifier_, so it is open when the notifier is built and closes only after
    // the notifier is gone.
    UniqueFd fd_;
    QSocketNotifier notifier_;
    QTimer timer_;
    std::string received_;
};

SocketListener::SocketListener() = default;
SocketListener::~SocketListener() {
    // Removed while this one still listens: until then a later start finds it answering and cannot
    // have taken the name over, so the file there is this one's unless someone replaced it by hand.
    struct stat status {};
    if (!file_.empty() && ::lstat(file_.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
        status.st_dev == device_ && status.st_ino == inode_) {
        ::unlink(file_.c_str());
    }
}

bool SocketListener::listen(const QString& path) {
    UnixAddress address;
    if (!toUnixAddress(path.toStdString(), false, address)) {
        return false;
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) {
        return false;
    }
    ::unlink(address.address.sun_path);
    // Only this user may connect, whatever the folder's permissions.
    const mode_t previous = ::umask(0077);
    const int bound = ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address.address), address.length);
    ::umask(previous);
    if (bound != 0) {
        return false;
    }
    struct stat status {};
    if (::lstat(address.address.sun_path, &status) == 0) {
        file_ = address.address.sun_path;
        device_ = status.st_dev;
        inode_ = status.st_ino;
    }
    if (::listen(fd.get(), kBacklog) != 0) {
        return false;
    }
    socket_ = std::move(fd);
    notifier_ = std::make_unique<QSocketNotifier>(socket_.get(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SocketListener::accept);
    return true;
}

void SocketListener::accept() {
    for (;;) {
        UniqueFd client(::accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (client.get() < 0) {
            return; // nothing more waiting
        }
        // Beyond the limit the descriptor closes at the end of this pass, and sendActivate on the
        // other side returns Silent.
        if (clients_ < kMaxClients) {
            ++clients_;
            new Client(*this, std::move(client));
        }
    }
}

void SocketListener::finish(Client* client) {
    // Called from the client's own handlers, so it goes once they have returned.
    if (client->parent() == this) {
        client->stop();
        // Having no parent marks the client as finished: a second call fails the test above, so
        // clients_ drops once per client.
        client->setParent(nullptr);
        client->deleteLater();
        --clients_;
    }
}

SocketAnswer sendActivate(const QString& path) {
    UnixAddress address;
    if (path.isEmpty() || !toUnixAddress(path.toStdString(), false, address)) {
        return SocketAnswer::Nobody;
    }
    // This wait, the sending and the reading each have their own deadline, so a frozen instance
    // can hold a start for about 3 seconds.
    Connection connection = connectWithin(address, kConnectMs);
    if (connection.reach == Reach::Nobody) {
        return SocketAnswer::Nobody;
    }
    if (connection.reach == Reach::Busy) {
        return SocketAnswer::Silent;
    }
    // Only this user's own instance counts; a socket anyone else put there is not one.
    if (!peerIsUser(connection.fd.get(), ::getuid())) {
        return SocketAnswer::Nobody;
    }
    if (!sendWithin(connection.fd.get(), kActivate, kAnswerMs)) {
        return SocketAnswer::Silent;
    }
    return readLineWithin(connection.fd.get(), kLineLimit, kAnswerMs) == kActivated ? SocketAnswer::Answered
                                                                                    : SocketAnswer::Silent;
}
