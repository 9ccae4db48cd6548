#pragma once
// The single-instance channel on the session bus: the application's well-known name, with the
// desktop's org.freedesktop.Application interface, as desktop toolkits do it.
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// The object the name leads to; its methods are the interface's, so their names are the interface's.
class ApplicationAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    ApplicationAdaptor(QObject* parent, std::function<void()> activate);

public slots:
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);
    void ActivateAction(const QString& action, const QVariantList& parameter,
                        const QVariantMap& platformData);

private:
    std::function<void()> activate_;
};

// "/org/example/Zelvane" for "org.example.Zelvane".
QString busObjectPath(const QString& busName);

// Puts `object` (with an ApplicationAdaptor) on the bus and takes the name; false when another
// process holds it, or the bus refuses.
bool claimBusName(QDBusConnection& bus, const QString& busName, QObject& object);

// Asks the holder of the name to show itself; false when it does not answer in time.
bool activateOnBus(QDBusConnection& bus, const QString& busName);
