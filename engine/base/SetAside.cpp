#include "engine/base/SetAside.h"

#include "engine/base/GameFiles.h"

std::string SetAside::NameFor(std::string_view name, int n)
{
    std::string aside = std::string(name) + ".bad";
    return n == 0 ? aside : aside + "." + std::to_string(n);
}

std::string SetAside::Move(std::string_view name)
{
    for (int n = 0; n < NameCount; ++n) {
        const std::string aside = NameFor(name, n);
        if (GameFiles::Exists(aside))
            continue;
        // A rename that still finds the name taken tries the next one.
        if (GameFiles::Rename(name, aside))
            return aside;
        if (!GameFiles::Exists(name))
            return "";
    }
    return "";
}
