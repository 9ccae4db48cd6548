#pragma once
// Unix stream sockets with deadlines: connecting, sending and reading a line never wait longer than
// they are told, so a peer that is frozen (or never reads) cannot hold a start up. The single-instance
// socket and the session bus probe both talk through these.
#include "engine/UniqueFd.h"

#include <cstddef>
#include <string>
#include <string_view>

#include <sys/socket.h>
#include <sys/un.h>

// A Unix socket address: a file, or (with `abstract`) a name in the abstract namespace.
struct UnixAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};
// False when the name does not fit in a socket address.
bool toUnixAddress(std::string_view name, bool abstract, UnixAddress& out);

// How a connection attempt ended.
enum class Reach {
    Connected,
    Nobody, // no socket there, or nobody listening on it
    Busy,   // somebody listens but has not taken a connection before the deadline
};
struct Connection {
    Reach reach = Reach::Nobody;
    UniqueFd fd{-1}; // non-blocking; open when Connected
};
// Connects without ever blocking for longer than `deadlineMs`.
Connection connectWithin(const UnixAddress& address, int deadlineMs);

// Sends all of `bytes` on a non-blocking socket, waiting at most `deadlineMs` for room.
bool sendWithin(int fd, std::string_view bytes, int deadlineMs);
// Reads up to and including the first newline, at most `limit` bytes; empty when the peer sends no
// whole line before the deadline or hangs up.
std::string readLineWithin(int fd, std::size_t limit, int deadlineMs);
