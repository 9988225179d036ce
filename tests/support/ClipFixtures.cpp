/*
 * Builds single-colour bitmaps and wraps them in clip frames and child sequences, ending on
 * sequence 0, frame 0.
 */
#include "tests/support/ClipFixtures.h"

#include "engine/image/OBitmap.h"
#include "engine/clip/OClip.h"

OBitmap* SolidImage(int w, int h, int colour)
{
    auto* image = new OBitmap();
    image->Create(w, h, colour, nullptr);
    return image;
}

void AddSolidFrame(OClip& clip, int w, int h, int colour)
{
    clip.AddFrame(SolidImage(w, h, colour));
}

// Only the top byte moves: look 2 gives 0x502030.
int LookColour(int look) { return 0x102030 + 0x200000 * look; }

void AddLooks(OClip& clip, int count, int w, int h)
{
    for (int i = 0; i < count; ++i)
        AddSolidFrame(*clip.AddSequence(), w, h, LookColour(i));
    clip.SetFrame(0, 0);
}
