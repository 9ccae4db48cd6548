#include "shell/basPrevInst.h"

#include "BuildInfo.h"
#include "engine/PrivateFolder.h"
#include "shell/InstanceBus.h"
#include "shell/InstanceSocket.h"
#include "shell/SessionBus.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QLockFile>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int kLockWaitMs = 5000;
// The longest socket file name an address holds, less its terminating zero.
constexpr std::size_t kSocketPathLimit = sizeof(sockaddr_un::sun_path) - 1;
constexpr char kAlone[] = "Zelvane found no folder of its own for its single-instance socket; this window "
                          "runs on its own, and a later start opens another.";
constexpr char kNoAnswer[] = "A Zelvane window is running but does not answer; this window runs on its own.";

// What tells one desktop session from another for the same user.
QByteArray sessionIdentity() {
    QByteArray identity = QByteArray::number(static_cast<qulonglong>(getuid()));
    for (const char* variable : {"XDG_SESSION_ID", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        identity += '|';
        identity += qgetenv(variable);
    }
    return identity;
}

struct FolderChoice {
    std::string path;
    bool create; // a folder of the program's own, made when missing
};
} // namespace

QString instanceSocketPath() {
    const QByteArray hash =
        QCryptographicHash::hash(sessionIdentity(), QCryptographicHash::Sha256).toHex().left(16);
    const std::string name = "/zelvane-" + hash.toStdString();
    const uid_t uid = getuid();
    // The desktop's runtime folder; else a folder of this user's in the temporary folder, or in /tmp
    // when the temporary folder's name is too long for a socket address. A folder that is not this
    // user's alone is never used: anyone could plant a socket or a lock file there.
    const std::string own = "/zelvane-" + std::to_string(uid);
    std::vector<FolderChoice> choices;
    if (const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"); !runtime.isEmpty()) {
        choices.push_back({runtime.toStdString(), false});
    }
    const std::string temporary = QDir::tempPath().toStdString() + own;
    choices.push_back({temporary.size() + name.size() <= kSocketPathLimit ? temporary : "/tmp" + own, true});
    for (const FolderChoice& choice : choices) {
        if (choice.path.size() + name.size() <= kSocketPathLimit &&
            isPrivateFolder(choice.path, uid, choice.create)) {
            return QString::fromStdString(choice.path + name);
        }
    }
    return {};
}

InstanceChannel instanceChannel() {
    return InstanceChannel{QString::fromLatin1(BuildInfo::kAppId), instanceSocketPath()};
}

InstanceServer::InstanceServer() {
    new ApplicationAdaptor(this, [this] {
        if (onActivate) {
            onActivate();
        }
    });
}

InstanceServer::~InstanceServer() {
    if (!busName_.isEmpty()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(busName_);
        bus.unregisterObject(busObjectPath(busName_));
    }
}

bool InstanceServer::claimBus(const QString& busName) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!claimBusName(bus, busName, *this)) {
        return false;
    }
    busName_ = busName;
    return true;
}

bool InstanceServer::listenOnSocket(const QString& path) {
    socket_ = std::make_unique<SocketListener>();
    socket_->onActivate = [this] {
        if (onActivate) {
            onActivate();
        }
    };
    return socket_->listen(path);
}

bool Activate_Previous_Instance(const InstanceChannel& channel) {
    if (!channel.busName.isEmpty() && sessionBusAnswers()) {
        if (QDBusConnection bus = QDBusConnection::sessionBus(); bus.isConnected()) {
            return activateOnBus(bus, channel.busName);
        }
    }
    return sendActivate(channel.socketPath) == SocketAnswer::Answered;
}

std::unique_ptr<InstanceServer> Check_Previous_Instance(const InstanceChannel& channel) {
    auto server = std::make_unique<InstanceServer>();
    // On the bus, taking the name is the check: the bus gives it to one process only, and frees it
    // when its holder ends, however it ends.
    if (!channel.busName.isEmpty() && sessionBusAnswers() && QDBusConnection::sessionBus().isConnected()) {
        if (server->claimBus(channel.busName)) {
            return server;
        }
        if (Activate_Previous_Instance(channel)) {
            return nullptr;
        }
        // A holder that ended meanwhile has freed the name; one that is frozen keeps it, and the user,
        // who asked for a window, gets one of this start's own.
        if (!server->claimBus(channel.busName)) {
            std::fprintf(stderr, "%s\n", kNoAnswer);
        }
        return server;
    }
    if (channel.socketPath.isEmpty()) {
        std::fprintf(stderr, "%s\n", kAlone);
        return server;
    }
    // Without a bus the lock makes "is anyone there?" and "then I am" one step, so two starts at the
    // same moment cannot both become the first. A lock left by a process that died counts as free.
    QLockFile lock(channel.socketPath + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    // Without the lock after a long wait (a start that hangs holding it) this start carries on.
    lock.tryLock(kLockWaitMs);
    // As on the bus, an instance that is there but does not answer (frozen) leaves this start a window
    // of its own; the socket stays the frozen one's, which may yet wake.
    switch (sendActivate(channel.socketPath)) {
    case SocketAnswer::Answered:
        return nullptr;
    case SocketAnswer::Silent:
        std::fprintf(stderr, "%s\n", kNoAnswer);
        return server;
    case SocketAnswer::Nobody:
        break;
    }
    if (!server->listenOnSocket(channel.socketPath)) {
        qWarning("Zelvane could not open its single-instance channel %s", qPrintable(channel.socketPath));
    }
    return server;
}

void restoreAndRaise(QWidget& window) {
    if (window.isMinimized()) {
        window.showNormal();
    }
    window.show();
    window.raise();
    window.activateWindow();
}
