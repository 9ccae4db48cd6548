// One instance per session, with real processes of the built program; and window centring.
#include "shell/basCntrForm.h"
#include "shell/basPrevInst.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {
constexpr int kPromptMs = 10000;

// A process of the built program, killed if the test leaves it running.
struct ZelvaneProcess {
    ZelvaneProcess() {
        process.setProgram(QStringLiteral(ZELVANE_EXECUTABLE));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~ZelvaneProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    bool ended() const { return process.state() == QProcess::NotRunning; }
    QProcess process;
};
} // namespace

class InstanceTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Each test gets a session of its own.
        runtime = std::make_unique<QTemporaryDir>();
        QVERIFY(runtime->isValid());
        QFile::setPermissions(runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime->path().toLocal8Bit());
        channel = instanceChannel();
        QVERIFY(channel.socketPath.startsWith(runtime->path()));
    }

    void aSecondStartRestoresTheFirstAndEnds() {
        auto first = Check_Previous_Instance(channel);
        QVERIFY(first);
        QWidget window;
        window.setWindowTitle("first");
        window.show();
        window.showMinimized();
        QVERIFY(window.isMinimized());
        first->onActivate = [&window] { restoreAndRaise(window); };

        ZelvaneProcess second;
        second.process.start();
        QTRY_VERIFY_WITH_TIMEOUT(second.ended(), kPromptMs);
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QTRY_VERIFY(!window.isMinimized());
        QTRY_VERIFY(window.isActiveWindow());
    }

    void aNameLeftByAKilledInstanceDoesNotBlock() {
        {
            ZelvaneProcess killed;
            killed.process.start();
            QTRY_VERIFY_WITH_TIMEOUT(answering(), kPromptMs);
            ::kill(static_cast<pid_t>(killed.process.processId()), SIGKILL);
            QVERIFY(killed.process.waitForFinished());
        }
        // Without a bus, the dead instance's socket file is still there; on the bus its name is gone.
        if (onBus()) {
            QTRY_VERIFY(!answering());
        } else {
            QVERIFY(QFile::exists(channel.socketPath));
        }

        ZelvaneProcess next;
        next.process.start();
        QVERIFY(next.process.waitForStarted());
        QTest::qWait(1500);
        QVERIFY2(!next.ended(), "the start after a killed instance did not stay");
        // It now answers for the session: a further start hands over and ends.
        ZelvaneProcess another;
        another.process.start();
        QTRY_VERIFY_WITH_TIMEOUT(another.ended(), kPromptMs);
        QCOMPARE(another.process.exitCode(), 0);
        QVERIFY(!next.ended());
    }

    void twoStartsAtOnceLeaveOneSurvivor() {
        ZelvaneProcess a;
        ZelvaneProcess b;
        a.process.start();
        b.process.start();
        QTRY_VERIFY_WITH_TIMEOUT(a.ended() || b.ended(), kPromptMs);
        QTest::qWait(1500);
        QVERIFY(a.ended() != b.ended());
        const ZelvaneProcess& second = a.ended() ? a : b;
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
    }

    void centringUsesTheFreeArea_data() {
        QTest::addColumn<QRect>("freeArea");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("topLeft");
        const QSize frame(480, 400);
        QTest::newRow("bar at the bottom") << QRect(0, 0, 1280, 984) << frame << QPoint(400, 292);
        QTest::newRow("bar at the top") << QRect(0, 40, 1280, 984) << frame << QPoint(400, 332);
        QTest::newRow("bar at the left") << QRect(60, 0, 1220, 1024) << frame << QPoint(430, 312);
        QTest::newRow("bar at the right") << QRect(0, 0, 1220, 1024) << frame << QPoint(370, 312);
        QTest::newRow("second screen") << QRect(1280, 0, 1024, 728) << frame << QPoint(1552, 164);
        QTest::newRow("larger than the area") << QRect(0, 30, 400, 300) << frame << QPoint(0, 30);
        QTest::newRow("wider only") << QRect(10, 0, 400, 1000) << frame << QPoint(10, 300);
    }
    void centringUsesTheFreeArea() {
        QFETCH(QRect, freeArea);
        QFETCH(QSize, frame);
        QFETCH(QPoint, topLeft);
        QCOMPARE(Center_Form(freeArea, frame), topLeft);
    }

private:
    // The tests run twice: on a session bus of their own, and with none.
    static bool onBus() { return QDBusConnection::sessionBus().isConnected(); }
    // Whether a running instance holds the session's channel.
    bool answering() const {
        if (onBus()) {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered(channel.busName);
        }
        return QFile::exists(channel.socketPath);
    }

    std::unique_ptr<QTemporaryDir> runtime;
    InstanceChannel channel;
};

QTEST_MAIN(InstanceTest)
#include "InstanceTest.moc"
