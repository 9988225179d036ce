#pragma once

#include <cstddef>
#include <string_view>

// Writes a file whole or not at all: the bytes go to a temporary file in the
// same directory, every write and the close are checked, the data is synced,
// and only then is the temporary renamed over the target. A failure at any
// step removes the temporary and leaves the old file as it was.
//
// A temporary is named after its file: "<name>.tmp<pid>_<n>", the writing
// process's id and an attempt number. What a killed or crashed write left
// is removed by the next write of the same file: its temporaries whose
// process is gone (this one's own id included), never another file's.
class AtomicFile {
public:
    // False, with errno telling why, when the file could not be written.
    static bool Write(const char* path, const void* data, size_t size);
    static bool Write(const char* path, std::string_view data);

    static constexpr char TemporaryMark[] = ".tmp";
    // Whether candidate is the name of a temporary of the file fileName (both
    // names without their folder); pid receives the writer's process id.
    static bool IsTemporaryOf(std::string_view candidate, std::string_view fileName, long long* pid = nullptr);

    // Removes from the folder (a GameFiles name) what killed or crashed
    // writes left of every file whose name isFile accepts, by the same rule
    // as a write does for its own file.
    static void RemoveStaleTemporaries(std::string_view folder, bool (*isFile)(std::string_view fileName));

    // Test seam: called with the temporary's path just before the rename; a
    // hook that returns false makes the write fail there, with the errno it
    // set, else as a full disk would (errno ENOSPC). Null (the default)
    // means no hook.
    using BeforeRenameHook = bool (*)(const char* tempPath);
    static void SetBeforeRenameHook(BeforeRenameHook hook);
    // Test seam: every sync of a write, the temporary's data and then its
    // folder, goes through the hook in place of fsync (the hook's result
    // counts as fsync's would). Null (the default) means fsync itself.
    using SyncHook = int (*)(int fd);
    static void SetSyncHook(SyncHook hook);
};
