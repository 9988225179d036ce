#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg's standard error manager followed by the place to jump back to:
// a library error returns control to the decoder instead of ending the
// process. The jump crosses only C frames and frames whose locals are
// trivial, so no destructor is skipped.
struct JpegDecodeError {
    jpeg_error_mgr pub;   // first: the decompressor points here
    std::jmp_buf jump;
};

// The library's fatal-error hook: its message line on the standard error
// stream, then a jump to the JpegDecodeError behind cinfo->err with value 1.
[[noreturn]] void JpegErrorExit(j_common_ptr cinfo);
