#pragma once

#include <string>

#include "game/Renumbering.h"

// The player's custom level set, as the editor, a custom game and a resumed
// custom game open it.
//
// Every change to the set's numbering (a Delete, the closing of a gap) is
// one Renumbering: its record goes down first and is removed once the set
// is in order again. Whoever opens the set and finds a record finishes that
// change before reading anything else of it; a record that does not read,
// or does not fit the levels that stand, is set aside as "deleting.cfg.bad"
// and changes nothing. A read the disk fails (of the record, of a level to
// move) is no damage: the change stops there, as at a failing write.
// Without a record an opening changes no level: it removes only what killed
// writes left (temporaries whose writer is gone), and a set made by hand is
// checked level by level as it is played or edited.
//
// Two holds keep the windows of the game apart. One window at a time edits
// the set: the editor holds a lock on the set's folder, and only the window
// holding it finishes a change, so the board it shows never names a level
// that moved beneath it. And a change runs only with the set alone
// (HoldName), waiting a short while for readers, while readers (a custom
// game reaching a level, the resume of a custom saved game, the editor
// opening) share it while they read and check a level (Reading): none sees
// a change half done. Where the hold cannot be had, no change runs. The
// system drops both when the process ends.
class CustomLevelSet {
public:
    static constexpr const char* RecordName = Renumbering::RecordName;
    // The lock file of the readers' and changes' hold, in the set's folder;
    // one that is no regular file is set aside and made anew.
    static constexpr char HoldName[] = "custom/.hold";
    static constexpr char EditedElsewhereMessage[] =
        "The custom levels are being edited in another window of the game.";

    // Opens the set: a change whose record stands is finished first, the
    // name in follow following the level that moves away from it. False
    // when it cannot be finished now (a step fails, another window edits
    // the set, readers keep it too long, the hold cannot be had): nothing
    // more is changed, the record stays for the next opening, and standard
    // error and a message say why. The set is then not to be played, and
    // no level in the change's range is opened (InUnfinishedChange).
    static bool Open(std::string* follow = nullptr);

    enum class Deletion {
        Refused,     // nothing was deleted; a message said why
        Unfinished,  // deleted, the renumbering left to the next opening; a message said so
        Done,
    };
    // Deletes the level that name names and moves each level above it, up
    // to the first gap, one number down. A change still waiting is finished
    // first, and name follows its level through it: the level deleted is the
    // one that was under name when the caller read it. Refused, and nothing
    // deleted, when that change cannot be finished or the set cannot be had
    // alone.
    static Deletion Delete(std::string& name);

    // Closes every gap of the set, the lowest first, each as one change;
    // a change still waiting is finished first. follow follows its level.
    // Returns the new name of the last level moved, "" when none moved. A
    // step that fails stops it (the record keeps what was left, for the
    // next opening): no level overtakes one that could not move.
    static std::string CloseGaps(std::string* follow = nullptr);

    // Whether name lies in the range of a change whose record stands, one
    // that could not be finished yet: what stands there may be a level
    // half moved, naming another number. Such a level is what the change
    // left, no damage: it is not opened, checked, refused or set aside
    // before the change is finished. A record the disk fails to read keeps
    // every level of the set out of reach so.
    static bool InUnfinishedChange(const std::string& name);

    // Takes this window's hold on the set for the editor, then opens it.
    // False, with a message, when another window holds it or the opening
    // fails; a hold taken here is then given up again. A window that holds
    // it already is left as it is: its editor finishes its own changes, its
    // board following them.
    static bool OpenForEditing();
    // Gives the hold up: the editor was left.
    static void LeaveEditing();

    // A reader's share of the set while it lives: no change runs in any
    // window meanwhile. A change whose record stands is finished first
    // (Open), the name in follow following its level; when it cannot be, or
    // a change keeps the set too long, the set is not to be read (Ready
    // false) and a message said why. No change of this window runs while it
    // lives either: one asked for is refused.
    class Reading {
    public:
        explicit Reading(std::string* follow = nullptr);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
        bool Ready() const { return ready; }

    private:
        bool ready = false;
        bool sharing = false;
    };

    // Test seam: how long readers and changes wait for each other.
    static void SetHoldWaits(int readerMs, int changeMs);
};
