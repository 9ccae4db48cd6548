#include "engine/UniqueFd.h"

#include <cerrno>

#include <unistd.h>

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) {
        const int saved = errno;
        ::close(fd_);
        errno = saved;
    }
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        UniqueFd old(fd_);
        fd_ = other.release();
    }
    return *this;
}

int UniqueFd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int UniqueFd::close() {
    // Linux frees the descriptor even when close is interrupted; closing it again could close another.
    return ::close(release()) == 0 || errno == EINTR ? 0 : errno;
}
