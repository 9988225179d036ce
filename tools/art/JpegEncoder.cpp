/*
 * Turns a raster into a JPEG held in a string, passing it to libjpeg one scanline at a time.
 * Encode gives the compressor an error manager whose handler jumps back into Encode, and a
 * destination whose callbacks gather output in a block and append it to the result. libjpeg calls
 * InitDestination at the start, EmptyOutputBuffer when the block is full and TermDestination at
 * the finish.
 */
#include "tools/art/JpegEncoder.h"

#include <cstdio>
#include <csetjmp>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace {

// libjpeg reports errors by calling error_exit; this one jumps back here
// instead of ending the process.
struct ErrorManager {
    // Must stay the first member: the handler casts libjpeg's pointer to it back to the whole
    // struct.
    jpeg_error_mgr base;
    std::jmp_buf back;
};

// Collects the compressed bytes in a string.
struct StringDestination {
    jpeg_destination_mgr base;
    std::string* out;
    std::vector<JOCTET> block;
};

constexpr size_t kBlockSize = 16384;

void InitDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<StringDestination*>(cinfo->dest);
    dest->block.resize(kBlockSize);
    dest->base.next_output_byte = dest->block.data();
    dest->base.free_in_buffer = kBlockSize;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<StringDestination*>(cinfo->dest);
    // The whole block is appended whatever free_in_buffer says, since libjpeg does not keep the
    // counters up to date for this call.
    dest->out->append(reinterpret_cast<const char*>(dest->block.data()), kBlockSize);
    dest->base.next_output_byte = dest->block.data();
    dest->base.free_in_buffer = kBlockSize;
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<StringDestination*>(cinfo->dest);
    // Only the used part counts: with 16000 bytes still free, 384 are appended.
    dest->out->append(reinterpret_cast<const char*>(dest->block.data()), kBlockSize - dest->base.free_in_buffer);
}

}  // namespace

std::string JpegEncoder::Encode(const Raster& image, int quality)
{
    std::string out;
    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    StringDestination dest{};
    dest.out = &out;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<ErrorManager*>(common->err)->back, 1);
    };
    // Built before setjmp, so that a jump back does not skip its destructor.
    std::vector<JSAMPLE> row(static_cast<size_t>(image.width) * 3);
    if (setjmp(errors.back)) {
        jpeg_destroy_compress(&cinfo);
        throw std::runtime_error("JPEG encoding failed");
    }
    jpeg_create_compress(&cinfo);
    dest.base.init_destination = InitDestination;
    dest.base.empty_output_buffer = EmptyOutputBuffer;
    dest.base.term_destination = TermDestination;
    cinfo.dest = &dest.base;
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is why the loop has no counter of its
    // own.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* bgr = image.pixels.data() + static_cast<size_t>(cinfo.next_scanline) * image.width * 3;
        for (int x = 0; x < image.width; ++x) {
            // The raster stores blue first and JCS_RGB wants red first, so the outer two bytes
            // swap places.
            row[x * 3] = bgr[x * 3 + 2];
            row[x * 3 + 1] = bgr[x * 3 + 1];
            row[x * 3 + 2] = bgr[x * 3];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return out;
}
