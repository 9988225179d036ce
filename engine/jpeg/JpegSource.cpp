/*
 * Feeds the JPEG decompressor from an open file in chunks or from one memory block. JpegFileSource
 * or JpegMemorySource resets the source through Install and sets its input; the library then calls
 * the hooks, which hand out bytes through next_input_byte and bytes_in_buffer. Once input runs
 * out, a made-up end marker lets a cut-off picture finish.
 */
#include "engine/jpeg/JpegSource.h"

#include <jerror.h>

namespace {

JpegSource* Install(j_decompress_ptr cinfo)
{
    // Allocated once from the permanent pool and reused for later pictures, so a source already
    // present must be a JpegSource.
    if (!cinfo->src) {
        auto* src = static_cast<JpegSource*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(JpegSource)));
        src->buffer = static_cast<JOCTET*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, jpegSourceChunk));
        cinfo->src = &src->pub;
    }
    auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
    src->pub.init_source = JpegInitSource;
    src->pub.fill_input_buffer = JpegFillInputBuffer;
    src->pub.skip_input_data = JpegSkipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = JpegTermSource;
    src->pub.next_input_byte = nullptr;
    // An empty buffer makes the library's first read call the fill hook.
    src->pub.bytes_in_buffer = 0;
    src->file = nullptr;
    src->startOfFile = TRUE;
    src->memorySize = 0;
    src->memoryData = nullptr;
    src->memoryOffset = 0;
    return src;
}

}  // namespace

void JpegFileSource(j_decompress_ptr cinfo, FILE* file)
{
    Install(cinfo)->file = file;
}

int JpegMemorySource(j_decompress_ptr cinfo, const void* data, int size)
{
    JpegSource* src = Install(cinfo);
    // A negative size counts as empty, though the return value is the size as given. The data is
    // not copied and must outlive the decoding.
    src->memorySize = size > 0 ? size : 0;
    src->memoryData = static_cast<const JOCTET*>(data);
    return size;
}

void JpegInitSource(j_decompress_ptr cinfo)
{
    reinterpret_cast<JpegSource*>(cinfo->src)->startOfFile = TRUE;
}

boolean JpegFillInputBuffer(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
    // A memory block goes out whole, in place, on the first fill.
    if (src->memorySize > src->memoryOffset) {
        src->pub.next_input_byte = src->memoryData + src->memoryOffset;
        src->pub.bytes_in_buffer = static_cast<size_t>(src->memorySize - src->memoryOffset);
        src->memoryOffset = src->memorySize;
        src->startOfFile = FALSE;
        return TRUE;
    }
    size_t n = 0;
    if (src->file && !std::feof(src->file) && !std::ferror(src->file)) {
        // Not asked again once done: a damaged picture may skip far past the
        // end, two bytes of fake end marker per fill.
        n = std::fread(src->buffer, 1, jpegSourceChunk, src->file);
    }
    if (n == 0) {
        // Input that never gave a byte is a fatal error; input that merely ends early gets a
        // warning and the end marker.
        if (src->startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        n = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = n;
    src->startOfFile = FALSE;
    return TRUE;
}

void JpegSkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* src = cinfo->src;
    // Every fill that returns supplies at least one byte, so the loop ends. Skipping 10 with 4
    // buffered refills and advances 6.
    while (count > static_cast<long>(src->bytes_in_buffer)) {
        count -= static_cast<long>(src->bytes_in_buffer);
        (*src->fill_input_buffer)(cinfo);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

// Nothing to release: the buffer is pool memory, and the file is not closed here.
void JpegTermSource(j_decompress_ptr) {}
