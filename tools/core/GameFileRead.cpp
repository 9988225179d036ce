#include "tools/core/GameFileRead.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

bool ReadAsGameFile(const std::string& path, GameFiles::Kind kind, std::string& bytes)
{
    if (GameFiles::ReadPath(path, kind, bytes))
        return true;
    const int error = errno;
    if (error == EINVAL)
        throw std::runtime_error(path + " is not a regular file of at most " + SizeLimitText(kind));
    // A dangling link or a file without read permission is there all the same.
    if (GameFiles::PathExists(path))
        throw std::runtime_error(path + " does not read: " + std::strerror(error));
    return false;
}

std::string SizeLimitText(GameFiles::Kind kind)
{
    return std::to_string(GameFiles::SizeLimit(kind) / (1024 * 1024)) + " MB";
}
