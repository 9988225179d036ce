// JPEG decoding into an OBitmap.
#include "engine/image/OBitmap.h"

#include <cstdio>
#include <cstring>

#include "engine/image/ImageLimits.h"
#include "engine/jpeg/JpegDecodeError.h"
#include "engine/jpeg/JpegSource.h"
#include "engine/base/GameFiles.h"

#ifndef JCS_EXTENSIONS
#error "the decoder writes blue-green-red rows: it needs libjpeg-turbo's colour-space extensions"
#endif

namespace {

// Everything the library calls touch. It has no destructor, so a jump
// back from the error handler leaves nothing to clean up but the
// decompressor, which the caller destroys.
struct JpegDecode {
    jpeg_decompress_struct cinfo;
    JpegDecodeError error;
    OBitmap* image;
    DibSection* surface;
    FILE* file;
    const void* bytes;
    int size;
};

// The library work between the jump target's setting and the clean-up.
bool DecodeRows(JpegDecode* d)
{
    jpeg_create_decompress(&d->cinfo);
    if (d->file)
        JpegFileSource(&d->cinfo, d->file);
    else
        JpegMemorySource(&d->cinfo, d->bytes, d->size);
    jpeg_read_header(&d->cinfo, TRUE);
    // Colour and greyscale pictures convert to blue-green-red; others (CMYK)
    // have no conversion and are refused.
    const J_COLOR_SPACE space = d->cinfo.jpeg_color_space;
    if (space != JCS_YCbCr && space != JCS_RGB && space != JCS_GRAYSCALE)
        return false;
    if (d->cinfo.image_width > static_cast<JDIMENSION>(maxImageSide) ||
        d->cinfo.image_height > static_cast<JDIMENSION>(maxImageSide))
        return false;
    d->cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&d->cinfo);
    if (d->cinfo.output_components != 3)
        return false;

    OBitmap* image = d->image;
    const int width = static_cast<int>(d->cinfo.output_width);
    const int height = static_cast<int>(d->cinfo.output_height);
    if (!image->HasPixels() || image->data->width != width || image->data->height != height) {
        if (!image->Create(width, height, -1, d->surface))
            return false;
    }
    // Scanlines come top row first: the top row is the last one in memory.
    const ptrdiff_t stride = image->data->surface->stride;
    JSAMPROW row = image->Pixels() + static_cast<ptrdiff_t>(height - 1) * stride;
    while (d->cinfo.output_scanline < d->cinfo.output_height) {
        if (jpeg_read_scanlines(&d->cinfo, &row, 1) != 1)
            return false;
        row -= stride;
    }
    jpeg_finish_decompress(&d->cinfo);
    return true;
}

// The jump target. Its only local is the pointer it was given, so the
// jump skips no destructor and clobbers nothing it reads afterwards.
bool Guarded(JpegDecode* d)
{
    if (setjmp(d->error.jump))
        return false;
    return DecodeRows(d);
}

bool Decode(JpegDecode* d)
{
    d->cinfo.err = jpeg_std_error(&d->error.pub);
    d->error.pub.error_exit = JpegErrorExit;
    const bool ok = Guarded(d);
    jpeg_destroy_decompress(&d->cinfo);
    return ok;
}

}  // namespace

bool OBitmap::LoadJpeg(const char* path, DibSection* surface)
{
    if (!path)
        return false;
    FILE* file = GameFiles::Open(path, "rb");
    if (!file)
        return false;
    JpegDecode d;
    std::memset(&d, 0, sizeof d);
    d.image = this;
    d.surface = surface;
    d.file = file;
    const bool ok = Decode(&d);
    std::fclose(file);
    return ok;
}

bool OBitmap::LoadJpegFromMemory(const void* bytes, int size, DibSection* surface)
{
    JpegDecode d;
    std::memset(&d, 0, sizeof d);
    d.image = this;
    d.surface = surface;
    d.bytes = bytes;
    d.size = bytes ? size : 0;
    return Decode(&d);
}
