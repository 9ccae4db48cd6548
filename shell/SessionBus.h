#pragma once
// Whether the desktop session's message bus is there and answers. The bus library waits for a bus
// that accepts and never answers, and with an X display and no bus it starts a bus of its own that
// outlives the program; both are kept off by asking the bus first with a deadline of our own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of a bus address ("unix:path=/run/user/1000/bus;unix:abstract=/tmp/dbus-x").
struct BusEndpoint {
    enum class Kind { File, Abstract, Other };
    Kind kind = Kind::Other;
    std::string name; // the socket's file or abstract name; empty for Other
};
std::vector<BusEndpoint> parseBusAddress(std::string_view address);

// The address the bus library should use: `address` (DBUS_SESSION_BUS_ADDRESS, unset when null) or
// the bus socket in `runtimeFolder`, when a bus answers there in time; otherwise kNoBusAddress.
std::string usableSessionBusAddress(const std::optional<std::string>& address,
                                    const std::string& runtimeFolder);

// An address the bus library takes as "no bus": it neither waits nor starts one.
inline constexpr char kNoBusAddress[] = "disabled:";

// Points DBUS_SESSION_BUS_ADDRESS at the bus that answers, or at no bus. Before the application
// object exists, so that Qt's own modules (the platform theme, accessibility) see it too.
void useOnlyAnsweringSessionBus();

// Whether the session bus that DBUS_SESSION_BUS_ADDRESS (or the runtime folder) names answers.
bool sessionBusAnswers();
