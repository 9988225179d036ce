#include "game/CustomLevelSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/base/AtomicFile.h"
#include "engine/base/FolderHold.h"
#include "engine/base/FolderLock.h"
#include "engine/base/GameFiles.h"
#include "engine/base/LevelSetNames.h"
#include "engine/base/SetAside.h"
#include "engine/screen/ShowMessage.h"
#include "game/CustomSetNumbers.h"
#include "game/LevelPath.h"

namespace {

constexpr std::string_view Set = LevelSetNames::CustomSet;
constexpr char UnfinishedMessage[] =
    "The custom levels could not be renumbered: %s. Nothing more was changed; the game tries again the next time "
    "it opens them.";
constexpr char NotDeletedMessage[] = "The level could not be deleted. Nothing was changed: %s.";
constexpr char ReadElsewhereMessage[] =
    "The custom levels are being read in another window of the game; nothing was changed.";
constexpr char ChangedElsewhereMessage[] = "The custom levels cannot be played while another window of the game "
                                           "renumbers them.";

int readerWaitMs = 10000;
int changeWaitMs = 3000;

FolderLock& EditorLock()
{
    static FolderLock lock{std::string(Set)};
    return lock;
}

FolderHold& SetHold()
{
    static FolderHold hold{std::string(Set),
                           std::string(CustomLevelSet::HoldName).substr(Set.size() + 1)};
    return hold;
}

// This process's part in the hold: a change nested in another shares its
// hold, a reader within a change reads what the change leaves.
int changes = 0;
int readers = 0;

// A file of the set that is not what the game writes there goes out of the
// way, beside itself; true when it went.
bool SetAsideSetFile(const char* name, const std::string& why, const char* consequence, std::string& reason)
{
    const std::string aside = SetAside::Move(name, &reason);
    const std::string path = GameFiles::PathOf(name);
    if (aside.empty())
        std::fprintf(stderr, "%s %s: %s; it stays (%s)\n", path.c_str(), why.c_str(), consequence, reason.c_str());
    else
        std::fprintf(stderr, "%s %s: %s; kept as %s\n", path.c_str(), why.c_str(), consequence,
                     GameFiles::PathOf(aside).c_str());
    return !aside.empty();
}

// The hold, shared or alone. A lock file that is no regular file (a folder,
// a link, a FIFO) is set aside as any file of the set that cannot be used,
// and made anew. Unavailable, trouble saying why, where it cannot be had.
FolderHold::Outcome TakeHold(bool alone, int waitMs, std::string& trouble)
{
    // Why the hold could not be had is what the take left in errno, before
    // anything else runs.
    int error = 0;
    const auto take = [alone, waitMs, &error] {
        const FolderHold::Outcome taken = alone ? SetHold().TakeAlone(waitMs) : SetHold().Share(waitMs);
        error = errno;
        return taken;
    };
    FolderHold::Outcome outcome = take();
    std::string reason = "it is in the way";
    if (outcome == FolderHold::Outcome::NotAFile &&
        SetAsideSetFile(CustomLevelSet::HoldName, "is no regular file", "a new one is made", reason))
        outcome = take();
    const std::string hold = CustomLevelSet::HoldName;
    if (outcome == FolderHold::Outcome::NotAFile) {
        trouble = hold + " is no regular file and could not be set aside (" + reason + ")";
        return FolderHold::Outcome::Unavailable;
    }
    if (outcome == FolderHold::Outcome::Unavailable)
        trouble = hold + " could not be had (" + std::strerror(error) + ")";
    return outcome;
}

// The set alone for a change while it lives. Not had (Had false, trouble
// saying why) when readers or another change kept it for longer than the
// wait (Busy), where the hold cannot be had at all, or while this window
// reads the set: a reading's share is never given up halfway, so nothing
// needs taking back when the change ends.
class Alone {
public:
    Alone()
    {
        if (changes == 0 && readers > 0) {
            outcome = FolderHold::Outcome::Unavailable;
            trouble = "the custom levels are being read in this window";
            return;
        }
        if (changes == 0)
            outcome = TakeHold(true, changeWaitMs, trouble);
        held = outcome == FolderHold::Outcome::Held;
        changes += held ? 1 : 0;
    }
    ~Alone()
    {
        if (held && --changes == 0)
            SetHold().Release();
    }
    Alone(const Alone&) = delete;
    Alone& operator=(const Alone&) = delete;
    bool Had() const { return held; }
    bool Busy() const { return outcome == FolderHold::Outcome::Busy; }
    const std::string& Trouble() const { return trouble; }

private:
    FolderHold::Outcome outcome = FolderHold::Outcome::Held;
    bool held = false;
    std::string trouble;
};

// The editor's lock for the time of a change: this window's editor holds
// it already, else it is taken for the change and given up after.
class EditorHold {
public:
    EditorHold() : before(EditorLock().Held())
    {
        elsewhere = !before && EditorLock().Take() == FolderLock::Outcome::HeldElsewhere;
    }
    ~EditorHold()
    {
        if (!before)
            EditorLock().Release();
    }
    EditorHold(const EditorHold&) = delete;
    EditorHold& operator=(const EditorHold&) = delete;
    bool Elsewhere() const { return elsewhere; }

private:
    bool before;
    bool elsewhere = false;
};

// The files of the set whose temporaries an opening removes.
bool IsSetFile(std::string_view name)
{
    const std::string path = std::string(Set) + "/" + std::string(name);
    return IsCustomLevelPath(path) || path == CustomLevelSet::RecordName;
}

void RemoveWhatKilledWritesLeft()
{
    AtomicFile::RemoveStaleTemporaries(Set, IsSetFile);
}

// A record that does not read changes nothing; it goes out of the way.
void SetAsideRecord(const std::string& why)
{
    std::string reason;
    SetAsideSetFile(CustomLevelSet::RecordName, why, "no level is changed by it", reason);
}

// Finishes the change whose record stands, if one does; the caller has the
// set alone. False, trouble saying why, when a step fails.
bool FinishRecord(std::string* follow, std::string& trouble)
{
    CustomSetNumbers numbers = CustomSetNumbers::Listed();
    Renumbering change;
    std::string why;
    switch (Renumbering::Read(numbers, change, why)) {
    case Renumbering::Found::None:
        return true;
    case Renumbering::Found::Unreadable:
        SetAsideRecord(why);
        return true;
    case Renumbering::Found::NotRead:
        // No damage: it stays, and the change waits for a disk that reads it.
        trouble = std::string(CustomLevelSet::RecordName) + " " + why;
        return false;
    case Renumbering::Found::Record:
        break;
    }
    return change.Finish(numbers, follow, nullptr, trouble);
}

enum class Finishing { Done, Stopped, EditedElsewhere, ReadElsewhere };

// The window that edits the set finishes its own change: its board
// follows the renumbering. Any other finishes it only while none edits.
Finishing FinishStanding(std::string* follow, std::string& trouble)
{
    const EditorHold editor;
    if (editor.Elsewhere())
        return Finishing::EditedElsewhere;
    const Alone alone;
    if (alone.Busy())
        return Finishing::ReadElsewhere;
    if (!alone.Had()) {
        trouble = alone.Trouble();
        return Finishing::Stopped;
    }
    return FinishRecord(follow, trouble) ? Finishing::Done : Finishing::Stopped;
}

bool RecordStands()
{
    return GameFiles::Exists(CustomLevelSet::RecordName);
}

// Whether a record stands that asks for a change: one that does not read
// asks nothing; one the disk fails to read may ask for any.
bool ChangeWaits()
{
    if (!RecordStands())
        return false;
    Renumbering change;
    std::string why;
    const Renumbering::Found found = Renumbering::Read(CustomSetNumbers::Listed(), change, why);
    return found == Renumbering::Found::Record || found == Renumbering::Found::NotRead;
}

CustomLevelSet::Deletion DeleteAlone(std::string& name)
{
    std::string trouble;
    if (!FinishRecord(&name, trouble)) {
        ShowMessage(UnfinishedMessage, trouble.c_str());
        return CustomLevelSet::Deletion::Refused;
    }
    CustomSetNumbers numbers = CustomSetNumbers::Listed();
    const int number = LevelNumberOf(name);
    if (!numbers.Whole()) {
        ShowMessage(NotDeletedMessage, numbers.Why().c_str());
        return CustomLevelSet::Deletion::Refused;
    }
    if (!numbers.Has(number)) {
        ShowMessage(NotDeletedMessage, (name + " is not there").c_str());
        return CustomLevelSet::Deletion::Refused;
    }
    const Renumbering change{number, numbers.FirstFreeAbove(number)};
    if (!change.Write(trouble) || !change.DeleteLevel(numbers, trouble)) {
        ShowMessage(NotDeletedMessage, trouble.c_str());
        return CustomLevelSet::Deletion::Refused;
    }
    if (change.Finish(numbers, nullptr, nullptr, trouble))
        return CustomLevelSet::Deletion::Done;
    ShowMessage(UnfinishedMessage, trouble.c_str());
    return CustomLevelSet::Deletion::Unfinished;
}

std::string CloseGapsAlone(std::string* follow)
{
    std::string result;
    std::string trouble;
    if (!FinishRecord(follow, trouble))
        return result;
    CustomSetNumbers numbers = CustomSetNumbers::Listed();
    if (!numbers.Whole()) {
        std::fprintf(stderr, "%s: the gaps stay; %s\n", GameFiles::PathOf(Set).c_str(), numbers.Why().c_str());
        return result;
    }
    for (;;) {
        // A gap at g with levels above it is a Delete of g already done.
        const int gap = numbers.FirstFreeAbove(-1);
        const int first = numbers.FirstStandingAbove(gap);
        if (first < 0)
            return result;
        const Renumbering change{gap, numbers.FirstFreeAbove(first)};
        if (!change.Write(trouble) || !change.Finish(numbers, follow, &result, trouble))
            return result;
    }
}

}  // namespace

bool CustomLevelSet::Open(std::string* follow)
{
    RemoveWhatKilledWritesLeft();
    if (!RecordStands())
        return true;
    std::string trouble;
    switch (FinishStanding(follow, trouble)) {
    case Finishing::Done:
        return true;
    case Finishing::Stopped:
        ShowMessage(UnfinishedMessage, trouble.c_str());
        return false;
    case Finishing::EditedElsewhere:
        ShowMessage("%s", EditedElsewhereMessage);
        return false;
    case Finishing::ReadElsewhere:
        ShowMessage("%s", ReadElsewhereMessage);
        return false;
    }
    return false;
}

CustomLevelSet::Deletion CustomLevelSet::Delete(std::string& name)
{
    if (!IsCustomLevelPath(name)) {
        ShowMessage(NotDeletedMessage, (name + " is no custom level").c_str());
        return Deletion::Refused;
    }
    const EditorHold editor;
    if (editor.Elsewhere()) {
        ShowMessage("%s", EditedElsewhereMessage);
        return Deletion::Refused;
    }
    const Alone alone;
    if (alone.Busy()) {
        ShowMessage("%s", ReadElsewhereMessage);
        return Deletion::Refused;
    }
    if (!alone.Had()) {
        ShowMessage(NotDeletedMessage, alone.Trouble().c_str());
        return Deletion::Refused;
    }
    return DeleteAlone(name);
}

std::string CustomLevelSet::CloseGaps(std::string* follow)
{
    // Without a player directory there is no set, and that was said once.
    if (!GameFiles::PlayerFilesKept())
        return "";
    const EditorHold editor;
    if (editor.Elsewhere())
        return "";
    const Alone alone;
    if (!alone.Had()) {
        std::fprintf(stderr, "%s: the gaps stay; %s\n", GameFiles::PathOf(Set).c_str(),
                     alone.Busy() ? "readers in another window kept the set" : alone.Trouble().c_str());
        return "";
    }
    return CloseGapsAlone(follow);
}

bool CustomLevelSet::OpenForEditing()
{
    FolderLock& lock = EditorLock();
    if (lock.Held())
        return true;
    if (lock.Take() == FolderLock::Outcome::HeldElsewhere) {
        ShowMessage("%s", EditedElsewhereMessage);
        return false;
    }
    if (Open())
        return true;
    lock.Release();
    return false;
}

bool CustomLevelSet::InUnfinishedChange(const std::string& name)
{
    if (!IsCustomLevelPath(name) || !RecordStands())
        return false;
    Renumbering change;
    std::string why;
    const int number = LevelNumberOf(name);
    switch (Renumbering::Read(CustomSetNumbers::Listed(), change, why)) {
    case Renumbering::Found::Record:
        return number >= change.level && number < change.count;
    case Renumbering::Found::NotRead:
        return true;  // which levels it renumbers is not known until it reads
    case Renumbering::Found::None:
    case Renumbering::Found::Unreadable:
        break;
    }
    return false;
}

void CustomLevelSet::LeaveEditing()
{
    EditorLock().Release();
}

CustomLevelSet::Reading::Reading(std::string* follow)
{
    const auto join = [this] {
        ++readers;
        sharing = true;
        ready = true;
    };
    // Within this process's own change, or another reading: it reads what is there.
    if (changes > 0 || readers > 0) {
        join();
        return;
    }
    RemoveWhatKilledWritesLeft();
    for (int tries = 0; tries < 3; ++tries) {
        // Where the hold cannot be had (no folder, one that cannot be
        // written) no change can run either.
        std::string unavailable;
        if (TakeHold(false, readerWaitMs, unavailable) == FolderHold::Outcome::Busy)
            break;
        // A record that asks for no change, and could not be set aside, is
        // read past.
        if (!RecordStands() || (tries > 0 && !ChangeWaits())) {
            join();
            return;
        }
        const bool asks = ChangeWaits();
        SetHold().Release();
        std::string trouble;
        const Finishing finishing = FinishStanding(follow, trouble);
        if (finishing == Finishing::Stopped) {
            ShowMessage(UnfinishedMessage, trouble.c_str());
            return;
        }
        if (finishing != Finishing::Done && asks)
            break;
    }
    ShowMessage("%s", ChangedElsewhereMessage);
}

CustomLevelSet::Reading::~Reading()
{
    if (sharing && --readers == 0 && changes == 0)
        SetHold().Release();
}

void CustomLevelSet::SetHoldWaits(int readerMs, int changeMs)
{
    readerWaitMs = readerMs;
    changeWaitMs = changeMs;
}
