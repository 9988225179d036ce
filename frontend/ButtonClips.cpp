#include "frontend/ButtonClips.h"

#include <cstddef>

#include "engine/OClipButton.h"
#include "frontend/ButtonClipIndex.h"
#include "frontend/SharedClipFile.h"

std::vector<OClipButton*> ButtonClips;
uint8_t ButtonClipsLoaded = 0;

namespace {

// A fatal load ends the process with the entries loaded so far still in the
// table; they go with the table. Defined after it, so it runs first.
struct ReleaseLeftovers {
    ~ReleaseLeftovers()
    {
        for (OClipButton* clip : ButtonClips)
            delete clip;
        ButtonClips.clear();
    }
} releaseLeftovers;

}  // namespace

void LoadButtonClips()
{
    if (ButtonClipsLoaded)
        return;
    for (int i = 0; i < ButtonClipIndex::Count; ++i) {
        OClipButton* clip = new OClipButton();
        ButtonClips.push_back(clip);
        LoadSharedClipFile(clip, "clp/but%d.clp", i);
    }
    ButtonClipsLoaded = 1;
}

void FreeButtonClips()
{
    if (!ButtonClipsLoaded)
        return;
    for (int i = 0; i < ButtonClipIndex::Count && i < static_cast<int>(ButtonClips.size()); ++i)
        delete ButtonClips[static_cast<std::size_t>(i)];
    ButtonClips.clear();
    ButtonClipsLoaded = 0;
}
