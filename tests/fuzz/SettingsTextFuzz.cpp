// The settings' short text form, fed any bytes: an accepted text gives settings the front end of
// those limits allows, and their text reads back as the same settings.
#include "FuzzSupport.h"
#include "engine/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
void checkRoundTrip(std::string_view text, const SettingsLimits& limits, const char* front) {
    std::string error;
    const std::optional<Settings> settings = parseSettings(text, &error, limits);
    if (!settings) {
        require(!error.empty(), std::string(front) + ": a text was refused without a reason");
        return;
    }
    const std::string problem = settingsProblem(*settings, limits);
    require(problem.empty(), std::string(front) + ": accepted settings have a problem: " + problem);
    const std::string written = toText(*settings);
    std::string again;
    const std::optional<Settings> reread = parseSettings(written, &again, limits);
    require(reread.has_value(), std::string(front) + ": \"" + written + "\" does not read back: " + again);
    require(*reread == *settings, std::string(front) + ": \"" + written + "\" reads back as other settings");
    require(toText(*reread) == written, std::string(front) + ": \"" + written + "\" is written otherwise");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkRoundTrip(text, kWindowLimits, "window");
    checkRoundTrip(text, kCommandLineLimits, "command line");
    return 0;
}
