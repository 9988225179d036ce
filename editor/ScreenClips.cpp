/*
 * One search of the screen's clip list decides how an object is freed: through the screen's own
 * removal when listed, by a plain delete otherwise, which is also the path for a null screen.
 */
#include "editor/ScreenClips.h"

#include <algorithm>

#include "engine/controls/OClipControl.h"
#include "engine/screen/OEngine.h"

bool OnScreen(const OEngine* screen, const OClip* clip)
{
    return screen && clip && std::find(screen->clips.begin(), screen->clips.end(), clip) != screen->clips.end();
}

void DropScreenClip(OEngine* screen, OClip* clip)
{
    if (!clip)
        return;
    if (OnScreen(screen, clip))
        screen->RemoveClip(clip, true);
    else
        delete clip;
}

void DropScreenControl(OEngine* screen, OClipControl* control)
{
    if (!control)
        return;
    if (OnScreen(screen, control))
        screen->RemoveControl(control, true);
    else
        delete control;
}
