// Which window system the program starts Qt on, or why it cannot start: asked before Qt, which would
// abort on a platform that cannot start.
#include "shell/DisplayCheck.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {
using rows::PrintTo;

const std::set<std::string> kAllPlugins = {"xcb", "wayland", "wayland-egl", "offscreen"};
const std::set<std::string> kNoWaylandPlugin = {"xcb", "offscreen"};
const std::set<std::string> kXServer = {"/tmp/.X11-unix/X5"};
const std::set<std::string> kCompositor = {"/run/user/7/wayland-1"};
const std::set<std::string> kBoth = {"/tmp/.X11-unix/X5", "/run/user/7/wayland-1"};
const std::set<std::string> kNone = {};

struct FakeProbe final : DisplayProbe {
    std::map<std::string, std::string> variables;
    std::set<std::string> plugins;
    std::set<std::string> sockets;
    std::string variable(const char* name) const override {
        const auto found = variables.find(name);
        return found == variables.end() ? std::string() : found->second;
    }
    bool hasPlatformPlugin(std::string_view key) const override {
        return plugins.count(std::string(key)) > 0;
    }
    bool socketAnswers(const std::string& path) const override { return sockets.count(path) > 0; }
};

struct DisplayCase {
    const char* name;
    std::map<std::string, std::string> variables;
    std::set<std::string> plugins;
    std::set<std::string> sockets;
    // The platform chosen, or empty when none can start.
    std::string platform;
    // Parts the message must hold when none can.
    std::vector<std::string> told;
};

const std::map<std::string, std::string> kWaylandSession = {
    {"XDG_RUNTIME_DIR", "/run/user/7"}, {"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_SESSION_TYPE", "wayland"}};

std::map<std::string, std::string> with(std::map<std::string, std::string> variables,
                                        const std::map<std::string, std::string>& more) {
    for (const auto& [name, value] : more) {
        variables[name] = value;
    }
    return variables;
}

class DisplayCheckTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCheckTest, ChoosesAPlatformThatCanStartOrSaysWhyNone) {
    const DisplayCase& row = GetParam();
    FakeProbe probe;
    probe.variables = row.variables;
    probe.plugins = row.plugins;
    probe.sockets = row.sockets;
    const DisplayChoice choice = chooseDisplay(probe);
    EXPECT_EQ(choice.platform, row.platform);
    if (row.platform.empty()) {
        EXPECT_EQ(choice.reason.rfind("Zelvane needs a graphical desktop, and ", 0), 0u) << choice.reason;
        for (const std::string& part : row.told) {
            EXPECT_NE(choice.reason.find(part), std::string::npos) << choice.reason << "\nlacks: " << part;
        }
    } else {
        EXPECT_EQ(choice.reason, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayCheckTest,
    testing::Values(
        DisplayCase{"NothingSet", {}, kAllPlugins, kBoth, "", {"none was found (DISPLAY is not set)"}},
        DisplayCase{"XServerRunning", {{"DISPLAY", ":5"}}, kAllPlugins, kXServer, "xcb", {}},
        DisplayCase{"XServerOnAnAbstractSocket",
                    {{"DISPLAY", ":5.0"}},
                    kAllPlugins,
                    {"@/tmp/.X11-unix/X5"},
                    "xcb",
                    {}},
        DisplayCase{
            "XServerGone", {{"DISPLAY", ":5"}}, kAllPlugins, kNone, "", {"the X display :5 is not running"}},
        DisplayCase{"ForwardedXIsLeftToQt", {{"DISPLAY", "localhost:10.0"}}, kAllPlugins, kNone, "xcb", {}},
        DisplayCase{"WaylandSession", kWaylandSession, kAllPlugins, kCompositor, "wayland", {}},
        DisplayCase{"WaylandSessionPrefersWaylandOverXwayland",
                    with(kWaylandSession, {{"DISPLAY", ":5"}}),
                    kAllPlugins,
                    kBoth,
                    "wayland",
                    {}},
        DisplayCase{"CompositorGoneNoX",
                    {{"XDG_RUNTIME_DIR", "/run/user/7"}, {"WAYLAND_DISPLAY", "nowhere-0"}},
                    kAllPlugins,
                    kBoth,
                    "",
                    {"the Wayland display nowhere-0 is not running", "DISPLAY is not set"}},
        DisplayCase{"CompositorGoneFallsBackToX",
                    with(kWaylandSession, {{"DISPLAY", ":5"}, {"WAYLAND_DISPLAY", "nowhere-0"}}),
                    kAllPlugins,
                    kXServer,
                    "xcb",
                    {}},
        DisplayCase{"NoWaylandPluginFallsBackToX",
                    with(kWaylandSession, {{"DISPLAY", ":5"}}),
                    kNoWaylandPlugin,
                    kBoth,
                    "xcb",
                    {}},
        DisplayCase{"NoWaylandPluginNoX",
                    kWaylandSession,
                    kNoWaylandPlugin,
                    kBoth,
                    "",
                    {"platform plugin \"wayland\" is not installed", "qt6-wayland", "DISPLAY is not set"}},
        DisplayCase{"AskedForWaylandWithNoCompositor",
                    {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/7"}},
                    kAllPlugins,
                    kNone,
                    "",
                    {"the Wayland display wayland-0 is not running"}},
        DisplayCase{"AskedForWaylandWithoutARuntimeFolder",
                    {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-1"}},
                    kAllPlugins,
                    kBoth,
                    "",
                    {"XDG_RUNTIME_DIR is not set"}},
        DisplayCase{"AskedForWaylandFallsBackToX",
                    {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":5"}},
                    kAllPlugins,
                    kXServer,
                    "xcb",
                    {}},
        DisplayCase{"AnAbsoluteWaylandDisplay",
                    {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "/run/user/7/wayland-1"}},
                    kAllPlugins,
                    kCompositor,
                    "wayland",
                    {}},
        DisplayCase{"AHandedOverWaylandSocket",
                    {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_SOCKET", "5"}},
                    kAllPlugins,
                    kNone,
                    "wayland",
                    {}},
        DisplayCase{"TheListIsTriedInOrder",
                    with(kWaylandSession, {{"QT_QPA_PLATFORM", "xcb;wayland"}, {"DISPLAY", ":5"}}),
                    kAllPlugins,
                    kBoth,
                    "xcb",
                    {}},
        DisplayCase{"TheSecondOfTheList",
                    with(kWaylandSession, {{"QT_QPA_PLATFORM", "xcb;wayland-egl"}, {"DISPLAY", ":5"}}),
                    kAllPlugins,
                    kCompositor,
                    "wayland-egl",
                    {}},
        DisplayCase{"ArgumentsAreKept",
                    {{"QT_QPA_PLATFORM", "xcb:nocursor"}, {"DISPLAY", ":5"}},
                    kAllPlugins,
                    kXServer,
                    "xcb:nocursor",
                    {}},
        DisplayCase{"OffscreenNeedsNoDisplay",
                    {{"QT_QPA_PLATFORM", "offscreen"}},
                    kAllPlugins,
                    kNone,
                    "offscreen",
                    {}},
        DisplayCase{"OffscreenAskedForIsNotReplaced",
                    {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":5"}},
                    {"xcb"},
                    kXServer,
                    "",
                    {"platform plugin \"offscreen\" is not installed"}}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

// The system's plugins are found by their keys (wayland from qt6-wayland, which scripts/setup
// installs), and a plugin that is not there is not.
TEST(DisplayCheck, FindsTheInstalledPlatformPluginsByTheirKeys) {
    for (const char* key : {"xcb", "offscreen", "wayland", "Wayland"}) {
        EXPECT_TRUE(platformPluginInstalled(key)) << key;
    }
    EXPECT_FALSE(platformPluginInstalled("no-such-platform"));
}
} // namespace
