#pragma once

#include <string>

// Where clipboard text comes from: SDL by default, a scripted source in tests.
class ClipboardSource {
public:
    virtual ~ClipboardSource() = default;
    // The clipboard's text in UTF-8; false when it holds none.
    virtual bool ReadText(std::string* utf8) = 0;
};

// Replaces the clipboard; null restores SDL's. The caller keeps ownership.
void PlatformSetClipboardSource(ClipboardSource* source);

// The clipboard's text as 8-bit Windows-1252 codes ('?' for characters that
// have none); false when the clipboard holds no text.
bool PlatformGetClipboardText(std::string* text);
