#include "platform/PlatformShell.h"

#include <SDL.h>

#include <string>

#include "platform/Windows1252.h"

bool PlatformOpenDocument(const char* target)
{
    if (target == nullptr || *target == '\0') {
        return false;
    }
    // SDL starts the desktop's opener (xdg-open) directly, the target as its
    // one argument, without waiting for it.
    const std::string utf8 = Utf8FromWindows1252(target);
    return SDL_OpenURL(utf8.c_str()) == 0;
}
