// Which folders are private to the user: what lstat says of a folder and of its parent, and real
// folders, for whoever runs the test.
#include "engine/PrivateFolder.h"
#include "support/RowName.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using rows::PrintTo;
constexpr uid_t kUser = 1000;
constexpr uid_t kOtherUser = 1001;
constexpr uid_t kNobody = 65534;

struct stat statusOf(mode_t type, mode_t permissions, uid_t owner) {
    struct stat status {};
    status.st_mode = type | permissions;
    status.st_uid = owner;
    return status;
}

struct TrustCase {
    const char* name;
    struct stat status;
    FolderTrust trust;
};

class FolderTrustTest : public testing::TestWithParam<TrustCase> {};

TEST_P(FolderTrustTest, TellsAPrivateFolderFromOthers) {
    EXPECT_EQ(folderTrust(GetParam().status, kUser), GetParam().trust);
}

INSTANTIATE_TEST_SUITE_P(
    Lstat, FolderTrustTest,
    testing::Values(TrustCase{"OwnFolder", statusOf(S_IFDIR, 0700, kUser), FolderTrust::Private},
                    TrustCase{"GroupMayRead", statusOf(S_IFDIR, 0750, kUser), FolderTrust::OpenToOthers},
                    TrustCase{"OthersMayEnter", statusOf(S_IFDIR, 0701, kUser), FolderTrust::OpenToOthers},
                    TrustCase{"OpenToAll", statusOf(S_IFDIR, 01777, kUser), FolderTrust::OpenToOthers},
                    TrustCase{"OwnerCannotWrite", statusOf(S_IFDIR, 0500, kUser), FolderTrust::OpenToOthers},
                    TrustCase{"AnotherUsers", statusOf(S_IFDIR, 0700, kOtherUser), FolderTrust::OtherOwner},
                    TrustCase{"Roots", statusOf(S_IFDIR, 0700, 0), FolderTrust::OtherOwner},
                    TrustCase{"SymbolicLink", statusOf(S_IFLNK, 0777, kUser), FolderTrust::NotAFolder},
                    TrustCase{"PlainFile", statusOf(S_IFREG, 0700, kUser), FolderTrust::NotAFolder},
                    TrustCase{"Socket", statusOf(S_IFSOCK, 0700, kUser), FolderTrust::NotAFolder}),
    [](const testing::TestParamInfo<TrustCase>& info) { return std::string(info.param.name); });

struct ParentCase {
    const char* name;
    struct stat status;
    bool keeps;
};

class ParentTest : public testing::TestWithParam<ParentCase> {};

TEST_P(ParentTest, KeepsOthersFromReplacingTheFolder) {
    EXPECT_EQ(parentKeepsItsEntries(GetParam().status, kUser), GetParam().keeps);
}

INSTANTIATE_TEST_SUITE_P(
    Lstat, ParentTest,
    testing::Values(ParentCase{"StickyLikeTmp", statusOf(S_IFDIR, 01777, 0), true},
                    ParentCase{"WritableByAllNotSticky", statusOf(S_IFDIR, 0777, 0), false},
                    ParentCase{"GroupWritableNotSticky", statusOf(S_IFDIR, 0775, kUser), false},
                    ParentCase{"RootsRuntimeFolders", statusOf(S_IFDIR, 0755, 0), true},
                    ParentCase{"OwnHome", statusOf(S_IFDIR, 0755, kUser), true},
                    ParentCase{"AnotherUsersEvenSticky", statusOf(S_IFDIR, 01777, kOtherUser), false},
                    ParentCase{"NotAFolder", statusOf(S_IFREG, 0755, kUser), false}),
    [](const testing::TestParamInfo<ParentCase>& info) { return std::string(info.param.name); });

// Real folders, for whoever runs the test (root too: modes and links are checked, not access).
struct FolderCase {
    const char* name;
    mode_t mode;       // of the folder, 0 for none
    bool symlink;      // the name is a link to a private folder
    bool create;       // the folder may be made
    mode_t parentMode; // of the folder it is in
    bool privateFolder;
};

class RealFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(RealFolderTest, IsUsedOnlyWhenPrivate) {
    const FolderCase& c = GetParam();
    const TestFolder test;
    const fs::path parent = test.path / "parent";
    const fs::path folder = parent / "zelvane";
    fs::create_directory(parent);
    if (c.symlink) {
        fs::create_directory(test.path / "elsewhere");
        fs::permissions(test.path / "elsewhere", fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directory_symlink(test.path / "elsewhere", folder);
    } else if (c.mode != 0) {
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    }
    ASSERT_EQ(::chmod(parent.c_str(), c.parentMode), 0);
    EXPECT_EQ(isPrivateFolder(folder.string(), ::getuid(), c.create), c.privateFolder);
    struct stat status {};
    if (c.mode != 0 && !c.symlink) {
        // A folder that fails is left as it was found.
        ASSERT_EQ(::lstat(folder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.mode);
    } else if (c.create && c.privateFolder) {
        ASSERT_EQ(::lstat(folder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0700U);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RealFolderTest,
    testing::Values(FolderCase{"Private", 0700, false, false, 0755, true},
                    FolderCase{"ReadableByOthers", 0755, false, false, 0755, false},
                    FolderCase{"EnterableByOthers", 0711, false, false, 0755, false},
                    FolderCase{"OpenToAllFoundWhenMaking", 0777, false, true, 0755, false},
                    FolderCase{"LinkToAPrivateFolder", 0, true, false, 0755, false},
                    FolderCase{"MissingAndNotToBeMade", 0, false, false, 0755, false},
                    FolderCase{"MadeInASharedStickyFolder", 0, false, true, 01777, true},
                    FolderCase{"InASharedFolderWithoutStickyBit", 0700, false, false, 0777, false},
                    FolderCase{"NotMadeInASharedFolderWithoutStickyBit", 0, false, true, 0777, false}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(RealFolder, AnotherUsersFolderIsNotUsed) {
    if (::getuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    const TestFolder test;
    const fs::path folder = test.path / "zelvane";
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    EXPECT_FALSE(isPrivateFolder(folder.string(), ::getuid(), true));
}
} // namespace
