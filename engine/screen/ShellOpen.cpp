#include "engine/ShellOpen.h"

#include "platform/PlatformShell.h"

void ShellOpen(const char* target) { PlatformOpenDocument(target); }
