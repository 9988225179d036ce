#include "platform/PlatformMessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/MessageLines.h"
#include "platform/PlatformWindowState.h"
#include "platform/Windows1252.h"

namespace {

// A box waits for a click: never show one where nobody can see it.
bool CanShowBox()
{
    if (std::getenv("ZORBLAT2_NO_MESSAGE_BOX") != nullptr) {
        return false;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && platform_detail::VideoIsDummy()) {
        return false;
    }
    if (platform_detail::IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"))) {
        return false;
    }
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// The box grows with its longest line and is not wrapped by the desktop:
// lines of this many characters keep it within 800 pixels (the game's
// frame) in the message box's font.
constexpr std::size_t BoxLineChars = 72;

void ShowOnTheDesktop(const char* caption, const char* text, bool error)
{
    if (CanShowBox()) {
        SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr);
    }
}

MessageBoxShow show = ShowOnTheDesktop;

}  // namespace

void SetMessageBoxShow(MessageBoxShow newShow)
{
    show = newShow != nullptr ? newShow : ShowOnTheDesktop;
}

int PlatformMessageBox(const char* text, const char* caption, unsigned style)
{
    const std::string body = Utf8FromWindows1252(text != nullptr ? text : "");
    const std::string title = Utf8FromWindows1252(caption != nullptr ? caption : "");
    if (title.empty()) {
        std::fprintf(stderr, "%s\n", body.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
    }
    std::fflush(stderr);
    const std::string lines = Utf8FromWindows1252(BreakIntoLines(text != nullptr ? text : "", BoxLineChars));
    show(title.c_str(), lines.c_str(), (style & MB_ICONERROR) != 0);
    return IDOK;
}
