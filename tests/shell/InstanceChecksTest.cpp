// The checks behind the single-instance channel: which folders are private, which bus addresses can
// be asked, and what asking a bus gives.
#include "engine/PrivateFolder.h"
#include "shell/InstanceSocket.h"
#include "shell/SessionBus.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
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

// A folder of the test's own, gone with it.
struct TestFolder {
    TestFolder() {
        std::string pattern = (fs::temp_directory_path() / "zelvane-checks-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TestFolder() {
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, ignored);
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// A socket that takes connections and never says a word; with `answer`, one that answers the first
// line of the bus handshake as a bus does.
struct FakeBus {
    FakeBus(const fs::path& file, bool answer) {
        UnixAddress address;
        EXPECT_TRUE(toUnixAddress(file.string(), false, address));
        socket = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        EXPECT_EQ(::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address.address), address.length),
                  0);
        EXPECT_EQ(::listen(socket.get(), 4), 0);
        if (answer) {
            server = std::thread([fd = socket.get()] {
                const UniqueFd client(::accept(fd, nullptr, nullptr));
                char buffer[256];
                if (client.get() >= 0 && ::read(client.get(), buffer, sizeof buffer) > 0) {
                    ::send(client.get(), "OK 0123456789abcdef\r\n", 21, MSG_NOSIGNAL);
                }
            });
        }
    }
    ~FakeBus() {
        if (server.joinable()) {
            server.join();
        }
    }
    UniqueFd socket;
    std::thread server;
};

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

struct AddressCase {
    const char* name;
    const char* address;
    std::vector<BusEndpoint::Kind> kinds;
    std::vector<std::string> names;
};

class BusAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(BusAddressTest, FindsTheSocketsToAsk) {
    std::vector<BusEndpoint::Kind> kinds;
    std::vector<std::string> names;
    for (const BusEndpoint& endpoint : parseBusAddress(GetParam().address)) {
        kinds.push_back(endpoint.kind);
        names.push_back(endpoint.name);
    }
    EXPECT_EQ(kinds, GetParam().kinds);
    EXPECT_EQ(names, GetParam().names);
}

using Kind = BusEndpoint::Kind;
INSTANTIATE_TEST_SUITE_P(
    Addresses, BusAddressTest,
    testing::Values(
        AddressCase{"RuntimeFolder", "unix:path=/run/user/1000/bus", {Kind::File}, {"/run/user/1000/bus"}},
        AddressCase{
            "AbstractWithGuid", "unix:abstract=/tmp/dbus-Ab1,guid=0f", {Kind::Abstract}, {"/tmp/dbus-Ab1"}},
        AddressCase{"Escaped", "unix:path=/tmp/a%20b%3b", {Kind::File}, {"/tmp/a b;"}},
        AddressCase{"BrokenEscape", "unix:path=/tmp/a%2", {Kind::Other}, {""}},
        AddressCase{"TwoEntries", "unix:path=/a;unix:abstract=b", {Kind::File, Kind::Abstract}, {"/a", "b"}},
        AddressCase{"ListenOnly", "unix:tmpdir=/tmp", {Kind::Other}, {""}},
        AddressCase{"Network", "tcp:host=localhost,port=4000", {Kind::Other}, {""}},
        AddressCase{"Disabled", "disabled:", {Kind::Other}, {""}}, AddressCase{"Empty", "", {}, {}}),
    [](const testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

TEST(SessionBus, OneThatAnswersIsUsed) {
    const TestFolder test;
    const FakeBus bus(test.path / "bus", true);
    const std::string address = "unix:path=" + (test.path / "bus").string();
    EXPECT_EQ(usableSessionBusAddress(address, ""), address);
}

TEST(SessionBus, OneInTheRuntimeFolderIsNamedOutright) {
    const TestFolder test;
    const FakeBus bus(test.path / "bus", true);
    EXPECT_EQ(usableSessionBusAddress(std::nullopt, test.path.string()),
              "unix:path=" + (test.path / "bus").string());
}

TEST(SessionBus, OneThatNeverAnswersIsNotUsed) {
    const TestFolder test;
    const FakeBus bus(test.path / "bus", false);
    EXPECT_STREQ(usableSessionBusAddress("unix:path=" + (test.path / "bus").string(), "").c_str(),
                 kNoBusAddress);
}

TEST(SessionBus, NoneIsNotWaitedForNorStarted) {
    const TestFolder test;
    for (const std::optional<std::string>& address :
         {std::optional<std::string>(),
          std::optional<std::string>("unix:path=" + (test.path / "bus").string()),
          std::optional<std::string>("autolaunch:"), std::optional<std::string>("")}) {
        EXPECT_STREQ(usableSessionBusAddress(address, test.path.string()).c_str(), kNoBusAddress)
            << address.value_or("(unset)");
    }
}
} // namespace
