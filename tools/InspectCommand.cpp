#include "tools/InspectCommand.h"

#include <filesystem>

#include "engine/image/DibSection.h"
#include "engine/image/OBitmap.h"
#include "engine/clip/OClip.h"

namespace {

void ListFrames(const OClip& clip, int sequence, std::ostream& out)
{
    out << "sequence " << sequence << " frames=" << clip.frames.size() << '\n';
    for (size_t f = 0; f < clip.frames.size(); ++f) {
        const OBitmap& frame = *clip.frames[f];
        out << "frame " << sequence << ' ' << f << " width=" << frame.data->width << " height=" << frame.data->height
            << " offset=" << frame.offsetX << ',' << frame.offsetY << " key=" << frame.colourKey
            << " action=" << frame.frameAction << " args=" << frame.actionArg1 << ',' << frame.actionArg2
            << " mask=" << (frame.data->mask ? 1 : 0) << '\n';
    }
}

}  // namespace

int RunInspect(const std::string& path, std::ostream& out, std::ostream& err)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        err << "error: cannot open " << path << '\n';
        return 1;
    }
    OClip clip(static_cast<DibSection*>(nullptr));  // no shared surface
    if (!clip.Load(path.c_str())) {
        err << "error: " << path << " is not a valid clip file\n";
        return 1;
    }
    out << "clip sequences=" << clip.sequenceCount << " frames=" << clip.frameCount << " width=" << clip.width
        << " height=" << clip.height << '\n';
    if (clip.sequences.empty()) {
        ListFrames(clip, 0, out);
    } else {
        for (size_t s = 0; s < clip.sequences.size(); ++s)
            ListFrames(*clip.sequences[s], static_cast<int>(s), out);
    }
    return 0;
}
