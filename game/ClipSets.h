#pragma once

#include <vector>

class OClip;

// The game screen's four clip sets, loaded once and handed to the play field
// and the editor: play tiles and sprites, editor tiles, interface clips
// (digits, HUD pictures, buttons, editor controls) and theme thumbnails.
using GameTileClips = std::vector<OClip*>;
using EditorTileClips = std::vector<OClip*>;
using InterfaceClips = std::vector<OClip*>;
using ThemeClips = std::vector<OClip*>;
