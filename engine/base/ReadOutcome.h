#pragma once

#include <cerrno>

// Why a file was or was not read. Only what a file holds makes it bad: a
// read that the disk or the system failed says nothing of the file, which
// is then neither refused nor set aside, only tried again later.
enum class ReadOutcome {
    Read,
    Missing,     // nothing under the name
    NotAFile,    // a folder, a FIFO, a device, a link loop, a file over its kind's size: never read
    Damaged,     // read whole, but what it holds does not read
    DiskFailed,  // the open or a read failed for the disk's or the system's reason; errno tells
};

// What a failed open or read says, by the errno it left.
inline ReadOutcome ReadOutcomeOfError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:  // a file where a folder of the path should be: nothing under the name
        return ReadOutcome::Missing;
    case EINVAL:  // what the regular-file and size check refuses
    case EISDIR:
    case ELOOP:
        return ReadOutcome::NotAFile;
    default:
        return ReadOutcome::DiskFailed;
    }
}

// Whether the outcome is the file's own doing.
inline bool ReadOutcomeIsTheFiles(ReadOutcome outcome)
{
    return outcome == ReadOutcome::NotAFile || outcome == ReadOutcome::Damaged;
}
