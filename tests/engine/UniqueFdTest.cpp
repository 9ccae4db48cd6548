// The one owner of a file descriptor: it closes what it owns exactly once, hands it on when moved, and
// leaves errno as the failure before it set it.
#include "engine/UniqueFd.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {
bool isOpenDescriptor(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

int openNull() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

TEST(UniqueFd, ClosesWhatItOwnsWhenItGoes) {
    int fd = -1;
    {
        const UniqueFd owner(openNull());
        fd = owner.get();
        ASSERT_TRUE(owner.isOpen());
        EXPECT_TRUE(isOpenDescriptor(fd));
    }
    EXPECT_FALSE(isOpenDescriptor(fd));
}

TEST(UniqueFd, MovingHandsTheDescriptorOnAndClosesTheOneReplaced) {
    UniqueFd first(openNull());
    const int kept = first.get();
    UniqueFd second(std::move(first));
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(second.get(), kept);

    UniqueFd third(openNull());
    const int replaced = third.get();
    third = std::move(second);
    EXPECT_EQ(third.get(), kept);
    EXPECT_FALSE(isOpenDescriptor(replaced));
    EXPECT_TRUE(isOpenDescriptor(kept));
}

TEST(UniqueFd, ReleasedDescriptorsStayOpen) {
    int fd = -1;
    {
        UniqueFd owner(openNull());
        fd = owner.release();
        EXPECT_FALSE(owner.isOpen());
    }
    EXPECT_TRUE(isOpenDescriptor(fd));
    ::close(fd);
}

TEST(UniqueFd, CloseSaysWhetherItClosedAndClosesOnce) {
    UniqueFd owner(openNull());
    const int fd = owner.get();
    EXPECT_EQ(owner.close(), 0);
    EXPECT_FALSE(owner.isOpen());
    EXPECT_FALSE(isOpenDescriptor(fd));
    EXPECT_EQ(owner.close(), EBADF);
}

// A failure's errno is read after the owners in scope went: a close on the way out must not change it.
TEST(UniqueFd, GoingLeavesErrnoAsItWas) {
    const int notOpen = 1000;
    ASSERT_FALSE(isOpenDescriptor(notOpen));
    errno = ENOSPC;
    { const UniqueFd owner(notOpen); }
    EXPECT_EQ(errno, ENOSPC);
}
} // namespace
