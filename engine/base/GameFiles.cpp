#include "engine/base/GameFiles.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PlatformDataHome.h"

namespace {

constexpr std::string_view optionsName = "Zorblat2.dat";
constexpr std::string_view customName = "custom";

bool playerDirectorySet = false;
std::string& PlayerDirectoryStore()
{
    static std::string directory;
    return directory;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// mkdir -p of an absolute or relative path.
bool MakeDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool GameFiles::IsPlayerName(std::string_view name)
{
    if (name == optionsName)
        return true;
    if (name.size() > optionsName.size() && name.substr(0, optionsName.size()) == optionsName
        && name[optionsName.size()] == '.')
        return true;
    if (name == customName)
        return true;
    return name.size() > customName.size() && name.substr(0, customName.size()) == customName
        && name[customName.size()] == '/';
}

const std::string& GameFiles::PlayerDirectory()
{
    if (!playerDirectorySet) {
        PlayerDirectoryStore() = PlatformDataHome();
        playerDirectorySet = true;
    }
    return PlayerDirectoryStore();
}

void GameFiles::SetPlayerDirectory(std::string directory)
{
    PlayerDirectoryStore() = std::move(directory);
    playerDirectorySet = true;
}

std::string GameFiles::PathOf(std::string_view name)
{
    // Without a home the player's files stay in the working directory.
    if (IsPlayerName(name) && !PlayerDirectory().empty())
        return PlayerDirectory() + "/" + std::string(name);
    return std::string(name);
}

bool GameFiles::PrepareForWrite(std::string_view name)
{
    std::string path = PathOf(name);
    std::string folder = FolderOf(path);
    if (IsPlayerName(name) && !PlayerDirectory().empty() && !MakeDirectories(PlayerDirectory()))
        return false;
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::FILE* GameFiles::Open(std::string_view name, const char* mode)
{
    if (!mode)
        return nullptr;
    bool writing = mode[0] == 'w' || mode[0] == 'a';
    if (writing && IsPlayerName(name) && !PrepareForWrite(name))
        return nullptr;
    return std::fopen(PathOf(name).c_str(), mode);
}

bool GameFiles::IsRegularFile(std::string_view name)
{
    struct stat st {};
    return ::stat(PathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool GameFiles::IsDirectory(std::string_view name)
{
    struct stat st {};
    return ::stat(PathOf(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool GameFiles::MakeDirectory(std::string_view name)
{
    if (IsPlayerName(name) && !PlayerDirectory().empty() && !MakeDirectories(PlayerDirectory()))
        return false;
    std::string path = PathOf(name);
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
        return false;
    return IsDirectory(name);
}

bool GameFiles::Rename(std::string_view from, std::string_view to)
{
    std::string source = PathOf(from);
    std::string target = PathOf(to);
    if (!IsRegularFile(from) || !PrepareForWrite(to))
        return false;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a hard link fails on an
    // existing target just the same.
    if (Exists(target) || ::link(source.c_str(), target.c_str()) != 0)
        return false;
    return ::unlink(source.c_str()) == 0;
}

namespace {

GameFiles::BeforeRemoveHook beforeRemove = nullptr;

}  // namespace

bool GameFiles::Remove(std::string_view name)
{
    const std::string path = PathOf(name);
    if (beforeRemove && !beforeRemove(path.c_str())) {
        errno = EACCES;
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

void GameFiles::SetBeforeRemoveHook(BeforeRemoveHook hook)
{
    beforeRemove = hook;
}
