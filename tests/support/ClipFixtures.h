#pragma once

#include <string>
#include <vector>

class OBitmap;
class OClip;

// Images and clips made in code for the screen and control tests.

// A w x h image on a surface of its own, every pixel the colour.
OBitmap* SolidImage(int w, int h, int colour);
// Gives the clip one frame of w x h in the colour.
void AddSolidFrame(OClip& clip, int w, int h, int colour);
// Gives the clip `count` child sequences of one w x h frame each; look i is
// coloured LookColour(i), so a pixel tells which look is drawn.
void AddLooks(OClip& clip, int count, int w, int h);
int LookColour(int look);

// A log that probes write their events into, one line each.
using EventLog = std::vector<std::string>;
