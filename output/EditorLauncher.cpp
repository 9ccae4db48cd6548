#include "output/EditorLauncher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_LINUX
#include "engine/UniqueFd.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {
// An absolute name cannot be mistaken for an option, even when the file's own name starts with "-".
QString absoluteName(const QString& fileName) {
    return QFileInfo(fileName).isAbsolute() ? fileName : QFileInfo(fileName).absoluteFilePath();
}

#ifdef Q_OS_LINUX
constexpr char kOpener[] = "xdg-open";

QString openerName() {
    return QString::fromLatin1(kOpener);
}

// How the opener ended, as the user is told it; empty when it opened the file.
QString endReason(const siginfo_t& end) {
    if (end.si_code == CLD_EXITED && end.si_status == 0) {
        return {};
    }
    if (end.si_code == CLD_EXITED) {
        return QCoreApplication::translate("EditorLauncher",
                                           "No program opened the file (%1 ended with status %2)")
            .arg(openerName())
            .arg(end.si_status);
    }
    return QCoreApplication::translate("EditorLauncher",
                                       "No program opened the file (%1 was ended by signal %2)")
        .arg(openerName())
        .arg(end.si_status);
}

// One opener started, watched through a descriptor of its process, which becomes readable when it
// ends; a process descriptor needs no SIGCHLD handler, which Qt's own child processes rely on.
class OpenerWatch final : public QObject {
public:
    OpenerWatch(QObject& parent, UniqueFd process, EditorLauncher::Failure failed)
        : QObject(&parent), process_(std::move(process)), notifier_(process_.get(), QSocketNotifier::Read),
          failed_(std::move(failed)) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { ended(); });
    }

private:
    void ended() {
        siginfo_t end{};
        if (::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(process_.get()), &end,
                     WEXITED | WNOHANG) != 0 ||
            end.si_pid == 0) {
            return; // not ended after all
        }
        notifier_.setEnabled(false);
        deleteLater();
        if (const QString reason = endReason(end); !reason.isEmpty() && failed_) {
            failed_(reason);
        }
    }

    UniqueFd process_;
    QSocketNotifier notifier_;
    EditorLauncher::Failure failed_;
};

// The window ignores SIGXFSZ so that a save over a file size limit fails with a message; the editor it
// starts is a program of its own and gets the signal's usual meaning back.
class SignalsAsDefault {
public:
    SignalsAsDefault() {
        sigset_t reset;
        sigemptyset(&reset);
        sigaddset(&reset, SIGXFSZ);
        made_ = ::posix_spawnattr_init(&attributes_) == 0;
        ready_ = made_ && ::posix_spawnattr_setsigdefault(&attributes_, &reset) == 0 &&
                 ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF) == 0;
    }
    ~SignalsAsDefault() {
        if (made_) {
            ::posix_spawnattr_destroy(&attributes_);
        }
    }
    SignalsAsDefault(const SignalsAsDefault&) = delete;
    SignalsAsDefault& operator=(const SignalsAsDefault&) = delete;
    const posix_spawnattr_t* get() const { return ready_ ? &attributes_ : nullptr; }

private:
    posix_spawnattr_t attributes_{};
    bool made_ = false;
    bool ready_ = false;
};
#endif
} // namespace

void DesktopEditorLauncher::open(const QString& fileName, Failure failed) {
    const QString path = absoluteName(fileName);
#ifdef Q_OS_LINUX
    const QByteArray file = QFile::encodeName(path);
    std::string program = kOpener;
    std::string argument(file.constData(), static_cast<std::size_t>(file.size()));
    std::vector<char*> arguments{program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    const int error =
        ::posix_spawnp(&pid, kOpener, nullptr, SignalsAsDefault().get(), arguments.data(), environ);
    if (error != 0) {
        if (failed) {
            failed(
                error == ENOENT
                    ? QCoreApplication::translate(
                          "EditorLauncher", "No program to open files with was found (%1 is not installed)")
                          .arg(openerName())
                    : QCoreApplication::translate("EditorLauncher", "%1 could not be started: %2")
                          .arg(openerName(), QString::fromLocal8Bit(std::strerror(error))));
        }
        return;
    }
    // Without a process descriptor (a kernel before 5.3) the opener goes unwatched.
    // Called directly: the C library's header for it declares no C linkage.
    UniqueFd process(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    if (process.get() >= 0) {
        new OpenerWatch(watches_, std::move(process), std::move(failed));
    }
#else
    const bool started =
#ifdef Q_OS_WIN
        QProcess::startDetached(QStringLiteral("notepad.exe"), {path});
#elif defined(Q_OS_MACOS)
        QProcess::startDetached(QStringLiteral("open"), {QStringLiteral("-t"), path});
#else
        QProcess::startDetached(QStringLiteral("xdg-open"), {path});
#endif
    if (!started && failed) {
        failed(QCoreApplication::translate("EditorLauncher", "The text editor could not be started"));
    }
#endif
}
