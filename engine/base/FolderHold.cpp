#include "engine/base/FolderHold.h"

#include <cerrno>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/GameFiles.h"

FolderHold::FolderHold(std::string folder, std::string lockName)
    : folder(std::move(folder)), lockName(std::move(lockName))
{
}

FolderHold::~FolderHold()
{
    Release();
}

FolderHold::Outcome FolderHold::Share(int waitMs)
{
    return Take(LOCK_SH, false, waitMs);
}

FolderHold::Outcome FolderHold::TakeAlone(int waitMs)
{
    return Take(LOCK_EX, true, waitMs);
}

FolderHold::Outcome FolderHold::Take(int how, bool make, int waitMs)
{
    // A hold had the other way is given up first: flock would convert it,
    // dropping it on the way.
    Release();
    const std::string name = folder.empty() ? lockName : folder + "/" + lockName;
    // A lock file of its own folder: a reader finds that folder missing at the open.
    const bool ready = folder.empty() ? !make || GameFiles::PrepareForWrite(name)
                                      : make ? GameFiles::MakeDirectory(folder) : GameFiles::IsDirectory(folder);
    if (!ready)
        return Outcome::Unavailable;
    // Never a link, never waiting on a FIFO; only a regular file is held.
    const std::string path = GameFiles::PathOf(name);
    fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        Release();
        if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return Outcome::NotAFile;
        errno = error;
        return Outcome::Unavailable;
    }
    // The others hold it for a few file steps: a millisecond at a time.
    const timespec pause{0, 1000 * 1000};
    for (int waited = 0;; ++waited) {
        if (::flock(fd, how | LOCK_NB) == 0)
            return Outcome::Held;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            Release();
            errno = error;
            return Outcome::Unavailable;
        }
        if (waited >= waitMs) {
            Release();
            return Outcome::Busy;
        }
        ::nanosleep(&pause, nullptr);
    }
}

void FolderHold::Release()
{
    // Closing, never unlocking: a process forked from this one shares the
    // hold, and an unlock in either would drop it for both.
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}
