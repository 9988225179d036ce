#include "uikit/ButtonClips.h"

#include "engine/controls/OClipButton.h"
#include "uikit/ButtonClipIndex.h"
#include "uikit/SharedClipFile.h"

std::vector<OClipButton*> ButtonClips;
uint8_t ButtonClipsLoaded = 0;

namespace {

// A fatal load ends the process with the entries loaded so far still in the
// table; they go with the table. Defined after it, so it runs first.
struct ReleaseLeftovers {
    ~ReleaseLeftovers() { DeleteSharedClips(ButtonClips); }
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
    // Loaded, the table holds exactly its ButtonClipIndex::Count entries.
    DeleteSharedClips(ButtonClips);
    ButtonClipsLoaded = 0;
}
