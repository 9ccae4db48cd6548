#pragma once
// A file descriptor, closed when it goes.
#include <cerrno>
#include <utility>

#include <unistd.h>

class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        FileHandle gone(std::move(*this));
        fd_ = std::exchange(other.fd_, -1);
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // 0, or why closing failed: some file systems report a lost write only here.
    int close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int fd_ = -1;
};
