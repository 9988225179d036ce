#pragma once

#include <string>
#include <vector>

#include "engine/config/OConfig.h"

class OClip;

// The clip sets and main configuration an editor is built from, made in
// code and owned here.
//
// Editor tiles: TileCount pairs of two 48 x 48 frames (the tile on black,
// the same tile on white), tile i a solid TileColour(i). Interface clips:
// 44 looks of ten 20 x 20 sequences each (buttons, check boxes, digits and
// the name box alike). Theme thumbnails: five 100 x 20 frames.
//
// Themes: "cboard" draws code c with tile c % TileCount, "u1" with tile
// (c + 1) % TileCount, and "odd" (no theme of the selector) with tile
// OddThemeTile for every code. Palettes: see the lists below.
struct EditorClipSets {
    static constexpr int TileCount = 8;
    static constexpr int OddThemeTile = 5;
    static int TileColour(int tile);

    std::vector<OClip*> editorTiles;
    std::vector<OClip*> interfaceLooks;
    std::vector<OClip*> themeThumbs;
    OConfig mainConfig;

    // Hero and walls among the landscape, pick-ups among the goodies,
    // monsters among the enemies.
    static const std::vector<int>& LandscapeCodes();
    static const std::vector<int>& GoodiesCodes();
    static const std::vector<int>& EnemiesCodes();

    EditorClipSets();
    ~EditorClipSets();
    EditorClipSets(const EditorClipSets&) = delete;
    EditorClipSets& operator=(const EditorClipSets&) = delete;
};

// The colour at the centre of a clip's shown frame; -1 without one.
int ClipCentreColour(const OClip* clip);
