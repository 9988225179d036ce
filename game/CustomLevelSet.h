#pragma once

// Opening the player's custom level set mends what a write killed half-way
// left in it, so that the editor and the game find every level once, under
// the number it names:
// - the temporaries of every level whose writer is gone;
// - a level whose renumbering was cut short. The renumbering moves a level
//   down by renaming it and then writes its new "editor.num"; a kill between
//   the two leaves it under its new name, naming its old, higher number. As
//   the renumbering fills the numbers in order, that level is the last one
//   before the set's first gap, and its old number is free. Such a level gets
//   the number of its name; nothing else is ever renumbered here, so a level
//   copied by hand to another number is still refused.
class CustomLevelSet {
public:
    static void Open();
};
