#include "shell/SessionBus.h"

#include "shell/UnixSocket.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// How long the bus has to take the connection and answer the first line of the handshake, from the
// start of the first try.
constexpr int kBusAnswerMs = 1500;
constexpr std::size_t kLineLimit = 512;

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Undoes the address format's %XX escapes; nullopt for a broken one.
std::optional<std::string> unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // Two more characters must follow the percent sign: in "%41" i is 0 and 2 < 3 passes,
        // while in "%4" 2 >= 2 fails, so the reads below stay inside the view.
        if (i + 2 >= value.size()) {
            return std::nullopt;
        }
        const int high = hexValue(value[i + 1]);
        const int low = hexValue(value[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Escapes each byte outside the address format's plain set, so that a comma or semicolon in a
// folder name cannot split the address: "/a,b" becomes "/a%2cb", which unescape turns back.
std::string escape(std::string_view value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : value) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           c == '-' || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
        if (plain) {
            out += c;
        } else {
            // Where char is signed, a byte such as 0xC3 is negative, and its shift would index
            // before kDigits.
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xf];
        }
    }
    return out;
}

// Reads one entry: "unix:path=/tmp/a%20b,guid=12" gives File and "/tmp/a b"; keys other than path
// and abstract are checked for form and passed over. Another transport or a malformed pair gives
// the default endpoint, Kind::Other, which the caller takes as a bus it cannot ask.
BusEndpoint parseEntry(std::string_view entry) {
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos || entry.substr(0, colon) != "unix") {
        return {};
    }
    BusEndpoint endpoint;
    std::string_view rest = entry.substr(colon + 1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        // npos needs its own case: npos + 1 wraps to 0, and the same text would be read again
        // without end.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            return {};
        }
        const std::string_view key = pair.substr(0, equals);
        const std::optional<std::string> value = unescape(pair.substr(equals + 1));
        if (!value) {
            return {};
        }
        if (key == "path" || key == "abstract") {
            if (endpoint.kind != BusEndpoint::Kind::Other || value->empty()) {
                return {};
            }
            endpoint.kind = key == "path" ? BusEndpoint::Kind::File : BusEndpoint::Kind::Abstract;
            endpoint.name = *value;
        }
    }
    return endpoint;
}

// Absent lets the search go on to the next entry; Silent ends it, since something is there that
// the bus library might wait for.
enum class BusReply { Answers, Silent, Absent };

// Starts the bus handshake and waits for the bus's first line.
BusReply askBus(const BusEndpoint& endpoint, int deadlineMs) {
    UnixAddress address;
    if (!toUnixAddress(endpoint.name, endpoint.kind == BusEndpoint::Kind::Abstract, address)) {
        return BusReply::Absent;
    }
    const Connection connection = connectWithin(address, deadlineMs);
    if (connection.reach != Reach::Connected) {
        return connection.reach == Reach::Busy ? BusReply::Silent : BusReply::Absent;
    }
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end: 1 + 14 characters = 15. The user number follows as the hexadecimal codes of its decimal
    // digits, so 1000 is sent as 31303030.
    std::string hello("\0AUTH EXTERNAL ", 15);
    for (const char c : std::to_string(::getuid())) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        hello += hex;
    }
    hello += "\r\n";
    if (!sendWithin(connection.fd.get(), hello, deadlineMs)) {
        return BusReply::Silent;
    }
    // Any line (accepted or refused) shows a bus that answers.
    return readLineWithin(connection.fd.get(), kLineLimit, deadlineMs).empty() ? BusReply::Silent
                                                                               : BusReply::Answers;
}
} // namespace

std::vector<BusEndpoint> parseBusAddress(std::string_view address) {
    std::vector<BusEndpoint> endpoints;
    while (!address.empty()) {
        const std::size_t semicolon = address.find(';');
        if (const std::string_view entry = address.substr(0, semicolon); !entry.empty()) {
            endpoints.push_back(parseEntry(entry));
        }
        address = semicolon == std::string_view::npos ? std::string_view() : address.substr(semicolon + 1);
    }
    return endpoints;
}

std::string usableSessionBusAddress(const std::optional<std::string>& address,
                                    const std::string& runtimeFolder) {
    if (!address) {
        // Where the bus library looks when the address is unset; said outright, so that it does not
        // go on to start a bus of its own when this one is not to its liking.
        struct stat status {};
        const std::string socket = runtimeFolder + "/bus";
        if (runtimeFolder.empty() || ::lstat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
            askBus({BusEndpoint::Kind::File, socket}, kBusAnswerMs) != BusReply::Answers) {
            return kNoBusAddress;
        }
        return "unix:path=" + escape(socket);
    }
    // The bus library takes the entries in turn and keeps the first that connects.
    for (const BusEndpoint& endpoint : parseBusAddress(*address)) {
        if (endpoint.kind == BusEndpoint::Kind::Other) {
            return kNoBusAddress; // one we cannot ask: it may be one that never answers
        }
        switch (askBus(endpoint, kBusAnswerMs)) {
        case BusReply::Answers:
            // The whole address is kept: the entries before this one were absent, so the bus
            // library passes over them too.
            return *address;
        case BusReply::Silent:
            return kNoBusAddress;
        case BusReply::Absent:
            break;
        }
    }
    return kNoBusAddress;
}

namespace {
// Keeps unset apart from empty: unset sends usableSessionBusAddress to the runtime folder, while
// an empty address has no entries and ends as kNoBusAddress.
std::optional<std::string> environment(const char* name) {
    if (const char* value = std::getenv(name)) {
        return std::string(value);
    }
    return std::nullopt;
}
} // namespace

void useOnlyAnsweringSessionBus() {
    const std::optional<std::string> address = environment("DBUS_SESSION_BUS_ADDRESS");
    const std::string usable = usableSessionBusAddress(address, environment("XDG_RUNTIME_DIR").value_or(""));
    if (usable != address) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", usable.c_str(), 1);
    }
}

bool sessionBusAnswers() {
    return usableSessionBusAddress(environment("DBUS_SESSION_BUS_ADDRESS"),
                                   environment("XDG_RUNTIME_DIR").value_or("")) != kNoBusAddress;
}
