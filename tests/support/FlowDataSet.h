#pragma once

#include <string>

#include "tests/support/LevelPicture.h"

// A small data set for the game screen, written into the working directory
// through the game's own file layer (so "custom/..." lands in the player
// directory): the play-field fixture's main configuration, every clip file
// of the four clip sets, levels drawn as pictures and demo files.

// "zb2.cfg": FillPlayMainConfig with "demo" set to demoMode.
void WriteFlowMainConfig(int demoMode = 0);

// The clip files of the four sets, each entry telling by its width where it
// came from: FlowClipWidth (set, entry). Interface entries carry the looks
// the screen and the HUD use (the ten digits of entry 13, the three looks
// of the back-to-editor button in entry 27, the lamps).
void WriteFlowClipSets();
int FlowClipWidth(int set, int entry);  // set 1 to 4, as "clp/set0N"

// One room (16 x 12 cells) with the hero and a goodie: a level the map takes.
LevelPicture FlowRoom();
// A grid that is no whole room: the map refuses it.
LevelPicture FlowRaggedGrid();

// The level file "set/levNNNN.cfg" from the picture, with its own
// "editor.set" and "editor.num"; its folder is made first.
void WriteFlowLevel(const std::string& set, int number, const LevelPicture& picture = FlowRoom());
// The same file under path, with the editor keys given.
void WriteFlowLevelAs(const std::string& path, const std::string& editorSet, int editorNumber,
                      const LevelPicture& picture = FlowRoom());

// "demo/demoNN.cfg", plain text, playing levelName.
void WriteFlowDemo(int number, const std::string& levelName);
