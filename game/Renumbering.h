#pragma once

#include <string>

class CustomSetNumbers;

// One change to the custom set's numbering, made the way a database's
// journal makes one: a record of the whole change goes down first, written
// whole, then its steps, then the record goes. Every change has one shape:
// the levels standing from level to count - 1 take the numbers from level
// up, in their order, without a gap; count is the first free number above
// them. A Delete is such a change whose first step deletes the level
// numbered level; the closing of a gap at level is one whose level is gone
// already.
//
// The record (RecordName) is configuration text: "deleting.level" and
// "deleting.count". Every step can be taken again, so whoever finds the
// record finishes the change from it, wherever it was cut short (Finish).
// A Delete cut short before its level's file went has deleted nothing:
// its finish moves and deletes nothing either.
class Renumbering {
public:
    static constexpr char RecordName[] = "custom/deleting.cfg";
    static constexpr char LevelKey[] = "deleting.level";
    static constexpr char CountKey[] = "deleting.count";

    int level = 0;
    int count = 0;

    enum class Found {
        None,
        Record,      // into holds a record that fits the set
        Unreadable,  // why says what is wrong with it
        NotRead,     // the disk failed to read it (why says how): no change can be finished now
    };
    // Reads the record strictly: a regular file of configuration text
    // without a NUL byte, both fields whole decimal numbers and nothing
    // else, 0 <= level < count <= LevelSetNames::HighestNumber + 1, and the
    // set's files standing as some step of that change leaves them (Fits).
    static Found Read(const CustomSetNumbers& numbers, Renumbering& into, std::string& why);

    // Writes the record whole; false, trouble saying why, when it cannot be.
    bool Write(std::string& trouble) const;
    // A Delete's first step, once its record stands: the level numbered
    // level deleted. False, trouble saying why, when it cannot be; the
    // record is then removed too (should it stay, it asks nothing: the
    // level still stands).
    bool DeleteLevel(CustomSetNumbers& numbers, std::string& trouble) const;
    // Whether the set stands as some step of this change leaves it: count
    // free, a level right below level (or level 0), and from level up the
    // levels already moved, then a gap, then the levels still to move, up
    // to count - 1 (a level that a move left under two names counted once).
    bool Fits(const CustomSetNumbers& numbers) const;
    // Takes the steps still to come and removes the record: a level a move
    // left under two names is kept under the lower, each level standing in
    // the range takes the next number from level (renamed, then its
    // "editor.num" rewritten), one that stands under its number already gets
    // it in "editor.num" too. numbers follows every step. A name in follow
    // follows its level in every step (from the upper of two names to the
    // lower one, and along each move); lastMoved gets the new name of the
    // last level moved. A level the disk fails to read is a step not taken.
    // False when a step fails: the rest stays for the next finish, and
    // trouble names what is in the way and why.
    bool Finish(CustomSetNumbers& numbers, std::string* follow, std::string* lastMoved, std::string& trouble) const;
};
