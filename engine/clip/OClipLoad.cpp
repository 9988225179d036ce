// OClip::Load: a clip file read into this clip (engine/clip/ClipLoader.h).
#include "engine/clip/OClip.h"

#include <cstdio>

#include "engine/clip/ClipFileReader.h"
#include "engine/clip/ClipLoader.h"
#include "engine/base/GameFiles.h"

bool OClip::Load(const char* path)
{
    FILE* file = path ? GameFiles::Open(path, "rb") : nullptr;
    // Records are small and images a few kilobytes: a large buffer turns
    // them into a few reads of the file.
    if (file)
        std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
    // A missing file still empties the clip, as any failed load does.
    ClipFileReader in(file);
    const bool ok = ClipLoader::Load(this, in);
    if (file)
        std::fclose(file);
    return ok;
}
