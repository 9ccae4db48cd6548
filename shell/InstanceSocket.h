#pragma once
// The single-instance channel where there is no session bus: a Unix socket in a folder only the user
// can reach. Plain sockets, so the program needs no network library for it.
#include "engine/UniqueFd.h"
#include "shell/UnixSocket.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <sys/types.h>

// Whether the process at the other end of a connected socket runs as `uid`.
bool peerIsUser(int fd, uid_t uid);

// Listens on the socket file and calls onActivate for each later start that asks. Clients are read
// as their bytes come, so one that connects and says nothing holds nothing up.
// The socket file goes with the listener, unless another start has put a socket of its own there.
class SocketListener final : public QObject {
public:
    SocketListener();
    ~SocketListener() override;
    // A file left by an instance that died is taken over; callers have checked that nobody answers.
    bool listen(const QString& path);
    std::function<void()> onActivate;

private:
    class Client;
    void accept();
    void finish(Client* client);
    UniqueFd socket_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::size_t clients_ = 0;
    // The file this listener made, known by its device and inode.
    std::string file_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// What a running instance made of a request to show itself.
enum class SocketAnswer {
    Nobody,   // no instance of this user listens there
    Answered, // it has come to the front
    Silent,   // one listens but did not answer in time: it is frozen or busy
};
// Asks the instance listening on the socket file to show itself.
SocketAnswer sendActivate(const QString& path);
