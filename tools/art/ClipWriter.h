#pragma once

#include <string>
#include <vector>

#include "engine/clip/ClipFileFormat.h"
#include "tools/art/Raster.h"

// Image kinds of a clip file.
enum class ClipImageKind {
    Raw = 0,          // raw pixels
    RawMasked = 4,    // raw pixels and a mask
    Jpeg = 10,        // an enciphered JPEG file
    JpegMasked = 26,  // an enciphered JPEG file and a mask
};

// A frame colour key that matches no pixel: nothing of the frame is keyed out.
inline constexpr int kNoColourKey = -2;
// A frame colour key meaning "the image's own top-left pixel".
inline constexpr int kTopLeftColourKey = -1;

// One frame of a sequence: which image, where it sits, its key and action.
struct ClipFrameRecord {
    int imageIndex = 0;
    int colourKey = kNoColourKey;
    int frameAction = 0;  // FrameAction: Advance 0, Stop 1, Expire 2, Goto 3, GotoAndStop 4, Event 5
    int actionArg1 = 0;
    int actionArg2 = 0;
    int xOffset = 0;
    int yOffset = 0;
};

// Writes the engine's clip file format: a 28-byte header ("qzw-anim clp",
// image count, sequence count, shared surface word, a reserved word), the
// images, each a 12-byte record (width, height, kind) and its data, then the
// sequences, each a frame count and 28-byte frame records. All numbers are
// 32-bit little-endian. No sequence added: every image is a frame of the
// clip, keyed by its top-left pixel. One sequence: the records describe the
// clip itself. More: one child clip per sequence (a container).
class ClipWriter {
public:
    static constexpr int kMaxImages = ClipFile::maxImages;

    // Raw image: kind 4 when it has a mask, else 0. Returns its index.
    int AddImage(const Raster& image);
    // JPEG image enciphered with the clip-frame key: kind 26 when it has a
    // mask, else 10. Returns its index.
    int AddJpegImage(const Raster& image, int quality);
    void AddSequence(std::vector<ClipFrameRecord> frames);

    // All images side by side on one surface (the default when they fit
    // the surface word); otherwise each image gets a surface of its own.
    void SetSharedSurface(bool shared) { sharedSurface = shared; }

    // Throws std::logic_error for a frame naming a missing image.
    std::string Bytes() const;

    // The common shapes.
    // One frame with the given key.
    static std::string SingleFrame(const Raster& image, int colourKey);
    // A container of looks, one single-frame sequence each (a button).
    static std::string Looks(const std::vector<Raster>& looks, int colourKey);

private:
    struct Image {
        int width;
        int height;
        ClipImageKind kind;
        std::string data;  // everything after the record
    };
    int Add(Image image);

    std::vector<Image> images;
    std::vector<std::vector<ClipFrameRecord>> sequences;
    bool sharedSurface = true;
};
