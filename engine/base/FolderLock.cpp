#include "engine/base/FolderLock.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/GameFiles.h"

FolderLock::FolderLock(std::string folder) : folder(std::move(folder)) {}

FolderLock::~FolderLock()
{
    Release();
}

bool FolderLock::Held() const
{
    // The name may stand for another folder by now (removed and made anew,
    // another player directory): the lock is on the one it was taken on.
    struct stat held {};
    struct stat named {};
    return fd >= 0 && ::fstat(fd, &held) == 0 && ::stat(GameFiles::PathOf(folder).c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

FolderLock::Outcome FolderLock::Take()
{
    if (Held())
        return Outcome::Held;
    Release();
    if (!GameFiles::MakeDirectory(folder))
        return Outcome::Unavailable;
    fd = ::open(GameFiles::PathOf(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Outcome::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Outcome::Held;
    const bool elsewhere = errno == EWOULDBLOCK;
    Release();
    return elsewhere ? Outcome::HeldElsewhere : Outcome::Unavailable;
}

void FolderLock::Release()
{
    // Closing, never unlocking: a process forked from this one shares the
    // lock, and an unlock in either would drop it for both.
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}
