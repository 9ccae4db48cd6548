#include "shell/DisplayCheck.h"

#include "engine/UniqueFd.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const std::string kPrefix = "Zelvane needs a graphical desktop, and ";

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The platform's name: an entry may carry arguments after a colon ("xcb:dpiawareness=1").
std::string nameOf(std::string_view entry) {
    return lowered(entry.substr(0, entry.find(':')));
}

bool isWayland(std::string_view name) {
    return name.substr(0, 7) == "wayland";
}

std::vector<std::string> splitList(std::string_view list) {
    std::vector<std::string> entries;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(';'), list.size());
        if (end > 0) {
            entries.emplace_back(list.substr(0, end));
        }
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return entries;
}

// The platforms to try, in order: those asked for, then the session's other window systems, which
// can show the window as well (Xwayland on a Wayland desktop, a compositor beside an X server).
std::vector<std::string> candidates(const DisplayProbe& probe) {
    const bool waylandSession = !probe.variable("WAYLAND_DISPLAY").empty() ||
                                !probe.variable("WAYLAND_SOCKET").empty() ||
                                lowered(probe.variable("XDG_SESSION_TYPE")) == "wayland";
    std::vector<std::string> entries = splitList(probe.variable("QT_QPA_PLATFORM"));
    const bool askedForOther = std::any_of(entries.begin(), entries.end(), [](const std::string& entry) {
        const std::string name = nameOf(entry);
        return !isWayland(name) && name != "xcb";
    });
    if (askedForOther) {
        return entries; // offscreen, vnc and the like: what was asked, and nothing else
    }
    const auto listed = [&entries](bool wayland) {
        return std::any_of(entries.begin(), entries.end(), [wayland](const std::string& entry) {
            return isWayland(nameOf(entry)) == wayland;
        });
    };
    for (const bool wayland : waylandSession ? std::vector{true, false} : std::vector{false, true}) {
        if (!listed(wayland) && (!wayland || waylandSession)) {
            entries.emplace_back(wayland ? "wayland" : "xcb");
        }
    }
    return entries;
}

// Why the X display named by DISPLAY cannot be reached; empty when it can, or when it is not local
// (a forwarded one is left for Qt to try).
std::string missingXDisplay(const DisplayProbe& probe) {
    const std::string display = probe.variable("DISPLAY");
    if (display.empty()) {
        return "DISPLAY is not set";
    }
    std::string_view number = display;
    if (number.substr(0, 5) == "unix:") {
        number.remove_prefix(4);
    }
    if (number.empty() || number.front() != ':') {
        return {};
    }
    number.remove_prefix(1);
    number = number.substr(0, number.find('.'));
    if (number.empty()) {
        return {};
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::string(number);
    if (probe.socketAnswers(socket) || probe.socketAnswers("@" + socket)) {
        return {};
    }
    return "the X display " + display + " is not running";
}

// As the Wayland client library finds the compositor: a socket handed over, an absolute path, or a
// name in the runtime folder (wayland-0 when none is given).
std::string missingWaylandDisplay(const DisplayProbe& probe) {
    if (!probe.variable("WAYLAND_SOCKET").empty()) {
        return {};
    }
    std::string name = probe.variable("WAYLAND_DISPLAY");
    if (name.empty()) {
        name = "wayland-0";
    }
    std::string path = name;
    if (name.front() != '/') {
        const std::string runtime = probe.variable("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return "the Wayland display " + name + " cannot be found (XDG_RUNTIME_DIR is not set)";
        }
        path = runtime + "/" + name;
    }
    return probe.socketAnswers(path) ? std::string() : "the Wayland display " + name + " is not running";
}

std::string whyNot(const DisplayProbe& probe, const std::string& entry) {
    const std::string name = nameOf(entry);
    if (!probe.hasPlatformPlugin(name)) {
        return "Qt's platform plugin \"" + name + "\" is not installed" +
               (isWayland(name) ? " (it comes with qt6-wayland)" : "");
    }
    if (isWayland(name)) {
        return missingWaylandDisplay(probe);
    }
    return name == "xcb" ? missingXDisplay(probe) : std::string();
}

// The real system's.
class SystemProbe final : public DisplayProbe {
public:
    explicit SystemProbe(std::string platformOption) : platformOption_(std::move(platformOption)) {}

    std::string variable(const char* name) const override {
        if (!platformOption_.empty() && std::string_view(name) == "QT_QPA_PLATFORM") {
            return platformOption_;
        }
        const char* value = std::getenv(name);
        return value ? value : "";
    }

    bool hasPlatformPlugin(std::string_view key) const override { return platformPluginInstalled(key); }

    bool socketAnswers(const std::string& path) const override {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const bool abstract = !path.empty() && path.front() == '@';
        if (path.size() >= sizeof address.sun_path) {
            return false;
        }
        std::memcpy(address.sun_path, path.data(), path.size());
        if (abstract) {
            address.sun_path[0] = '\0';
        }
        const socklen_t length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 0 : 1));
        // Without blocking: a server whose queue is full (frozen) would hold the start up here. It is
        // there all the same, and Qt waits for it as it always has.
        const UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!fd.isOpen()) {
            return false;
        }
        return ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0 ||
               errno == EAGAIN;
    }

private:
    std::string platformOption_;
};
} // namespace

// Qt finds a platform plugin by the keys in its metadata, which can be read without loading it.
bool platformPluginInstalled(std::string_view key) {
    QStringList folders;
    const QString extra = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"));
    if (!extra.isEmpty()) {
        folders << extra;
    }
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        folders << folder + QStringLiteral("/platforms");
    }
    const QString wanted = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QPluginLoader plugin(dir.filePath(file));
            const QJsonArray keys = plugin.metaData()
                                        .value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            for (const auto& found : keys) {
                if (found.toString().compare(wanted, Qt::CaseInsensitive) == 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

DisplayChoice chooseDisplay(const DisplayProbe& probe) {
    const std::vector<std::string> entries = candidates(probe);
    if (entries == std::vector<std::string>{"xcb"} && probe.variable("DISPLAY").empty() &&
        probe.variable("QT_QPA_PLATFORM").empty()) {
        // Nothing says where a desktop might be.
        return {{}, kPrefix + "none was found (DISPLAY is not set)."};
    }
    std::string reasons;
    for (const std::string& entry : entries) {
        const std::string reason = whyNot(probe, entry);
        if (reason.empty()) {
            return {entry, {}};
        }
        reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    return {{}, kPrefix + "cannot show its window: " + reasons + "."};
}

DisplayChoice chooseDisplay(const std::string& platformOption) {
#if defined(__linux__)
    return chooseDisplay(SystemProbe(platformOption));
#else
    return {};
#endif
}
