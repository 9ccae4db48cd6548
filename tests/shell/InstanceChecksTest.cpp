// The checks behind the single-instance channel: which bus addresses can be asked, and what asking a
// bus gives. Which folders are private: tests/engine/PrivateFolderTest.cpp.
#include "shell/InstanceSocket.h"
#include "shell/SessionBus.h"
#include "support/RowName.h"
#include "support/TestFolder.h"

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

// A socket that takes connections and never says a word; with `answer`, one that answers the first
// line of the bus handshake as a bus does.
struct FakeBus {
    // The socket is bound and listening when the constructor returns, so a test can connect at
    // once. EXPECT is used because ASSERT returns from its function, which a constructor does not
    // allow.
    FakeBus(const fs::path& file, bool answer) {
        UnixAddress address;
        EXPECT_TRUE(toUnixAddress(file.string(), false, address));
        socket = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        EXPECT_EQ(::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address.address), address.length),
                  0);
        EXPECT_EQ(::listen(socket.get(), 4), 0);
        // Without the thread nobody accepts, yet connecting still succeeds, since the kernel
        // completes it from the listen queue. The client then waits for an answer that does not
        // come.
        if (answer) {
            // The thread gets the bare descriptor number; ownership stays with socket, which has
            // to outlive the thread.
            server = std::thread([fd = socket.get()] {
                const UniqueFd client(::accept(fd, nullptr, nullptr));
                char buffer[256];
                // Any bytes from the client count as its first line. The answer is 21 bytes long:
                // 3 for "OK ", 16 hex digits and 2 for the line end. The connection closes when
                // the thread ends.
                if (client.get() >= 0 && ::read(client.get(), buffer, sizeof buffer) > 0) {
                    ::send(client.get(), "OK 0123456789abcdef\r\n", 21, MSG_NOSIGNAL);
                }
            });
        }
    }
    ~FakeBus() {
        // The join comes before the members are destroyed, so the descriptor is open as long as
        // the thread uses it. The thread waits in accept, so a bus made with answer has to be
        // connected to at least once.
        if (server.joinable()) {
            server.join();
        }
    }
    UniqueFd socket;
    std::thread server;
};

struct AddressCase {
    const char* name;
    const char* address;
    // kinds and names run in parallel, one element for each entry of the address, in its order.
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
// An entry that cannot be asked still gives an endpoint, of kind Other with an empty name; only
// the empty address gives none. In the Escaped row %20 is a space and %3b a semicolon, and that
// semicolon belongs to the name instead of starting a new entry. In BrokenEscape the second hex
// digit is missing, so the whole entry is given up.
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
    // Declared after the folder and so destroyed before it: the thread is joined and the socket
    // closed before its file is removed. The other bus tests keep this order.
    const FakeBus bus(test.path / "bus", true);
    const std::string address = "unix:path=" + (test.path / "bus").string();
    EXPECT_EQ(usableSessionBusAddress(address, ""), address);
}

TEST(SessionBus, OneInTheRuntimeFolderIsNamedOutright) {
    const TestFolder test;
    const FakeBus bus(test.path / "bus", true);
    // nullopt stands for an address that is not set. The socket has to be named bus in the runtime
    // folder to be found, and the result spells out its full address.
    EXPECT_EQ(usableSessionBusAddress(std::nullopt, test.path.string()),
              "unix:path=" + (test.path / "bus").string());
}

TEST(SessionBus, OneThatNeverAnswersIsNotUsed) {
    const TestFolder test;
    const FakeBus bus(test.path / "bus", false);
    // The connection itself succeeds here, so this shows that a bus has to answer, not just
    // accept. EXPECT_STREQ compares the text, where plain equality of C strings would compare
    // pointers.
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
