#pragma once

#include <cstdint>
#include <vector>

class OClip;

// The shared pictures (dialog titles, the title frame, overlays): entry i
// is "clp/bg%d.clp" with i, its meaning in BackgroundClipIndex. Screens copy
// the entry they show and own the copy; the table owns its clips from
// LoadBackgroundClips to FreeBackgroundClips.
extern std::vector<OClip*> BackgroundClips;
extern uint8_t BackgroundClipsLoaded;

// Loads the 21 entries in order, once, each on no shared surface. A file
// that is missing or does not load is fatal (LoadSharedClipFile).
void LoadBackgroundClips();
// Deletes every entry and empties the table, once per load.
void FreeBackgroundClips();
