/*
 * Passes the target straight to the platform's document opener.
 */
#include "engine/screen/ShellOpen.h"

#include "platform/PlatformShell.h"

void ShellOpen(const char* target) { PlatformOpenDocument(target); }
