/*
 * On Linux, looks through the environment for a sign of a usable display and returns a message
 * only when it finds none. A platform chosen for Qt or a Wayland display ends the check before
 * DISPLAY is read. On other systems the result is empty.
 */
#include "shell/DisplayCheck.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {
std::string_view env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// A local X display ":N" has a socket that must exist for a connection to work.
bool localXDisplayMissing(std::string_view display) {
    if (display.empty() || display.front() != ':') {
        return false;
    }
    std::string_view number = display.substr(1);
    // ":0.1" is screen 1 of display 0: the cut at the dot leaves "0", so the socket is X0. In ":0"
    // there is no dot, and npos keeps the number whole.
    number = number.substr(0, number.find('.'));
    if (number.empty()) {
        return false;
    }
    std::error_code error;
    return !std::filesystem::exists("/tmp/.X11-unix/X" + std::string(number), error);
}
} // namespace

std::string missingDisplayReason() {
#if defined(__linux__)
    if (!env("QT_QPA_PLATFORM").empty() || !env("WAYLAND_DISPLAY").empty()) {
        return {};
    }
    const std::string_view display = env("DISPLAY");
    if (display.empty()) {
        return "Zelvane needs a graphical desktop, and none was found (DISPLAY is not set).";
    }
    if (localXDisplayMissing(display)) {
        return "Zelvane needs a graphical desktop, and the display " + std::string(display) +
               " is not running.";
    }
#endif
    return {};
}
