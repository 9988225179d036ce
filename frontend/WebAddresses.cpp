/*
 * Lets an address reach the opener only after a check of its scheme and characters.
 */
#include "frontend/WebAddresses.h"

#include <cctype>
#include <string_view>

#include "engine/screen/ShellOpen.h"

void (*WebPageOpener)(const char* address) = ShellOpen;

namespace {

// The prefix must be lower case already, as only the text's letters are folded.
bool StartsWithNoCase(const std::string& text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

bool IsWebAddress(const std::string& address)
{
    const size_t scheme = StartsWithNoCase(address, "https://") ? 8 : StartsWithNoCase(address, "http://") ? 7 : 0;
    if (scheme == 0 || address.size() == scheme)
        return false;
    for (const char c : address) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes above 127 pass.
        if (b <= ' ' || b == 0x7F)
            return false;
    }
    return true;
}

bool OpenWebPage(const std::string& address)
{
    if (!IsWebAddress(address) || !WebPageOpener)
        return false;
    WebPageOpener(address.c_str());
    return true;
}
