#include "shell/basPrevInst.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <unistd.h>

namespace {
constexpr int kAnswerMs = 1000;
constexpr int kLockWaitMs = 5000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");

// What tells one desktop session from another for the same user.
QByteArray sessionIdentity() {
    QByteArray identity = QByteArray::number(static_cast<qulonglong>(getuid()));
    for (const char* variable : {"XDG_SESSION_ID", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        identity += '|';
        identity += qgetenv(variable);
    }
    return identity;
}
} // namespace

QString instanceChannelName() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    const QByteArray hash =
        QCryptographicHash::hash(sessionIdentity(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir(folder).filePath(QStringLiteral("zelvane-%1").arg(QString::fromLatin1(hash)));
}

InstanceServer::InstanceServer(const QString& name) : name_(name) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::serve);
}

bool InstanceServer::listen() {
    // A name left by an instance that died is taken over; callers have checked that nobody answers.
    QLocalServer::removeServer(name_);
    return server_.listen(name_);
}

void InstanceServer::serve() {
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            if (client->readAll().contains(kActivate.trimmed()) && onActivate) {
                onActivate();
            }
        });
    }
}

bool Activate_Previous_Instance(const QString& channel) {
    QLocalSocket socket;
    socket.connectToServer(channel);
    if (!socket.waitForConnected(kAnswerMs)) {
        return false;
    }
    socket.write(kActivate);
    const bool sent = socket.waitForBytesWritten(kAnswerMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kAnswerMs);
    }
    return sent;
}

std::unique_ptr<InstanceServer> Check_Previous_Instance(const QString& channel) {
    // The lock makes "is anyone there?" and "then I am" one step, so two starts at the same moment
    // cannot both become the first. A lock left by a process that died counts as free.
    QLockFile lock(channel + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    // Without the lock after a long wait (a start that hangs holding it) this start carries on.
    lock.tryLock(kLockWaitMs);
    if (Activate_Previous_Instance(channel)) {
        return nullptr;
    }
    auto server = std::make_unique<InstanceServer>(channel);
    if (!server->listen()) {
        qWarning("Zelvane could not open its single-instance channel %s", qPrintable(channel));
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
