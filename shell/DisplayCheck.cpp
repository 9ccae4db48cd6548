#include "shell/DisplayCheck.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// A local X display ":N" has a socket that must exist for a connection to work.
bool LocalXDisplayMissing(std::string_view display) {
    if (display.empty() || display.front() != ':') {
        return false;
    }
    std::string_view number = display.substr(1);
    number = number.substr(0, number.find('.'));
    if (number.empty()) {
        return false;
    }
    std::error_code error;
    return !std::filesystem::exists("/tmp/.X11-unix/X" + std::string(number), error);
}
} // namespace

std::string Missing_Display_Reason() {
#if defined(__linux__)
    if (!Env("QT_QPA_PLATFORM").empty() || !Env("WAYLAND_DISPLAY").empty()) {
        return {};
    }
    const std::string_view display = Env("DISPLAY");
    if (display.empty()) {
        return "Zelvane needs a graphical desktop, and none was found (DISPLAY is not set).";
    }
    if (LocalXDisplayMissing(display)) {
        return "Zelvane needs a graphical desktop, and the display " + std::string(display) +
               " is not running.";
    }
#endif
    return {};
}
