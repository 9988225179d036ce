/*
 * Prints the library's message, then jumps; setjmp must have filled jump beforehand.
 */
#include "engine/jpeg/JpegDecodeError.h"

void JpegErrorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<JpegDecodeError*>(cinfo->err)->jump, 1);
}
