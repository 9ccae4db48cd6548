#pragma once
// One Zelvane per user and desktop session: a second start hands over to the running one, whose
// window comes to the front, and ends.
#include <QLocalServer>
#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// Held by the running instance: answers later starts by calling onActivate.
class InstanceServer final : public QObject {
public:
    explicit InstanceServer(const QString& name);
    bool listen();
    std::function<void()> onActivate;

private:
    void serve();
    QLocalServer server_;
    QString name_;
};

// The channel name of this user's desktop session, in a folder only the user can reach.
QString instanceChannelName();

// Returns the server when no other instance runs; null when one does and was asked to come to the
// front, in which case this process should end at once with status 0.
std::unique_ptr<InstanceServer> Check_Previous_Instance(const QString& channel = instanceChannelName());

// Asks the instance listening on the channel to show itself; false when nobody answers.
bool Activate_Previous_Instance(const QString& channel);

// Brings a window back from the taskbar, to the front, and gives it the focus.
void restoreAndRaise(QWidget& window);
