// One instance per session, with real processes of the built program; and window centring.
#include "shell/InstanceSocket.h"
#include "shell/basCntrForm.h"
#include "shell/basPrevInst.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int kPromptMs = 10000;
// A user the tests listen as when they run as root.
constexpr uid_t kNobody = 65534;
// What a start says when it finds no folder of its own.
const QByteArray kAloneText = "no folder of its own for its single-instance socket";
// What a start says when a running window does not answer it.
const QByteArray kNoAnswerText =
    "A Zelvane window is running but does not answer; this window runs on its own.";

// This process's standard error, caught in a file while the object lives.
class CaughtErrors {
public:
    CaughtErrors() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~CaughtErrors() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        std::fclose(file_);
    }
    CaughtErrors(const CaughtErrors&) = delete;
    CaughtErrors& operator=(const CaughtErrors&) = delete;
    QByteArray text() {
        std::fflush(stderr);
        QByteArray caught;
        std::rewind(file_);
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) {
            caught.append(buffer, static_cast<qsizetype>(n));
        }
        return caught;
    }

private:
    std::FILE* file_;
    int saved_;
};

sockaddr_un addressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray file = path.toLocal8Bit();
    std::memcpy(address.sun_path, file.constData(),
                std::min(sizeof address.sun_path - 1, static_cast<std::size_t>(file.size())));
    return address;
}

// A client of the socket file; with `nonBlocking`, one that gives up at once on a full queue.
UniqueFd connectTo(const QString& path, bool nonBlocking = false) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0));
    const sockaddr_un address = addressOf(path);
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return UniqueFd();
    }
    return fd;
}

// Whether the other end has hung up on a client that has sent nothing.
bool hungUp(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0;
}

// A socket that takes every connection and never says a word, as a bus that has stopped answering.
struct SilentListener {
    explicit SilentListener(const QString& path) : socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_un address = addressOf(path);
        bound = ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(socket.get(), 8) == 0;
        notifier = std::make_unique<QSocketNotifier>(socket.get(), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] {
            clients.emplace_back(::accept4(socket.get(), nullptr, nullptr, SOCK_CLOEXEC));
        });
    }
    UniqueFd socket;
    bool bound = false;
    std::unique_ptr<QSocketNotifier> notifier;
    std::vector<UniqueFd> clients;
};

// A process listening on the socket file as another user, as a socket planted by someone else would.
struct ForeignListener {
    ForeignListener(const QString& path, uid_t uid) {
        const sockaddr_un address = addressOf(path);
        pid = ::fork();
        if (pid == 0) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0 || ::listen(fd, 8) != 0) {
                ::_exit(1);
            }
            for (;;) {
                ::pause();
            }
        }
    }
    ~ForeignListener() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    pid_t pid = -1;
};

// The user's name, as the runtime folder fallback spells it.
QString userName() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// Whether `folder` is a real folder of this user's that nobody else may enter.
bool isOwnPrivateFolder(const QString& folder) {
    struct stat status {};
    return ::lstat(folder.toLocal8Bit().constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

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
    void initTestCase() { temporaryFolder = qgetenv("TMPDIR"); }

    void init() {
        // Each test gets a session of its own, and a temporary folder of its own, where the program
        // makes its folder when the runtime folder will not do.
        qputenv("TMPDIR", temporaryFolder);
        if (temporaryFolder.isNull()) {
            qunsetenv("TMPDIR");
        }
        temporary.reset();
        temporary = std::make_unique<QTemporaryDir>();
        runtime = std::make_unique<QTemporaryDir>();
        QVERIFY(runtime->isValid() && temporary->isValid());
        QFile::setPermissions(runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime->path().toLocal8Bit());
        qputenv("TMPDIR", temporary->path().toLocal8Bit());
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

    // Somebody else may have made the folders the program could use: the runtime folder it is given,
    // and the runtime-<user> folder that the runtime folder's fallback picks in a shared temporary
    // folder. Only a folder that is the user's alone is ever used.
    void aFolderOthersCanReachIsNeverUsed_data() {
        QTest::addColumn<QString>("runtimeFolder"); // "" for unset
        QTest::newRow("runtime folder others may read") << QStringLiteral("open");
        QTest::newRow("runtime folder is a link to a private one") << QStringLiteral("link");
        QTest::newRow("no runtime folder") << QString();
    }
    void aFolderOthersCanReachIsNeverUsed() {
        QFETCH(QString, runtimeFolder);
        const QString shared = temporary->filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkdir(shared));
        QCOMPARE(::chmod(shared.toLocal8Bit().constData(), 01777), 0);
        const QString planted = shared + QStringLiteral("/runtime-") + userName();
        QVERIFY(QDir().mkdir(planted));
        QCOMPARE(::chmod(planted.toLocal8Bit().constData(), 0755), 0);
        qputenv("TMPDIR", shared.toLocal8Bit());
        if (runtimeFolder == QStringLiteral("open")) {
            QCOMPARE(::chmod(runtime->path().toLocal8Bit().constData(), 0755), 0);
        } else if (runtimeFolder == QStringLiteral("link")) {
            const QString link = temporary->filePath(QStringLiteral("link"));
            QVERIFY(QFile::link(runtime->path(), link));
            qputenv("XDG_RUNTIME_DIR", link.toLocal8Bit());
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
        const QString path = instanceSocketPath();
        QVERIFY(!path.isEmpty());
        const QString folder = QFileInfo(path).path();
        QVERIFY2(isOwnPrivateFolder(folder), qPrintable(folder));
        QVERIFY2(folder != shared && folder != planted, qPrintable(folder));
    }

    // With no folder of its own, each start has a window of its own; it says so once.
    void withNoPrivateFolderEachStartRunsAloneAndSaysSo() {
        QCOMPARE(::chmod(runtime->path().toLocal8Bit().constData(), 0755), 0);
        const QString planted = temporary->filePath(QStringLiteral("zelvane-%1").arg(::getuid()));
        QVERIFY(QDir().mkdir(planted));
        QCOMPARE(::chmod(planted.toLocal8Bit().constData(), 0777), 0);
        QVERIFY(QFile(planted + QStringLiteral("/a-lock-file.lock")).open(QIODevice::WriteOnly));
        ZelvaneProcess first;
        ZelvaneProcess second;
        QByteArray firstErrors;
        QByteArray secondErrors;
        for (auto* start : {&first, &second}) {
            start->process.setProcessChannelMode(QProcess::SeparateChannels);
            start->process.setProcessEnvironment(busFreeEnvironment());
            start->process.start();
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            (firstErrors += first.process.readAllStandardError()).contains(kAloneText) &&
                (secondErrors += second.process.readAllStandardError()).contains(kAloneText),
            kPromptMs);
        QVERIFY(!first.ended() && !second.ended());
        QCOMPARE(firstErrors.count(kAloneText), 1);
        QCOMPARE(secondErrors.count(kAloneText), 1);
    }

    // A socket someone else listens on is not this user's instance, even in the user's folder.
    void aListenerOfAnotherUserIsNoInstance() {
        if (::getuid() != 0) {
            QSKIP("only root can listen as another user");
        }
        const ForeignListener foreign(channel.socketPath, kNobody);
        QTRY_VERIFY(connectTo(channel.socketPath).get() >= 0);
        ZelvaneProcess first;
        first.process.setProcessEnvironment(busFreeEnvironment());
        first.process.start();
        // It takes the socket over, and a later start reaches it there.
        QTRY_VERIFY_WITH_TIMEOUT(first.ended() || Activate_Previous_Instance(socketOnly()), kPromptMs);
        ZelvaneProcess second;
        second.process.setProcessEnvironment(busFreeEnvironment());
        second.process.start();
        QTRY_VERIFY_WITH_TIMEOUT(second.ended(), kPromptMs);
        QCOMPARE(second.process.exitCode(), 0);
        QVERIFY2(!first.ended(), "the first start took another user's socket for its instance");
    }

    // A frozen first instance, with its queue full or not: a second start neither hangs nor ends
    // without a word, but says that a window does not answer and runs one of its own.
    void aFrozenInstanceLeavesTheNextStartAWindowOfItsOwn_data() {
        QTest::addColumn<bool>("fullQueue");
        QTest::newRow("stopped") << false;
        QTest::newRow("stopped, with its queue full") << true;
    }
    void aFrozenInstanceLeavesTheNextStartAWindowOfItsOwn() {
        QFETCH(bool, fullQueue);
        ZelvaneProcess first;
        first.process.start();
        QTRY_VERIFY_WITH_TIMEOUT(answering(), kPromptMs);
        const pid_t pid = static_cast<pid_t>(first.process.processId());
        QCOMPARE(::kill(pid, SIGSTOP), 0);
        std::vector<UniqueFd> queued;
        if (fullQueue && !onBus()) {
            // The starts before it that are waiting in the queue.
            for (int i = 0; i < 256; ++i) {
                UniqueFd client = connectTo(channel.socketPath, true);
                if (client.get() < 0) {
                    break;
                }
                queued.push_back(std::move(client));
            }
            QVERIFY(!queued.empty() && queued.size() < 256);
        }
        ZelvaneProcess second;
        second.process.setProcessChannelMode(QProcess::SeparateChannels);
        second.process.start();
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT((errors += second.process.readAllStandardError()).contains(kNoAnswerText) ||
                                     second.ended(),
                                 kPromptMs);
        ::kill(pid, SIGCONT);
        QVERIFY2(!second.ended(), errors.constData());
        QCOMPARE(errors.count(kNoAnswerText), 1);
        QVERIFY(!first.ended());
    }

    // A peer that takes the connection and never answers, as a frozen instance: the start is told so
    // and gets a window of its own, and the socket stays the peer's.
    void aPeerThatNeverAnswersIsNoReasonToEnd() {
        SilentListener peer(channel.socketPath);
        QVERIFY(peer.bound);
        struct stat before {};
        QCOMPARE(::lstat(channel.socketPath.toLocal8Bit().constData(), &before), 0);
        CaughtErrors errors;
        const auto server = Check_Previous_Instance(socketOnly());
        const QByteArray told = errors.text();
        QVERIFY2(server, "the start ended as if the peer had answered");
        QCOMPARE(told.count(kNoAnswerText), 1);
        struct stat after {};
        QCOMPARE(::lstat(channel.socketPath.toLocal8Bit().constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
    }

    // Clients that connect and say nothing do not hold up the window: a start behind them is answered
    // while they still hang on, and they are dropped later.
    void aSilentClientDoesNotHoldUpTheWindow() {
        if (onBus()) {
            QSKIP("the socket is not used on a bus");
        }
        auto first = Check_Previous_Instance(channel);
        QVERIFY(first);
        int activations = 0;
        first->onActivate = [&activations] { ++activations; };
        std::vector<UniqueFd> silent;
        for (int i = 0; i < 3; ++i) {
            silent.push_back(connectTo(channel.socketPath));
            QVERIFY(silent.back().get() >= 0);
        }
        const UniqueFd asking = connectTo(channel.socketPath);
        QCOMPARE(::send(asking.get(), "activate\n", 9, MSG_NOSIGNAL), ssize_t(9));
        QTRY_COMPARE(activations, 1);
        for (const UniqueFd& client : silent) {
            QVERIFY2(!hungUp(client.get()), "the window waited for a silent client before answering");
        }
        QTRY_VERIFY(
            std::all_of(silent.begin(), silent.end(), [](const UniqueFd& c) { return hungUp(c.get()); }));
    }

    // The socket goes with the instance that made it; one a later start has put there stays.
    void anInstanceRemovesOnlyItsOwnSocket() {
        const InstanceChannel socket = socketOnly();
        {
            auto first = Check_Previous_Instance(socket);
            QVERIFY(first);
            QVERIFY(QFile::exists(channel.socketPath));
        }
        QVERIFY2(!QFile::exists(channel.socketPath), "the socket stayed after its instance ended");

        auto old = Check_Previous_Instance(socket);
        QVERIFY(old);
        // A later start that took the name over, as after the old one froze.
        QVERIFY(QFile::remove(channel.socketPath));
        SocketListener later;
        QVERIFY(later.listen(channel.socketPath));
        old.reset();
        QVERIFY2(QFile::exists(channel.socketPath), "an old instance removed a later one's socket");
        QVERIFY(connectTo(channel.socketPath).get() >= 0);
    }

    // The signals that end a program in a session (logout, kill, Ctrl+C in its terminal) end it as
    // closing its window does: with status 0 and no socket left behind.
    void anEndingSignalEndsTheProgramCleanly_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void anEndingSignalEndsTheProgramCleanly() {
        QFETCH(int, signalNumber);
        ZelvaneProcess running;
        running.process.setProcessEnvironment(busFreeEnvironment());
        running.process.start();
        // Answered from the window's event loop, so the window is up.
        QTRY_VERIFY_WITH_TIMEOUT(running.ended() || Activate_Previous_Instance(socketOnly()), kPromptMs);
        QVERIFY(!running.ended());
        QCOMPARE(::kill(static_cast<pid_t>(running.process.processId()), signalNumber), 0);
        QTRY_VERIFY_WITH_TIMEOUT(running.ended(), kPromptMs);
        QCOMPARE(running.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(running.process.exitCode(), 0);
        QVERIFY2(!QFile::exists(channel.socketPath), "the socket stayed after the program ended");
    }

    // A session bus that takes the connection and never answers is given up, and the socket used.
    void aBusThatNeverAnswersIsLeftForTheSocket() {
        const QString busPath = temporary->filePath(QStringLiteral("bus"));
        SilentListener bus(busPath);
        QVERIFY(bus.bound);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + busPath);
        ZelvaneProcess first;
        first.process.setProcessEnvironment(environment);
        first.process.start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(channel.socketPath), kPromptMs);
        ZelvaneProcess second;
        second.process.setProcessEnvironment(environment);
        second.process.start();
        QTRY_VERIFY_WITH_TIMEOUT(second.ended(), kPromptMs);
        QCOMPARE(second.process.exitCode(), 0);
        QVERIFY(!first.ended());
        QVERIFY(!bus.clients.empty());
    }

    // A runtime folder whose name leaves no room for the socket's in an address: the program uses a
    // shorter folder of its own.
    void aLongRuntimeFolderFallsBackToAShorterPrivateOne() {
        QString deep = runtime->path();
        while (deep.toLocal8Bit().size() < int(sizeof(sockaddr_un::sun_path))) {
            deep += QStringLiteral("/deeper-runtime-folder");
            QVERIFY(QDir().mkdir(deep));
            QCOMPARE(::chmod(deep.toLocal8Bit().constData(), 0700), 0);
        }
        qputenv("XDG_RUNTIME_DIR", deep.toLocal8Bit());
        channel = instanceChannel();
        QVERIFY(!channel.socketPath.isEmpty());
        QVERIFY(isOwnPrivateFolder(QFileInfo(channel.socketPath).path()));
        auto first = Check_Previous_Instance(channel);
        QVERIFY(first);
        int activations = 0;
        first->onActivate = [&activations] { ++activations; };
        ZelvaneProcess second;
        second.process.start();
        QTRY_VERIFY_WITH_TIMEOUT(second.ended(), kPromptMs);
        QCOMPARE(second.process.exitCode(), 0);
        QTRY_COMPARE(activations, 1);
    }

    // Under X with no session bus, no bus is started (one that would outlive the program). The bus
    // library runs dbus-launch for it; a stand-in on the PATH tells whether it was run.
    void aStartUnderXWithoutABusStartsNoBus() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            QSKIP("needs an X display (the test runs on an X server of its own)");
        }
        const QString bin = temporary->filePath(QStringLiteral("bin"));
        const QString home = temporary->filePath(QStringLiteral("home"));
        const QString launched = bin + QStringLiteral("/launched");
        QVERIFY(QDir().mkdir(bin) && QDir().mkdir(home));
        QFile launcher(bin + QStringLiteral("/dbus-launch"));
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        launcher.write("#!/bin/sh\necho \"$*\" >> \"" + launched.toLocal8Bit() + "\"\nexit 1\n");
        launcher.close();
        QVERIFY(launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.insert(QStringLiteral("PATH"),
                           bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("HOME"), home);
        ZelvaneProcess first;
        first.process.setProcessEnvironment(environment);
        first.process.start();
        // Answered once the window is up, menu bar and all.
        QTRY_VERIFY_WITH_TIMEOUT(first.ended() || Activate_Previous_Instance(socketOnly()), kPromptMs);
        QVERIFY(!first.ended());
        QVERIFY2(!QFile::exists(launched), "the program had a session bus started");
        QVERIFY(!QFileInfo::exists(home + QStringLiteral("/.dbus")));
    }

    // The window a user quits (Ctrl+Q) takes its process with it, with status 0, and the next start
    // opens a window of its own. Typed as a user does, on the X server that the test's weston takes
    // its input from (tests/ui/on-weston.sh); the keys go to the window the compositor gave focus.
    void quittingTheWindowEndsItsProcess() {
        const QString input = QString::fromLocal8Bit(qgetenv("ZELVANE_TEST_INPUT_DISPLAY"));
        if (input.isEmpty()) {
            QSKIP("needs real keys (the test runs on a weston of its own)");
        }
        ZelvaneProcess first;
        first.process.start();
        QTRY_VERIFY_WITH_TIMEOUT(first.ended() || answering(), kPromptMs);
        QVERIFY(!first.ended());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), input);
        // Until the window has the keyboard, the keys go nowhere.
        const auto quit = [&] {
            QProcess type;
            type.setProcessEnvironment(environment);
            type.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+q")});
            if (!QTest::qWaitFor([&type] { return type.state() == QProcess::NotRunning; }, 5000)) {
                type.kill();
                type.waitForFinished();
            }
            return QTest::qWaitFor([&first] { return first.ended(); }, 500);
        };
        QVERIFY(QTest::qWaitFor(quit, kPromptMs));
        QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.process.exitCode(), 0);
        ZelvaneProcess next;
        next.process.start();
        QVERIFY(next.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(next.ended() || answering(), kPromptMs);
        QVERIFY2(!next.ended(), "the start after a quit window did not stay");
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

    // The frame is what is centred: a title bar of 20 and borders of 1 move the client area down by
    // half their difference, not the frame.
    void theFrameIsCentredNotTheClientArea_data() {
        QTest::addColumn<QRect>("freeArea");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QPoint>("topLeft");
        const QMargins titled(1, 20, 1, 1);
        QTest::newRow("no frame yet") << QRect(0, 0, 1280, 1024) << QMargins() << QPoint(405, 305);
        QTest::newRow("framed, no taskbar") << QRect(0, 0, 1280, 1024) << titled << QPoint(404, 295);
        QTest::newRow("framed, bar at the bottom") << QRect(0, 0, 1280, 984) << titled << QPoint(404, 275);
        QTest::newRow("framed, bar at the top") << QRect(0, 40, 1280, 984) << titled << QPoint(404, 315);
        QTest::newRow("frame taller than the area") << QRect(0, 30, 1280, 420) << titled << QPoint(404, 30);
        QTest::newRow("thick borders")
            << QRect(0, 0, 1280, 1024) << QMargins(10, 30, 10, 10) << QPoint(395, 285);
    }
    void theFrameIsCentredNotTheClientArea() {
        QFETCH(QRect, freeArea);
        QFETCH(QMargins, frame);
        QFETCH(QPoint, topLeft);
        QCOMPARE(centredFramePosition(freeArea, QSize(470, 413), frame), topLeft);
    }

private:
    // The children of tests about the socket: with no bus, even when the tests run on one.
    static QProcessEnvironment busFreeEnvironment() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent/bus"));
        return environment;
    }
    InstanceChannel socketOnly() const { return InstanceChannel{QString(), channel.socketPath}; }

    // The tests run twice: on a session bus of their own, and with none.
    static bool onBus() { return QDBusConnection::sessionBus().isConnected(); }
    // Whether a running instance holds the session's channel.
    bool answering() const {
        if (onBus()) {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered(channel.busName);
        }
        return QFile::exists(channel.socketPath);
    }

    QByteArray temporaryFolder;
    std::unique_ptr<QTemporaryDir> temporary;
    std::unique_ptr<QTemporaryDir> runtime;
    InstanceChannel channel;
};

QTEST_MAIN(InstanceTest)
#include "InstanceTest.moc"
