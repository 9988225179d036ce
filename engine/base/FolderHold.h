#pragma once

#include <string>

// A hold on a folder of the game's files (a GameFiles name) across the
// processes of the game: readers share it, a writer has it alone. It lies
// on a lock file of its own in the folder, apart from FolderLock's lock on
// the folder itself, and the system drops it when the process ends, however
// it ends. A program started from the game does not inherit it.
//
// One hold object a process: two in one process would keep each other out.
class FolderHold {
public:
    enum class Outcome {
        Held,         // this hold is had as asked now
        Busy,         // another process kept it for longer than the wait
        Unavailable,  // the folder or its lock file cannot be had (missing, read-only); errno says why
        NotAFile,     // what stands under the lock file's name is no regular file (a folder, a link, a FIFO)
    };

    // lockName: the lock file's name within the folder. With no folder,
    // lockName is itself a GameFiles name, held in the folder it lies in
    // ("Zorblat2.dat.hold": the player directory).
    FolderHold(std::string folder, std::string lockName);
    ~FolderHold();
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

    // Shares the hold, waiting up to waitMs while a writer has it. A reader
    // never makes the folder: without it there is nothing to hold.
    Outcome Share(int waitMs);
    // Has the hold alone, waiting up to waitMs for the others to leave; the
    // folder and the lock file are made when missing.
    Outcome TakeAlone(int waitMs);
    // Gives the hold up, shared or alone.
    void Release();
    bool Held() const { return fd >= 0; }

private:
    Outcome Take(int how, bool make, int waitMs);

    std::string folder;
    std::string lockName;
    int fd = -1;
};
