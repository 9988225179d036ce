/*
 * Open maps a file and keeps the view's address and length together, because Close needs both to
 * unmap it; a null address means nothing is mapped.
 */
#include "platform/FileMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

FileMapping::~FileMapping()
{
    Close();
}

bool FileMapping::Open(const char* path)
{
    Close();
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    void* view = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file must be turned away before the call.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        view = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping outlives the descriptor
    if (view == MAP_FAILED)
        return false;
    data = static_cast<const uint8_t*>(view);
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

void FileMapping::Close()
{
    if (data)
        ::munmap(const_cast<uint8_t*>(data), static_cast<size_t>(size));
    data = nullptr;
    size = 0;
}
