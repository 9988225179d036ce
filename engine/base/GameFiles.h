#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ReadOutcome.h"

// The one place where the game's files are opened, probed, created, renamed
// and deleted. The code names every file by its relative name ("zb2.cfg",
// "levels/lev0000.cfg", "Zorblat2.dat", "custom/lev0003.cfg"). The player's
// own files, the options-and-scores file with what is set aside beside it
// ("Zorblat2.dat" and every name that begins "Zorblat2.dat.") and the custom
// level set (the folder "custom" and everything in it), live in the player's
// data directory, so they survive a rebuild of the data directory the program
// runs in, which may be read-only. Every other name, and every absolute path,
// is used as it is. Without a player directory the player's files are not
// kept at all: never in the data directory.
//
// A file is read only when it is a regular file (after following a link) no
// larger than its kind allows: a FIFO, a device or a folder never hangs or
// floods the game, it cannot be read like any other bad file.
class GameFiles {
public:
    enum class Kind { Options, Level, Demo, Data };

    // Where name lives on disk.
    static std::string PathOf(std::string_view name);
    static bool IsPlayerName(std::string_view name);
    // False when there is no player directory: player names then name no file.
    static bool PlayerFilesKept();

    static Kind KindOf(std::string_view name);
    // The largest file of the kind that is read.
    static long long SizeLimit(Kind kind);

    // For reading (a mode beginning with 'r'): an fopen of PathOf (name) that
    // opens only a regular file within its kind's size limit, null otherwise.
    // For writing a player file the player directory is created first.
    static std::FILE* Open(std::string_view name, const char* mode);
    // Open's reading rules for a path taken as it is, never moved to the
    // player directory (the files of a data set that lies elsewhere than
    // the working directory): a regular file within kind's size limit, or
    // null with errno EINVAL when what stands there is anything else.
    static std::FILE* OpenPath(const std::string& path, Kind kind);
    // The whole of the file OpenPath opens; false (errno as the open or the
    // read left it) when it does not open or a read fails.
    static bool ReadPath(const std::string& path, Kind kind, std::string& bytes);
    // The whole of the file Open reads under the name: Read, or why not
    // (errno as the failing call left it for DiskFailed). bytes is
    // untouched unless it was read.
    static ReadOutcome ReadWhole(std::string_view name, std::string& bytes);
    // A regular file that exists (after following a link; a folder is none).
    static bool IsRegularFile(std::string_view name);
    // Anything at all under the name, a dangling link included.
    static bool Exists(std::string_view name);
    // Exists for a path taken as it is.
    static bool PathExists(const std::string& path);
    static bool IsDirectory(std::string_view name);
    // The names of the folder's entries ("." and ".." aside), in no order;
    // none when it cannot be read. listed, where given, is false when the
    // listing failed for the disk's or the system's reason (errno tells),
    // true when it read the whole folder or there is no folder.
    static std::vector<std::string> ListFolder(std::string_view name, bool* listed = nullptr);
    // Creates the folder (and, for a player name, the player directory
    // beneath it); true when it exists afterwards.
    static bool MakeDirectory(std::string_view name);
    // Whether both names stand for one entry (two links of one file).
    static bool IsSameFile(std::string_view first, std::string_view second);
    // Moves what stands under the name as one directory entry (a link, a
    // special file or a folder as itself, never opened); refuses (false)
    // when to already exists, so a move never replaces another file. Where
    // the file system has no rename that refuses to replace, the entry is
    // linked under the new name and then unlinked under the old one: a kill
    // in between leaves it under both.
    static bool Rename(std::string_view from, std::string_view to);
    // Test seam: called with both paths before Rename moves anything; a hook
    // that returns false makes the move fail there, with the errno it set
    // (EACCES when it set none). Null (the default) means no hook.
    using BeforeRenameHook = bool (*)(const char* from, const char* to);
    static void SetBeforeRenameHook(BeforeRenameHook hook);
    // Test seam: every Rename takes the link-and-unlink way, as on a file
    // system that refuses the no-replace rename.
    static void SetNoReplaceRenameRefused(bool refused);
    static bool Remove(std::string_view name);
    // Test seam: called with the path before Remove deletes it, and before
    // the link-and-unlink way of Rename unlinks the old name; a hook that
    // returns false makes the deletion (or the move) fail there, with the
    // errno it set, else EACCES as a folder that cannot be changed would
    // (even for root). Null (the default) means no hook.
    using BeforeRemoveHook = bool (*)(const char* path);
    static void SetBeforeRemoveHook(BeforeRemoveHook hook);
    // Test seam: called with the path before every open for reading (Open,
    // the existence probes through it included) and before what was opened
    // is read (ReadPath, ReadWhole); a hook that returns false makes that
    // call fail there with the errno it set, else EIO, as a failing disk
    // would; List comes before a folder is listed (ListFolder). Null (the
    // default) means no hook.
    enum class ReadStep { Open, Read, List };
    using BeforeReadHook = bool (*)(const char* path, ReadStep step);
    static void SetBeforeReadHook(BeforeReadHook hook);
    // Test seam: called with the path before every folder is made (the
    // player directory and each folder on its way included, existing ones
    // too); a hook that returns false makes that mkdir fail with the errno
    // it set, else EIO. Null (the default) means no hook.
    using BeforeMakeDirectoryHook = bool (*)(const char* path);
    static void SetBeforeMakeDirectoryHook(BeforeMakeDirectoryHook hook);
    // Makes the player directory itself when name is a player name; true when
    // the folder that will hold the file exists.
    static bool PrepareForWrite(std::string_view name);

    // The player directory: PlatformDataHome () unless set here (tests).
    static const std::string& PlayerDirectory();
    static void SetPlayerDirectory(std::string directory);
};
