#include "shell/InstanceBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <utility>

namespace {
constexpr int kAnswerMs = 1000;
const QString kInterface = QStringLiteral("org.freedesktop.Application");
} // namespace

ApplicationAdaptor::ApplicationAdaptor(QObject* parent, std::function<void()> activate)
    : QDBusAbstractAdaptor(parent), activate_(std::move(activate)) {}

void ApplicationAdaptor::Activate(const QVariantMap&) {
    if (activate_) {
        activate_();
    }
}

// The program opens no documents and has no actions: either request just shows the window.
void ApplicationAdaptor::Open(const QStringList&, const QVariantMap& platformData) {
    Activate(platformData);
}

void ApplicationAdaptor::ActivateAction(const QString&, const QVariantList&,
                                        const QVariantMap& platformData) {
    Activate(platformData);
}

QString busObjectPath(const QString& busName) {
    QString path = QStringLiteral("/") + busName;
    path.replace(QLatin1Char('.'), QLatin1Char('/'));
    path.replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

bool claimBusName(QDBusConnection& bus, const QString& busName, QObject& object) {
    // The object is in place before the name is taken, so a start that finds the name finds it too.
    if (!bus.registerObject(busObjectPath(busName), &object, QDBusConnection::ExportAdaptors)) {
        return false;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        busName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        return true;
    }
    bus.unregisterObject(busObjectPath(busName));
    return false;
}

bool activateOnBus(QDBusConnection& bus, const QString& busName) {
    QDBusMessage call = QDBusMessage::createMethodCall(busName, busObjectPath(busName), kInterface,
                                                       QStringLiteral("Activate"));
    QVariantMap platformData;
    // The token lets the desktop hand the focus over to the window that comes up.
    if (const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN"); !token.isEmpty()) {
        platformData.insert(QStringLiteral("activation-token"), QString::fromUtf8(token));
    }
    if (const QByteArray id = qgetenv("DESKTOP_STARTUP_ID"); !id.isEmpty()) {
        platformData.insert(QStringLiteral("desktop-startup-id"), QString::fromUtf8(id));
    }
    call << platformData;
    return bus.call(call, QDBus::Block, kAnswerMs).type() == QDBusMessage::ReplyMessage;
}
