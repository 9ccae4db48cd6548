#pragma once
// One Zelvane per user and desktop session: a second start hands over to the running one, whose
// window comes to the front, and ends.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class SocketListener;

// Where the instances of one desktop session meet: the application's name on the session bus, or,
// without a bus, a socket file in a folder only the user can reach.
struct InstanceChannel {
    QString busName; // empty: the bus is not used
    QString socketPath;
};

// This desktop session's channel.
InstanceChannel instanceChannel();
// The socket file of this user's desktop session.
QString instanceSocketPath();

// Held by the running instance: answers later starts by calling onActivate.
class InstanceServer final : public QObject {
public:
    InstanceServer();
    ~InstanceServer() override;
    std::function<void()> onActivate;

    // Takes the name on the bus; false when another process holds it.
    bool claimBus(const QString& busName);
    // Listens on the socket file; false when it cannot.
    bool listenOnSocket(const QString& path);

private:
    QString busName_;
    std::unique_ptr<SocketListener> socket_;
};

// Returns the server when no other instance runs, or when one runs but does not answer (frozen), which
// is said on standard error; null when one answered and came to the front, in which case this process
// should end at once with status 0.
std::unique_ptr<InstanceServer> Check_Previous_Instance(const InstanceChannel& channel = instanceChannel());

// Asks the running instance to show itself; false when nobody answers.
bool Activate_Previous_Instance(const InstanceChannel& channel);

// Brings a window back from the taskbar, to the front, and gives it the focus.
void restoreAndRaise(QWidget& window);
