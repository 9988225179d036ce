#pragma once

#include <string>

#include "platform/PlatformClipboard.h"

// A clipboard holding the given UTF-8 text (or none); installed for its lifetime.
class ScriptedClipboard : public ClipboardSource {
public:
    ScriptedClipboard() { PlatformSetClipboardSource(this); }
    ~ScriptedClipboard() override { PlatformSetClipboardSource(nullptr); }
    ScriptedClipboard(const ScriptedClipboard&) = delete;
    ScriptedClipboard& operator=(const ScriptedClipboard&) = delete;

    bool ReadText(std::string* utf8) override
    {
        if (!holdsText) {
            return false;
        }
        *utf8 = text;
        return true;
    }

    bool holdsText = false;
    std::string text;
};
