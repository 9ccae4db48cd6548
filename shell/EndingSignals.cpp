#include "shell/EndingSignals.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr std::array kEndingSignals{SIGTERM, SIGINT, SIGHUP};

// Where the handler writes: a handler can reach only a global. Set while an EndingSignals lives.
std::atomic<int> signalWriteEnd{-1};

void onEndingSignal(int signalNumber) {
    const int savedErrno = errno;
    const int fd = signalWriteEnd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // Non-blocking: with the pipe full an earlier signal is still waiting to be read, and one is enough.
        [[maybe_unused]] const ssize_t written = ::send(fd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    errno = savedErrno;
}

bool ignoredAtStart(int signalNumber) {
    struct sigaction current {};
    return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}
} // namespace

EndingSignals::EndingSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
        return; // the signals keep ending the program as they always did
    }
    readEnd_ = UniqueFd(ends[0]);
    writeEnd_ = UniqueFd(ends[1]);
    notifier_ = std::make_unique<QSocketNotifier>(readEnd_.get(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &EndingSignals::received);
    signalWriteEnd.store(writeEnd_.get());
    for (const int signalNumber : kEndingSignals) {
        if (ignoredAtStart(signalNumber)) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted calls carry on; the handler goes after one signal.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

EndingSignals::~EndingSignals() {
    for (const int signalNumber : kEndingSignals) {
        struct sigaction current {};
        if (::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == onEndingSignal) {
            std::signal(signalNumber, SIG_DFL);
        }
    }
    signalWriteEnd.store(-1);
}

void EndingSignals::received() {
    unsigned char bytes[16];
    while (::read(readEnd_.get(), bytes, sizeof bytes) > 0) {
    }
    if (onSignal_) {
        onSignal_();
    }
}
