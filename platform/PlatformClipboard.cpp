/*
 * Reads text from the installed source, or from SDL when none is installed, and converts it from
 * UTF-8 to Windows-1252.
 */
#include "platform/PlatformClipboard.h"

#include <SDL.h>

#include "platform/PlatformWindowState.h"
#include "platform/Windows1252.h"

namespace {

class SdlClipboard : public ClipboardSource {
public:
    bool ReadText(std::string* utf8) override
    {
        if (!platform_detail::EnsureVideo() || !SDL_HasClipboardText()) {
            return false;
        }
        char* text = SDL_GetClipboardText();
        if (text == nullptr) {
            return false;
        }
        *utf8 = text;
        // SDL allocates the text and the caller must release it with SDL_free.
        SDL_free(text);
        // SDL reports a failed read as an empty string, so empty counts as no text.
        return !utf8->empty();
    }
};

ClipboardSource* installed = nullptr;

}  // namespace

void PlatformSetClipboardSource(ClipboardSource* source) { installed = source; }

bool PlatformGetClipboardText(std::string* text)
{
    static SdlClipboard sdl;
    ClipboardSource& source = installed != nullptr ? *installed : sdl;
    std::string utf8;
    if (!source.ReadText(&utf8)) {
        return false;
    }
    *text = Windows1252FromUtf8(utf8);
    return true;
}
