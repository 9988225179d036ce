#include "engine/base/GameFiles.h"

#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/LevelSetNames.h"
#include "platform/PlatformDataHome.h"

namespace {

constexpr std::string_view optionsName = "Zorblat2.dat";
constexpr std::string_view customName = LevelSetNames::CustomSet;

// What a file of each kind may weigh at most; far above anything the game
// writes or ships, far below what would stall it.
constexpr long long MiB = 1024 * 1024;
// Options, name, top 10 and one saved game take a few kilobytes.
constexpr long long OptionsLimit = 1 * MiB;
// The largest board the map takes (25 x 25 rooms), every cell a monster
// with its two settings, takes 4 MB as the editor writes it.
constexpr long long LevelLimit = 8 * MiB;
// The shipped demos take tens of kilobytes.
constexpr long long DemoLimit = 16 * MiB;
// The biggest shipped clip takes half a megabyte.
constexpr long long DataLimit = 64 * MiB;

bool StartsWith(std::string_view name, std::string_view start)
{
    return name.size() > start.size() && name.substr(0, start.size()) == start;
}

bool playerDirectorySet = false;
std::string& PlayerDirectoryStore()
{
    static std::string directory;
    return directory;
}

bool EntryExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

GameFiles::BeforeReadHook beforeRead = nullptr;

// Whether a test's read hook makes this step fail, as a failing disk would.
bool ReadRefused(const std::string& path, GameFiles::ReadStep step)
{
    if (!beforeRead)
        return false;
    errno = 0;
    if (beforeRead(path.c_str(), step))
        return false;
    if (errno == 0)
        errno = EIO;
    return true;
}

// Opens path for reading only when it is a regular file within limit. The
// open does not wait for a writer (a FIFO) nor a device; the test is made on
// the file opened, so nothing can be swapped in between.
std::FILE* OpenForReading(const std::string& path, const char* mode, long long limit)
{
    if (ReadRefused(path, GameFiles::ReadStep::Open))
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) {
        ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, mode);
    if (!file)
        ::close(fd);
    return file;
}

GameFiles::BeforeMakeDirectoryHook beforeMakeDirectory = nullptr;

// mkdir, unless a test's hook makes it fail as a failing disk would.
int MakeOneDirectory(const std::string& path)
{
    if (beforeMakeDirectory) {
        errno = 0;
        if (!beforeMakeDirectory(path.c_str())) {
            if (errno == 0)
                errno = EIO;
            return -1;
        }
    }
    return ::mkdir(path.c_str(), 0777);
}

// mkdir -p of an absolute or relative path.
bool MakeDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (!part.empty() && MakeOneDirectory(part) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The options-and-scores file and every name set aside beside it.
bool IsOptionsName(std::string_view name)
{
    return name == optionsName || (name.starts_with(optionsName) && name[optionsName.size()] == '.');
}

// The custom level set: its folder and everything in it.
bool IsCustomSetName(std::string_view name)
{
    return name == customName || (name.starts_with(customName) && name[customName.size()] == '/');
}

// Without a player directory a player name stays as it is for messages,
// but no operation of GameFiles touches it.
bool IsUnkeptPlayerName(std::string_view name)
{
    return GameFiles::IsPlayerName(name) && !GameFiles::PlayerFilesKept();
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
    return IsOptionsName(name) || IsCustomSetName(name);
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

bool GameFiles::PlayerFilesKept()
{
    return !PlayerDirectory().empty();
}

std::string GameFiles::PathOf(std::string_view name)
{
    if (IsPlayerName(name) && PlayerFilesKept())
        return PlayerDirectory() + "/" + std::string(name);
    return std::string(name);
}

GameFiles::Kind GameFiles::KindOf(std::string_view name)
{
    if (IsOptionsName(name))
        return Kind::Options;
    if ((StartsWith(name, LevelSetNames::StandardSet) && name[LevelSetNames::StandardSet.size()] == '/') ||
        (IsCustomSetName(name) && name != customName))
        return Kind::Level;
    if (StartsWith(name, "demo/"))
        return Kind::Demo;
    return Kind::Data;
}

long long GameFiles::SizeLimit(Kind kind)
{
    switch (kind) {
    case Kind::Options:
        return OptionsLimit;
    case Kind::Level:
        return LevelLimit;
    case Kind::Demo:
        return DemoLimit;
    case Kind::Data:
        break;
    }
    return DataLimit;
}

bool GameFiles::PrepareForWrite(std::string_view name)
{
    if (IsUnkeptPlayerName(name))
        return false;
    std::string path = PathOf(name);
    std::string folder = FolderOf(path);
    if (IsPlayerName(name) && !MakeDirectories(PlayerDirectory()))
        return false;
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::FILE* GameFiles::Open(std::string_view name, const char* mode)
{
    if (!mode || IsUnkeptPlayerName(name))
        return nullptr;
    if (mode[0] == 'r')
        return OpenForReading(PathOf(name), mode, SizeLimit(KindOf(name)));
    if (IsPlayerName(name) && !PrepareForWrite(name))
        return nullptr;
    return std::fopen(PathOf(name).c_str(), mode);
}

std::FILE* GameFiles::OpenPath(const std::string& path, Kind kind)
{
    return OpenForReading(path, "rb", SizeLimit(kind));
}

bool GameFiles::ReadPath(const std::string& path, Kind kind, std::string& bytes)
{
    std::FILE* file = OpenPath(path, kind);
    if (!file)
        return false;
    std::string read;
    char chunk[65536];
    size_t n = 0;
    bool failed = ReadRefused(path, ReadStep::Read);
    while (!failed && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        read.append(chunk, n);
        // A file that grows while it is read stops at its limit all the same.
        if (static_cast<long long>(read.size()) > SizeLimit(kind)) {
            errno = EINVAL;
            failed = true;
        }
    }
    failed = failed || std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        errno = error;
        return false;
    }
    bytes = std::move(read);
    return true;
}

ReadOutcome GameFiles::ReadWhole(std::string_view name, std::string& bytes)
{
    if (IsUnkeptPlayerName(name)) {
        errno = ENOENT;
        return ReadOutcome::Missing;
    }
    if (ReadPath(PathOf(name), KindOf(name), bytes))
        return ReadOutcome::Read;
    const int error = errno;
    const ReadOutcome outcome = ReadOutcomeOfError(error);
    errno = error;
    return outcome;
}

bool GameFiles::IsRegularFile(std::string_view name)
{
    struct stat st {};
    return !IsUnkeptPlayerName(name) && ::stat(PathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool GameFiles::Exists(std::string_view name)
{
    return !IsUnkeptPlayerName(name) && EntryExists(PathOf(name));
}

bool GameFiles::PathExists(const std::string& path)
{
    return EntryExists(path);
}

bool GameFiles::IsDirectory(std::string_view name)
{
    struct stat st {};
    return !IsUnkeptPlayerName(name) && ::stat(PathOf(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> GameFiles::ListFolder(std::string_view name, bool* listed)
{
    std::vector<std::string> names;
    if (listed)
        *listed = true;
    if (IsUnkeptPlayerName(name))
        return names;
    const std::string path = PathOf(name);
    DIR* folder = ReadRefused(path, ReadStep::List) ? nullptr : ::opendir(path.c_str());
    if (!folder) {
        // No folder lists as an empty one; a folder that cannot be listed
        // is no empty one.
        if (listed && ReadOutcomeOfError(errno) == ReadOutcome::DiskFailed)
            *listed = false;
        return names;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view entryName = entry->d_name;
        if (entryName != "." && entryName != "..")
            names.emplace_back(entryName);
    }
    const int error = errno;
    ::closedir(folder);
    if (error != 0) {
        names.clear();
        if (listed)
            *listed = false;
        errno = error;
    }
    return names;
}

bool GameFiles::MakeDirectory(std::string_view name)
{
    if (IsUnkeptPlayerName(name) || (IsPlayerName(name) && !MakeDirectories(PlayerDirectory())))
        return false;
    std::string path = PathOf(name);
    if (MakeOneDirectory(path) != 0 && errno != EEXIST)
        return false;
    return IsDirectory(name);
}

bool GameFiles::IsSameFile(std::string_view first, std::string_view second)
{
    struct stat a {};
    struct stat b {};
    return !IsUnkeptPlayerName(first) && !IsUnkeptPlayerName(second) && ::lstat(PathOf(first).c_str(), &a) == 0 &&
           ::lstat(PathOf(second).c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

namespace {

GameFiles::BeforeRenameHook beforeRename = nullptr;
GameFiles::BeforeRemoveHook beforeRemove = nullptr;
bool noReplaceRenameRefused = false;

// Whether a test's hook makes the call fail here; errno is then what the
// hook set, else EACCES (a folder that cannot be changed).
template <typename Hook, typename... Paths>
bool HookRefuses(Hook hook, Paths... paths)
{
    if (!hook)
        return false;
    errno = 0;
    if (hook(paths...))
        return false;
    if (errno == 0)
        errno = EACCES;
    return true;
}

}  // namespace

bool GameFiles::Rename(std::string_view from, std::string_view to)
{
    std::string source = PathOf(from);
    std::string target = PathOf(to);
    if (IsUnkeptPlayerName(from) || !EntryExists(source)) {
        errno = ENOENT;
        return false;
    }
    if (!PrepareForWrite(to))
        return false;
    if (HookRefuses(beforeRename, source.c_str(), target.c_str()))
        return false;
    if (noReplaceRenameRefused) {
        errno = EINVAL;
    } else if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a hard link fails on an
    // existing target just the same (and on a folder, which then stays).
    // Between the two calls the entry stands under both names.
    if (EntryExists(target)) {
        errno = EEXIST;
        return false;
    }
    if (::link(source.c_str(), target.c_str()) != 0)
        return false;
    if (!HookRefuses(beforeRemove, source.c_str()) && ::unlink(source.c_str()) == 0)
        return true;
    const int error = errno;
    ::unlink(target.c_str());
    errno = error;
    return false;
}

bool GameFiles::Remove(std::string_view name)
{
    if (IsUnkeptPlayerName(name))
        return false;
    const std::string path = PathOf(name);
    return !HookRefuses(beforeRemove, path.c_str()) && ::unlink(path.c_str()) == 0;
}

void GameFiles::SetBeforeRemoveHook(BeforeRemoveHook hook)
{
    beforeRemove = hook;
}

void GameFiles::SetBeforeMakeDirectoryHook(BeforeMakeDirectoryHook hook)
{
    beforeMakeDirectory = hook;
}

void GameFiles::SetBeforeReadHook(BeforeReadHook hook)
{
    beforeRead = hook;
}

void GameFiles::SetBeforeRenameHook(BeforeRenameHook hook)
{
    beforeRename = hook;
}

void GameFiles::SetNoReplaceRenameRefused(bool refused)
{
    noReplaceRenameRefused = refused;
}
