/*
 * Makes JPEG data in memory from a picture of 0xRRGGBB pixels, and compares colours with the
 * tolerance lossy coding calls for. EncodeJpeg drives libjpeg in its required order: destination,
 * image format, defaults, adjustments, start, markers, scanlines, finish. The options choose the
 * colour space, quality, chroma sampling, progressive mode and an optional comment.
 */
#include "tests/support/JpegFixture.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

JpegPicture::JpegPicture(int w, int h, int colour)
    : width(w), height(h), colours(static_cast<size_t>(w) * h, colour)
{
}

// The right and bottom edges are excluded: columns 2 to 5 fill 2, 3 and 4. An empty or reversed
// range fills nothing.
void JpegPicture::FillRect(int c0, int r0, int c1, int r1, int colour)
{
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
            Set(c, r, colour);
}

std::string EncodeJpeg(const JpegPicture& picture, const JpegOptions& options)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The standard handler ends the process on a fatal libjpeg error, so no error return is needed
    // below.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // libjpeg allocates this buffer and the caller must free it.
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);

    cinfo.image_width = static_cast<JDIMENSION>(picture.width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.height);
    switch (options.colours) {
    case JpegColours::Colour:
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        break;
    case JpegColours::Grey:
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
        break;
    case JpegColours::Cmyk:
        cinfo.input_components = 4;
        cinfo.in_color_space = JCS_CMYK;
        break;
    }
    // Defaults depend on the input colour space, so they follow the switch. They also reset
    // quality and sampling, so the adjustments must come after them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    // Equal factors for all components keep chroma at full resolution; the default halves it both
    // ways, which blurs colour edges.
    if (options.colours == JpegColours::Colour && options.fullChroma)
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    if (options.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // A marker must be written after the start and before the first scanline.
    if (options.commentBytes > 0) {
        std::string comment(static_cast<size_t>(options.commentBytes), 'c');
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()),
                          static_cast<unsigned>(comment.size()));
    }

    std::vector<JSAMPLE> row(static_cast<size_t>(picture.width) * cinfo.input_components);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int r = static_cast<int>(cinfo.next_scanline);
        JSAMPLE* p = row.data();
        for (int c = 0; c < picture.width; ++c) {
            const int v = picture.At(c, r);
            const JSAMPLE red = static_cast<JSAMPLE>(v >> 16), green = static_cast<JSAMPLE>(v >> 8),
                          blue = static_cast<JSAMPLE>(v);
            switch (options.colours) {
            case JpegColours::Colour:
                *p++ = red, *p++ = green, *p++ = blue;
                break;
            // Grey takes the green byte alone, so 0x102030 becomes 0x20.
            case JpegColours::Grey:
                *p++ = green;
                break;
            // Ink values are the complement of the light, with black left at 0: pure red 0xFF0000
            // is stored as 0, 255, 255, 0.
            case JpegColours::Cmyk:
                *p++ = static_cast<JSAMPLE>(255 - red), *p++ = static_cast<JSAMPLE>(255 - green),
                *p++ = static_cast<JSAMPLE>(255 - blue), *p++ = 0;
                break;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Copied only after finishing, which flushes the data and sets the final size, and before the
    // buffer is freed.
    std::string bytes(reinterpret_cast<const char*>(out), outSize);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

// Each channel must be within the tolerance by itself: 0x102030 and 0x122F30 fail at 2, because
// green differs by 15. Bits above the low 24 are ignored.
bool NearColour(int a, int b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}
