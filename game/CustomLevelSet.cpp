#include "game/CustomLevelSet.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/base/AtomicFile.h"
#include "engine/base/FolderLock.h"
#include "engine/base/GameFiles.h"
#include "engine/base/LevelSetNames.h"
#include "engine/base/SetAside.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/screen/ShowMessage.h"
#include "game/LevelPath.h"

namespace {

constexpr std::string_view Set = LevelSetNames::CustomSet;
constexpr char LevelKey[] = "deleting.level";
constexpr char CountKey[] = "deleting.count";
constexpr char UnfinishedMessage[] =
    "The custom levels could not be renumbered after a level was deleted (the disk may be full or read-only). "
    "Nothing more was changed; the game tries again the next time it opens them.";

FolderLock& EditorLock()
{
    static FolderLock lock{std::string(Set)};
    return lock;
}

std::string Slot(int number)
{
    return LevelPathOf(Set, number);
}

// The files of the set whose temporaries an opening removes.
bool IsSetFile(std::string_view name)
{
    const std::string path = std::string(Set) + "/" + std::string(name);
    return IsCustomLevelPath(path) || path == CustomLevelSet::RecordName;
}

bool ReadLevel(const std::string& name, OConfig& level)
{
    std::string text;
    return ReadEncryptedFile(name.c_str(), text, levelFileKey) && level.LoadFromText(text.c_str()) == 0;
}

bool WriteNumber(const std::string& name, OConfig& level, int number)
{
    level.SetInt("editor.num", number);
    return WriteEncryptedFile(name.c_str(), level.SaveToText(), levelFileKey);
}

// What went wrong with the file, on standard error; false for the caller
// to return.
bool Failed(const std::string& name, const char* what)
{
    std::fprintf(stderr, "%s %s\n", GameFiles::PathOf(name).c_str(), what);
    return false;
}

// The Delete of level, the levels level to count - 1 standing before it.
struct PlannedDelete {
    int level = 0;
    int count = 0;
};

enum class RecordState { None, Readable, Unreadable };

RecordState ReadRecord(PlannedDelete& deletion)
{
    if (!GameFiles::Exists(CustomLevelSet::RecordName))
        return RecordState::None;
    OConfig record;
    if (record.LoadFromFile(CustomLevelSet::RecordName) != 0)
        return RecordState::Unreadable;
    deletion.level = record.GetInt(LevelKey, -1);
    deletion.count = record.GetInt(CountKey, -1);
    if (deletion.level < 0 || deletion.count <= deletion.level || deletion.count > LevelSetNames::HighestNumber + 1)
        return RecordState::Unreadable;
    return RecordState::Readable;
}

// A level already under its number gets it in "editor.num" too: a move cut
// short between its rename and its new number left it naming the old one.
bool RenumberInPlace(int number)
{
    const std::string name = Slot(number);
    OConfig level;
    if (!ReadLevel(name, level) || level.GetInt("editor.num", -1) == number)
        return true;
    return WriteNumber(name, level, number) || Failed(name, "could not be given its number");
}

// Every step can be taken again: a finish cut short is finished by the next.
bool Finish(const PlannedDelete& deletion)
{
    const int end = deletion.count;
    // A move the link-and-unlink way cut short leaves a level under its new
    // name and its old one, above it: the new one is kept.
    int below = -1;
    for (int n = deletion.level; n < end; ++n) {
        if (!GameFiles::Exists(Slot(n)))
            continue;
        if (below >= 0 && GameFiles::IsSameFile(Slot(below), Slot(n))) {
            if (!GameFiles::Remove(Slot(n)))
                return Failed(Slot(n), "could not be removed (a second name of the level below it)");
            continue;
        }
        below = n;
    }
    // Every level still there: the deletion itself is yet to come.
    bool whole = true;
    for (int n = deletion.level; n < end && whole; ++n)
        whole = GameFiles::Exists(Slot(n));
    if (whole && !GameFiles::Remove(Slot(deletion.level)))
        return Failed(Slot(deletion.level), "could not be deleted");
    // The rest one number down, in order.
    int next = deletion.level;
    for (int n = deletion.level; n < end; ++n) {
        if (!GameFiles::Exists(Slot(n)))
            continue;
        if (n == next ? !RenumberInPlace(next) : !CustomLevelSet::MoveLevel(Slot(n), Slot(next)))
            return false;
        ++next;
    }
    return GameFiles::Remove(CustomLevelSet::RecordName) || Failed(CustomLevelSet::RecordName, "could not be removed");
}

}  // namespace

bool CustomLevelSet::MoveLevel(const std::string& from, const std::string& to)
{
    OConfig level;
    const bool readable = ReadLevel(from, level);
    if (!GameFiles::Rename(from, to))
        return Failed(from, ("could not be moved to " + to).c_str());
    if (!readable || WriteNumber(to, level, LevelNumberOf(to)))
        return true;
    // Back where its number is right; should that fail too, the next
    // opening finds it under its new name and gives it the number.
    GameFiles::Rename(to, from);
    return Failed(to, "could not be given its number");
}

bool CustomLevelSet::DeleteUnfinished()
{
    return GameFiles::Exists(RecordName);
}

bool CustomLevelSet::Open()
{
    AtomicFile::RemoveStaleTemporaries(Set, IsSetFile);
    PlannedDelete deletion;
    switch (ReadRecord(deletion)) {
    case RecordState::None:
        return true;
    case RecordState::Unreadable: {
        // Never written so: nothing is renumbered by it.
        const std::string aside = SetAside::Move(RecordName);
        const std::string what =
            aside.empty() ? "cannot be read and stays" : "cannot be read: kept as " + GameFiles::PathOf(aside);
        Failed(RecordName, what.c_str());
        return true;
    }
    case RecordState::Readable:
        break;
    }
    // The window that edits the set finishes its own Delete.
    FolderLock& lock = EditorLock();
    const bool heldBefore = lock.Held();
    const FolderLock::Outcome outcome = heldBefore ? FolderLock::Outcome::Held : lock.Take();
    if (outcome == FolderLock::Outcome::HeldElsewhere) {
        ShowMessage("%s", EditedElsewhereMessage);
        return false;
    }
    const bool finished = Finish(deletion);
    if (!heldBefore)
        lock.Release();
    if (!finished)
        ShowMessage("%s", UnfinishedMessage);
    return finished;
}

CustomLevelSet::Deletion CustomLevelSet::Delete(int number)
{
    if (!Open())
        return Deletion::Refused;
    PlannedDelete deletion{number, number + 1};
    while (deletion.count <= LevelSetNames::HighestNumber && GameFiles::Exists(Slot(deletion.count)))
        ++deletion.count;
    OConfig record;
    record.SetInt(LevelKey, deletion.level);
    record.SetInt(CountKey, deletion.count);
    if (!GameFiles::Exists(Slot(number)) || record.SaveToFile(RecordName) != 0) {
        ShowMessage("The level could not be deleted.");
        return Deletion::Refused;
    }
    if (!GameFiles::Remove(Slot(number))) {
        GameFiles::Remove(RecordName);
        ShowMessage("The level could not be deleted.");
        return Deletion::Refused;
    }
    if (Finish(deletion))
        return Deletion::Done;
    ShowMessage("%s", UnfinishedMessage);
    return Deletion::Unfinished;
}

bool CustomLevelSet::OpenForEditing()
{
    FolderLock& lock = EditorLock();
    const bool heldBefore = lock.Held();
    if (lock.Take() == FolderLock::Outcome::HeldElsewhere) {
        ShowMessage("%s", EditedElsewhereMessage);
        return false;
    }
    if (Open())
        return true;
    if (!heldBefore)
        lock.Release();
    return false;
}

void CustomLevelSet::LeaveEditing()
{
    EditorLock().Release();
}
