#pragma once
// Chooses, before Qt starts, the window system to show the window on. Qt ends the program with an
// abort when the platform it was told to use cannot start (no plugin, no compositor, no X server), so
// the program looks first: the platforms QT_QPA_PLATFORM lists, or the session's, in order, falling
// back from Wayland to X and back; the first whose plugin is installed and whose display answers is
// the one. When none is, the user is told why.
#include <string>
#include <string_view>

struct DisplayChoice {
    // The QT_QPA_PLATFORM entry to start Qt with (its arguments kept); empty when Qt may choose.
    std::string platform;
    // Empty when a window can be shown; otherwise why not, for the user.
    std::string reason;
};

// What the choice looks at. The real one reads the environment, Qt's plugin folders and the sockets.
class DisplayProbe {
public:
    virtual ~DisplayProbe() = default;
    // An environment variable; empty when unset.
    virtual std::string variable(const char* name) const = 0;
    // Whether a platform plugin with this key is installed where Qt looks for one.
    virtual bool hasPlatformPlugin(std::string_view key) const = 0;
    // Whether a local socket takes a connection; a name starting with '@' is an abstract one.
    virtual bool socketAnswers(const std::string& path) const = 0;
};

DisplayChoice chooseDisplay(const DisplayProbe& probe);
// Whether Qt would find a platform plugin with this key (case aside) here.
bool platformPluginInstalled(std::string_view key);
// On this system; `platformOption` is the list given with Qt's -platform option, which Qt takes over
// QT_QPA_PLATFORM.
DisplayChoice chooseDisplay(const std::string& platformOption = {});
