#pragma once

#include <cstdint>
#include <vector>

class OClipButton;

// The shared button clips: entry i is "clp/but%d.clp" with i, its meaning
// in ButtonClipIndex. Screens never show an entry itself; each copies the
// one it needs (OClip::CopyFrom) and owns the copy. The table owns its clips
// from LoadButtonClips to FreeButtonClips and never changes in between.
extern std::vector<OClipButton*> ButtonClips;
extern uint8_t ButtonClipsLoaded;

// Loads the 27 entries in order, once. A file that is missing or does not
// load is fatal (LoadSharedClipFile); the entries before it stay loaded.
void LoadButtonClips();
// Deletes the entries and empties the table, once per load.
void FreeButtonClips();
