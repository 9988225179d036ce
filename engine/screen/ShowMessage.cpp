/*
 * Expands the arguments into a stack buffer, which vsnprintf always terminates, and returns the
 * box's answer.
 */
#include "engine/screen/ShowMessage.h"

#include <cstdarg>
#include <cstdio>

#include "platform/PlatformMessageBox.h"

int ShowMessage(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return PlatformMessageBox(text, "", MB_TASKMODAL);
}
