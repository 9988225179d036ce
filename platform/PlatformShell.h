#pragma once

// Opens a web address or a document with the desktop's default handler. The
// target (Windows-1252) reaches the handler as one argument; no shell is
// involved. False when the handler could not be started.
bool PlatformOpenDocument(const char* target);
