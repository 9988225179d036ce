/*
 * Renames a file to the first free ".bad" name beside it, trying numbered names in turn, and
 * returns the name it got or an empty string.
 */
#include "engine/base/SetAside.h"

#include <cerrno>
#include <cstring>

#include "engine/base/GameFiles.h"

std::string SetAside::NameFor(std::string_view name, int n)
{
    std::string aside = std::string(name) + ".bad";
    // For "a.dat", 0 gives "a.dat.bad" and 2 gives "a.dat.bad.2".
    return n == 0 ? aside : aside + "." + std::to_string(n);
}

std::string SetAside::Move(std::string_view name, std::string* why)
{
    for (int n = 0; n < NameCount; ++n) {
        const std::string aside = NameFor(name, n);
        if (GameFiles::Exists(aside))
            continue;
        // Cleared so that a refusal that sets no errno is not reported with an old error.
        errno = 0;
        if (GameFiles::Rename(name, aside))
            return aside;
        // Saved before the Exists calls, whose lstat may overwrite it.
        const int error = errno;
        // Taken since the look above: the next name may still be free.
        if (GameFiles::Exists(aside))
            continue;
        if (!GameFiles::Exists(name)) {
            if (why)
                *why = "it is gone";
            return "";
        }
        if (why)
            *why = GameFiles::PathOf(aside) + ": " + (error != 0 ? std::strerror(error) : "the move failed");
        return "";
    }
    if (why)
        *why = "every name up to " + GameFiles::PathOf(NameFor(name, NameCount - 1)) + " is taken";
    return "";
}
