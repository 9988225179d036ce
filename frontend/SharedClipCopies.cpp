/*
 * Gives dialogs clips of their own: CopyBackground allocates a new one, CopyButtonClip fills and
 * returns the caller's button.
 */
#include "frontend/SharedClipCopies.h"

#include <cstddef>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "uikit/BackgroundClips.h"
#include "uikit/ButtonClips.h"

OClip* CopyBackground(int index)
{
    // A negative index becomes a huge size_t, which at() refuses by throwing.
    return new OClip(BackgroundClips.at(static_cast<size_t>(index)));
}

OClipButton* CopyButtonClip(OClipButton* into, int index)
{
    into->CopyFrom(ButtonClips.at(static_cast<size_t>(index)));
    return into;
}

const OBitmap* FirstFrameOf(const OClip* clip)
{
    if (!clip)
        return nullptr;
    if (!clip->frames.empty())
        return clip->frames[0];
    // Later sequences are not searched.
    if (!clip->sequences.empty() && clip->sequences[0] && !clip->sequences[0]->frames.empty())
        return clip->sequences[0]->frames[0];
    return nullptr;
}
