#include "game/CustomLevelSet.h"

#include <cstdio>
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

// The set alone for a change while it lives. Busy when readers (or
// another change) kept it for longer than the wait; where the hold cannot
// be had at all (a folder that cannot be made or written) the change goes
// ahead and its steps say what fails.
class Alone {
public:
    Alone()
    {
        if (changes++ == 0)
            busy = SetHold().TakeAlone(changeWaitMs) == FolderHold::Outcome::Busy;
    }
    ~Alone()
    {
        if (--changes == 0) {
            SetHold().Release();
            if (readers > 0)
                SetHold().Share(readerWaitMs);
        }
    }
    Alone(const Alone&) = delete;
    Alone& operator=(const Alone&) = delete;
    bool Busy() const { return busy; }

private:
    bool busy = false;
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
    const std::string aside = SetAside::Move(CustomLevelSet::RecordName, &reason);
    const std::string record = GameFiles::PathOf(CustomLevelSet::RecordName);
    if (aside.empty())
        std::fprintf(stderr, "%s %s: no level is changed by it; it stays (%s)\n", record.c_str(), why.c_str(),
                     reason.c_str());
    else
        std::fprintf(stderr, "%s %s: no level is changed by it; kept as %s\n", record.c_str(), why.c_str(),
                     GameFiles::PathOf(aside).c_str());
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
    return FinishRecord(follow, trouble) ? Finishing::Done : Finishing::Stopped;
}

bool RecordStands()
{
    return GameFiles::Exists(CustomLevelSet::RecordName);
}

// Whether a record stands that asks for a change: one that does not read
// asks nothing.
bool ChangeWaits()
{
    if (!RecordStands())
        return false;
    Renumbering change;
    std::string why;
    return Renumbering::Read(CustomSetNumbers::Listed(), change, why) == Renumbering::Found::Record;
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
    return DeleteAlone(name);
}

std::string CustomLevelSet::CloseGaps(std::string* follow)
{
    const EditorHold editor;
    if (editor.Elsewhere())
        return "";
    const Alone alone;
    if (alone.Busy()) {
        std::fprintf(stderr, "%s: the gaps stay; readers in another window kept the set\n",
                     GameFiles::PathOf(Set).c_str());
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

void CustomLevelSet::LeaveEditing()
{
    EditorLock().Release();
}

CustomLevelSet::Reading::Reading()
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
        if (SetHold().Share(readerWaitMs) == FolderHold::Outcome::Busy)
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
        const Finishing finishing = FinishStanding(nullptr, trouble);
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
