#include "uikit/BackgroundClips.h"

#include "engine/image/DibSection.h"
#include "engine/clip/OClip.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/SharedClipFile.h"

std::vector<OClip*> BackgroundClips;
uint8_t BackgroundClipsLoaded = 0;

namespace {

// A fatal load ends the process with the entries loaded so far still in the
// table; they go with the table. Defined after it, so it runs first.
struct ReleaseLeftovers {
    ~ReleaseLeftovers() { DeleteSharedClips(BackgroundClips); }
} releaseLeftovers;

}  // namespace

void LoadBackgroundClips()
{
    if (BackgroundClipsLoaded)
        return;
    for (int i = 0; i < BackgroundClipIndex::Count; ++i) {
        OClip* clip = new OClip(static_cast<DibSection*>(nullptr));
        BackgroundClips.push_back(clip);
        LoadSharedClipFile(clip, "clp/bg%d.clp", i);
    }
    BackgroundClipsLoaded = 1;
}

void FreeBackgroundClips()
{
    if (!BackgroundClipsLoaded)
        return;
    DeleteSharedClips(BackgroundClips);
    BackgroundClipsLoaded = 0;
}
