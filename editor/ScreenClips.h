#pragma once

class OClip;
class OClipControl;
class OEngine;

// The screen refuses clips without frames or sequences, so a clip made for
// it may never have reached its list; these take the clip off the screen
// when it is there and delete it either way.
void DropScreenClip(OEngine* screen, OClip* clip);
void DropScreenControl(OEngine* screen, OClipControl* control);
// Whether the clip is on the screen's display list.
bool OnScreen(const OEngine* screen, const OClip* clip);
