#include "game/Renumbering.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/GameFiles.h"
#include "engine/base/LevelSetNames.h"
#include "engine/base/ReadOutcome.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "game/CustomSetNumbers.h"
#include "game/LevelFile.h"
#include "game/LevelPath.h"

namespace {

std::string Slot(int number)
{
    return LevelPathOf(LevelSetNames::CustomSet, number);
}

// What went wrong, with errno's reason: on standard error with the file's
// whole path, into trouble with the set's own names (the first trouble
// only: what stopped the change). False for the caller to return.
bool Failed(const std::string& name, const std::string& what, std::string& trouble, int error = errno)
{
    const char* reason = error != 0 ? std::strerror(error) : "for no reason given";
    std::fprintf(stderr, "%s %s (%s)\n", GameFiles::PathOf(name).c_str(), what.c_str(), reason);
    if (trouble.empty())
        trouble = name + " " + what + " (" + reason + ")";
    return false;
}

// "custom/lev0003.cfg, a folder," when what stands there is no level file.
std::string Named(const std::string& name)
{
    if (GameFiles::IsDirectory(name))
        return name + ", a folder,";
    if (!GameFiles::IsRegularFile(name))
        return name + ", no regular file,";
    return name;
}

bool WriteNumber(const std::string& name, OConfig& level, int number)
{
    level.SetInt("editor.num", number);
    return WriteEncryptedFile(name.c_str(), level.SaveToText(), levelFileKey);
}

// A level the disk failed to read is not touched: moved as it stands, it
// would keep the old number under the new name.
bool Unread(ReadOutcome read, const std::string& name, std::string& trouble)
{
    const int error = errno;
    return read == ReadOutcome::DiskFailed && !Failed(name, "could not be read", trouble, error);
}

// Renamed first, then its "editor.num" rewritten to the new number, nothing
// else. What does not read as a level moves as it stands, bytes and all.
// False when it fails: the level back under its old name when it can be.
bool MoveLevel(const std::string& from, const std::string& to, std::string& trouble)
{
    OConfig level;
    const ReadOutcome read = ReadLevelFile(from, level);
    if (Unread(read, from, trouble))
        return false;
    if (!GameFiles::Rename(from, to))
        return Failed(Named(from), "could not be moved to " + to, trouble);
    if (read != ReadOutcome::Read || WriteNumber(to, level, LevelNumberOf(to)))
        return true;
    const int error = errno;
    // Back where its number is right; should that fail too, it stands under
    // its new number naming the old, and the next finish gives it the new.
    GameFiles::Rename(to, from);
    return Failed(to, "could not be given its number", trouble, error);
}

// A level already under its number gets it in "editor.num" too: a move cut
// short between its rename and its new number left it naming the old one.
bool RenumberInPlace(int number, std::string& trouble)
{
    const std::string name = Slot(number);
    OConfig level;
    const ReadOutcome read = ReadLevelFile(name, level);
    if (Unread(read, name, trouble))
        return false;
    if (read != ReadOutcome::Read || level.GetInt("editor.num", -1) == number)
        return true;
    return WriteNumber(name, level, number) || Failed(name, "could not be given its number", trouble);
}

// A name that stood for a level at from stands for it at to.
void Follow(std::string* name, const std::string& from, const std::string& to)
{
    if (name && *name == from)
        *name = to;
}

// A field's value read as a whole decimal number: digits and nothing else,
// no sign, no space, no quotes.
bool WholeNumber(const OConfig& record, const char* key, int& value)
{
    const auto field = record.entries.find(key);
    if (field == record.entries.end())
        return false;
    const std::string& text = field->second;
    if (text.empty() || text.size() > 5)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

Renumbering::Found Renumbering::Read(const CustomSetNumbers& numbers, Renumbering& into, std::string& why)
{
    if (!GameFiles::Exists(RecordName))
        return Found::None;
    // Whether it fits the levels that stand cannot be told without them.
    if (!numbers.Whole()) {
        why = "cannot be checked: " + numbers.Why();
        return Found::NotRead;
    }
    std::string bytes;
    const ReadOutcome read = GameFiles::ReadWhole(RecordName, bytes);
    if (read != ReadOutcome::Read) {
        const int error = errno;
        if (read == ReadOutcome::DiskFailed) {
            why = std::string("could not be read (") + std::strerror(error) + ")";
            return Found::NotRead;
        }
        why = error == EINVAL ? "is no regular file of a record's size"
                              : std::string("does not read: ") + std::strerror(error);
        return Found::Unreadable;
    }
    OConfig record;
    if (bytes.find('\0') != std::string::npos || record.LoadFromText(bytes.c_str()) != 0) {
        why = "is no configuration text";
        return Found::Unreadable;
    }
    if (!WholeNumber(record, LevelKey, into.level) || !WholeNumber(record, CountKey, into.count)) {
        why = std::string("holds no whole numbers in ") + LevelKey + " and " + CountKey;
        return Found::Unreadable;
    }
    if (into.level >= into.count || into.count > LevelSetNames::HighestNumber + 1) {
        why = "names no change the game makes";
        return Found::Unreadable;
    }
    if (!into.Fits(numbers)) {
        why = "does not fit the levels that stand";
        return Found::Unreadable;
    }
    return Found::Record;
}

bool Renumbering::Write(std::string& trouble) const
{
    OConfig record;
    record.SetInt(LevelKey, level);
    record.SetInt(CountKey, count);
    return record.SaveToFile(RecordName) == 0 || Failed(RecordName, "could not be written", trouble);
}

bool Renumbering::DeleteLevel(CustomSetNumbers& numbers, std::string& trouble) const
{
    if (GameFiles::Remove(Slot(level))) {
        numbers.Mark(level, false);
        return true;
    }
    Failed(Named(Slot(level)), "could not be deleted", trouble);
    GameFiles::Remove(RecordName);
    return false;
}

bool Renumbering::Fits(const CustomSetNumbers& numbers) const
{
    if (numbers.Has(count) || (level > 0 && !numbers.Has(level - 1)))
        return false;
    enum { Moved, Gap, ToMove } part = Moved;
    int below = -1;
    for (int n = level; n < count; ++n) {
        bool stands = numbers.Has(n);
        if (stands && below >= 0 && GameFiles::IsSameFile(Slot(below), Slot(n)))
            stands = false;  // the old name of a move cut short
        else if (stands)
            below = n;
        if (part == Moved && !stands)
            part = Gap;
        else if (part == Gap && stands)
            part = ToMove;
        else if (part == ToMove && !stands)
            return false;
    }
    return true;
}

bool Renumbering::Finish(CustomSetNumbers& numbers, std::string* follow, std::string* lastMoved,
                         std::string& trouble) const
{
    // A move the link-and-unlink way cut short leaves a level under its new
    // name and its old one, just above it: the new one is kept.
    int below = -1;
    for (int n = level; n < count; ++n) {
        if (!numbers.Has(n))
            continue;
        if (below >= 0 && GameFiles::IsSameFile(Slot(below), Slot(n))) {
            if (!GameFiles::Remove(Slot(n)))
                return Failed(Slot(n), "could not be removed (a second name of the level below it)", trouble);
            numbers.Mark(n, false);
            Follow(follow, Slot(n), Slot(below));
            continue;
        }
        below = n;
    }
    // Every level in the range takes the next number, in order.
    int next = level;
    for (int n = level; n < count; ++n) {
        if (!numbers.Has(n))
            continue;
        if (n == next) {
            if (!RenumberInPlace(n, trouble))
                return false;
            ++next;
            continue;
        }
        const bool moved = MoveLevel(Slot(n), Slot(next), trouble);
        if (moved || !GameFiles::Exists(Slot(n))) {
            numbers.Mark(n, false);
            numbers.Mark(next, true);
            Follow(follow, Slot(n), Slot(next));
            if (lastMoved)
                *lastMoved = Slot(next);
        }
        if (!moved)
            return false;
        ++next;
    }
    return GameFiles::Remove(RecordName) || Failed(RecordName, "could not be removed", trouble);
}
