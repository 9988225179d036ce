#include "engine/base/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/base/GameFiles.h"

namespace {

AtomicFile::BeforeRenameHook beforeRename = nullptr;
AtomicFile::SyncHook syncHook = nullptr;

int Sync(int fd)
{
    return syncHook ? syncHook(fd) : ::fsync(fd);
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A run of decimal digits at text[at...]: its value (capped above INT_MAX)
// and the position after it; false for none.
bool ReadDigitRun(std::string_view text, size_t& at, long long& value)
{
    const size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        if (value <= INT_MAX)
            value = value * 10 + (text[at] - '0');
        ++at;
    }
    return at > start;
}

// Whether another process with that id may still be writing its temporary.
// This process writes one file at a time, so a temporary bearing its own id
// is a dead process's whose id came round again.
bool WriterMayLive(long long pid)
{
    if (pid <= 0 || pid > INT_MAX || pid == ::getpid())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Removes from the folder at dir what killed or crashed writes left: the
// temporaries, named exactly as this writer names them, of every file whose
// name isFile accepts, none that a running process may still be writing.
template <typename IsFile>
void RemoveStaleTemporariesIn(const std::string& dir, IsFile isFile)
{
    DIR* folder = ::opendir(dir.c_str());
    if (!folder)
        return;
    const std::string_view mark = AtomicFile::TemporaryMark;
    while (const dirent* entry = ::readdir(folder)) {
        // The writer's id and attempt number follow the last mark.
        const std::string_view candidate = entry->d_name;
        const size_t at = candidate.rfind(mark);
        if (at == std::string_view::npos || !isFile(candidate.substr(0, at)))
            continue;
        long long pid = 0;
        if (AtomicFile::IsTemporaryOf(candidate, candidate.substr(0, at), &pid) && !WriterMayLive(pid))
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

// Makes the rename itself survive a power cut; a directory that cannot be
// opened or synced does not undo a write that has already happened.
void SyncDirectory(const std::string& dir)
{
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        Sync(fd);
        ::close(fd);
    }
}

}  // namespace

bool AtomicFile::Write(const char* path, const void* data, size_t size)
{
    if (!path || !*path || (size > 0 && !data))
        return false;
    if (!GameFiles::PrepareForWrite(path))
        return false;
    std::string target = GameFiles::PathOf(path);
    const std::string name = NameOf(target);
    RemoveStaleTemporariesIn(DirectoryOf(target), [&name](std::string_view file) { return file == name; });

    // A name of our own beside the target; one that is still there is
    // skipped rather than trusted.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + TemporaryMark + std::to_string(::getpid()) + "_" + std::to_string(attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    bool ok = WriteAll(fd, static_cast<const char*>(data), size);
    // The data is on the disk before its name is: a cut at any moment
    // leaves the old file or the whole new one.
    ok = ok && Sync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && beforeRename) {
        errno = 0;
        if (!beforeRename(temp.c_str())) {
            if (errno == 0)
                errno = ENOSPC;
            ok = false;
        }
    }
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        // errno tells the caller why, not the clean-up.
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    SyncDirectory(DirectoryOf(target));
    return true;
}

bool AtomicFile::Write(const char* path, std::string_view data)
{
    return Write(path, data.data(), data.size());
}

bool AtomicFile::IsTemporaryOf(std::string_view candidate, std::string_view fileName, long long* pid)
{
    const std::string_view mark = TemporaryMark;
    if (fileName.empty() || candidate.size() <= fileName.size() + mark.size() ||
        candidate.substr(0, fileName.size()) != fileName || candidate.substr(fileName.size(), mark.size()) != mark)
        return false;
    size_t at = fileName.size() + mark.size();
    long long writer = 0;
    long long attempt = 0;
    if (!ReadDigitRun(candidate, at, writer) || at >= candidate.size() || candidate[at] != '_')
        return false;
    ++at;
    if (!ReadDigitRun(candidate, at, attempt) || at != candidate.size())
        return false;
    if (pid)
        *pid = writer;
    return true;
}

void AtomicFile::RemoveStaleTemporaries(std::string_view folder, bool (*isFile)(std::string_view fileName))
{
    if (isFile && GameFiles::IsDirectory(folder))
        RemoveStaleTemporariesIn(GameFiles::PathOf(folder), isFile);
}

void AtomicFile::SetBeforeRenameHook(BeforeRenameHook hook)
{
    beforeRename = hook;
}

void AtomicFile::SetSyncHook(SyncHook hook)
{
    syncHook = hook;
}
