#include "platform/PlatformDataHome.h"

#include <cstdlib>

std::string PlatformDataHome()
{
    // Only absolute paths count: a relative one would move with the working
    // directory, which is the data directory the game runs in.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/zorblat2";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.local/share/zorblat2";
    return {};
}
