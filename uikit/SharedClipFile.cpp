/*
 * Loads one clip from its numbered path, or shows that path and ends the process.
 */
#include "uikit/SharedClipFile.h"

#include <cstdio>
#include <cstdlib>

#include "engine/clip/OClip.h"
#include "engine/screen/ShowMessage.h"

namespace {

constexpr int MissingDataExitCode = 255;

}  // namespace

void LoadSharedClipFile(OClip* clip, const char* pattern, int index)
{
    char path[64];
    std::snprintf(path, sizeof path, pattern, index);
    if (clip->Load(path))
        return;
    ShowMessage("Error: file %s not found!", path);
    // exit still runs static destructors, which lets the clip tables' ReleaseLeftovers delete what
    // was loaded.
    std::exit(MissingDataExitCode);
}
