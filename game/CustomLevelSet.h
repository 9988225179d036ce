#pragma once

#include <string>

// The player's custom level set, as the editor, a custom game and a resumed
// custom game open it.
//
// A Delete writes down what it is about to do before it changes anything: a
// record in the set's folder (RecordName, configuration text with
// "deleting.level", the number deleted, and "deleting.count", the first
// free number above it), written whole and removed once the set is in order
// again. Every opening that finds the record finishes that Delete from it,
// wherever it was cut short: the level deleted, the levels above it up to
// the count one number down without a gap, a level that a move left under
// two names kept once, each moved level's "editor.num" its new number.
// Without a record an opening changes no level: it removes only what killed
// writes left (temporaries whose writer is gone), and a set made by hand is
// checked level by level as it is played or edited.
//
// One window of the game at a time edits the set: the editor holds a lock on
// the set's folder, which the system drops when the process ends.
class CustomLevelSet {
public:
    static constexpr char RecordName[] = "custom/deleting.cfg";
    static constexpr char EditedElsewhereMessage[] =
        "The custom levels are being edited in another window of the game.";

    // Opens the set. False when a Delete it finds cannot be finished now (a
    // full or read-only disk, or another window editing the set): nothing
    // more is changed, the record stays for the next opening, and standard
    // error and a message say so. The set is then not to be played: a level
    // a move left half-done would be refused and set aside.
    static bool Open();
    // Whether the record of a Delete stands.
    static bool DeleteUnfinished();

    enum class Deletion {
        Refused,     // nothing was deleted; a message said why
        Unfinished,  // deleted, the renumbering left to the next opening; a message said so
        Done,
    };
    // Deletes the level numbered number and moves each level above it, up
    // to the first gap, one number down. A Delete still waiting is finished
    // first.
    static Deletion Delete(int number);

    // Moves a level to a free name: renamed first, then its "editor.num"
    // rewritten to the new number, nothing else. What cannot be read as a
    // level moves as it stands, bytes and all (a folder or a FIFO there is
    // opened without waiting, refused, and moved as a directory entry).
    // False when it fails, the level then under its old name as it was.
    static bool MoveLevel(const std::string& from, const std::string& to);

    // Takes this window's hold on the set for the editor, then opens it.
    // False, with a message, when another window holds it or the opening
    // fails; a hold taken here is then given up again.
    static bool OpenForEditing();
    // Gives the hold up: the editor was left.
    static void LeaveEditing();
};
