#pragma once

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

// libjpeg's data source, reading a FILE in 4096-byte chunks or handing out a
// memory block whole, in place. The block is not cut into chunks: the
// library's fast Huffman decoder runs only while a few kilobytes are left in
// the buffer, so chunks would send most of a picture down its slow path.
// Running out of data after the first fill gives the library's premature-end
// warning and a fake end-of-image marker, so a cut picture still decodes; no
// data at all is the library's empty-input error.
struct JpegSource {
    jpeg_source_mgr pub;        // first: the library sees only this
    FILE* file;                 // file mode
    JOCTET* buffer;             // 4096 bytes from the permanent pool (file
                                // mode, and the fake end marker)
    boolean startOfFile;        // true until the first successful fill
    int memorySize;             // 0 = file mode
    const JOCTET* memoryData;
    int memoryOffset;           // bytes of the block already handed out: 0 or all
};

inline constexpr int jpegSourceChunk = 4096;

// Installs the source (allocated once per decompressor) in file mode.
void JpegFileSource(j_decompress_ptr cinfo, FILE* file);
// Installs the source in memory mode; returns size. A size of 0 reads as
// an empty input.
int JpegMemorySource(j_decompress_ptr cinfo, const void* data, int size);

void JpegInitSource(j_decompress_ptr cinfo);
boolean JpegFillInputBuffer(j_decompress_ptr cinfo);
void JpegSkipInputData(j_decompress_ptr cinfo, long count);
void JpegTermSource(j_decompress_ptr cinfo);
