#pragma once

#include <vector>

class OClip;

// The clip sets the game screen loads once and hands to the play field and
// the editor; each entry is owned by the set's loader.
using GameTileClips = std::vector<OClip*>;    // play-field tiles and sprites
using EditorTileClips = std::vector<OClip*>;  // the editor's tiles
using InterfaceClips = std::vector<OClip*>;   // HUD pictures and the digit clip
using ThemeClips = std::vector<OClip*>;       // theme thumbnails
