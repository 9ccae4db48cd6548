#pragma once
// The single-instance channel where there is no session bus: a Unix socket in a folder only the user
// can reach. Plain sockets, so the program needs no network library for it.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include <QSocketNotifier>

// A file descriptor closed when it goes.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    int release();

private:
    int fd_;
};

// Listens on the socket file and calls onActivate for each later start that asks.
class SocketListener final : public QObject {
public:
    // A file left by an instance that died is taken over; callers have checked that nobody answers.
    bool listen(const QString& path);
    std::function<void()> onActivate;

private:
    void accept();
    UniqueFd socket_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Asks the instance listening on the socket file to show itself; false when nobody answers.
bool sendActivate(const QString& path);
