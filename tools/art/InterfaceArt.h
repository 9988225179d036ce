#pragma once

#include <string>

// The clip files of the interface set, by InterfaceClipIndex entry.
namespace InterfaceArt {
// The HUD's entries: digits, frame pieces, key and effect lamps, weapon
// indicators and the back-to-editor button; false for any other entry.
bool IsHudEntry(int index);
std::string HudClip(int index);
// The level editor's controls and background.
std::string EditorPanelClip(int index);
}  // namespace InterfaceArt
