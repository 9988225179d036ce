#pragma once

#include <string>

// A lock on a folder of the game's files (a GameFiles name) that one process
// at a time holds. The system drops it when the process ends, however it
// ends, so a crash leaves nothing to clean up; the folder itself is not
// changed. A program started from the game does not inherit it.
class FolderLock {
public:
    enum class Outcome {
        Held,           // this lock holds the folder now
        HeldElsewhere,  // another process holds it
        Unavailable,    // the folder cannot be made or locked here
    };

    explicit FolderLock(std::string folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock unless this one holds it already; the folder is made
    // first when it is missing. Never waits.
    Outcome Take();
    // Whether this one holds the folder that the name stands for now.
    bool Held() const;
    void Release();

private:
    std::string folder;
    int fd = -1;
};
