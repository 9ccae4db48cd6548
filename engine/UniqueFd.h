#pragma once
// The one owner of a file descriptor: closed when its owner goes, or by close(), which says why closing
// failed. Every layer keeps its descriptors in one.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    // Keeps errno, so a failure read after the owner went is still the one that came before.
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // The descriptor, no longer owned.
    int release();
    // 0, or why closing failed (EBADF when none is open): some file systems report a lost write only
    // here. The descriptor is gone either way.
    int close();

private:
    int fd_ = -1;
};
