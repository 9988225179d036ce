#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/LevelPicture.h"

class OClip;
class OConfig;

// Fixtures of the play field: a main configuration, the tile and interface
// clip sets, and levels drawn as text.

// A main configuration that passes the game's check: nine entries in every
// difficulty list (entry k of a list is its base plus k, so a test sees
// which type's entry was taken), "pmspd" 4, "pmgodperiod" 5000,
// "enemiesattime" 12, and the theme "cboard" whose clip list maps code i
// to tile i.
void FillPlayMainConfig(OConfig& config);

// The clip sets a game screen hands to the field, owned here. Tile i is a
// container of 16 sequences of two frames, PlayTileWidth(i) pixels wide, so
// that a copy tells which tile it came from; interface entry i is
// PlayInterfaceWidth(i) wide with the sequences the HUD uses (digits 0..9 in
// entry 13, three lamp sequences in 39, two of 30 frames in each key lamp).
class PlayFieldClips {
public:
    static constexpr int TileCount = 63;
    static constexpr int InterfaceCount = 40;

    PlayFieldClips();
    ~PlayFieldClips();
    PlayFieldClips(const PlayFieldClips&) = delete;
    PlayFieldClips& operator=(const PlayFieldClips&) = delete;

    std::vector<OClip*> tiles;
    std::vector<OClip*> interface;
};
int PlayTileWidth(int tile);
int PlayInterfaceWidth(int entry);
// The tile (interface entry) a clip was copied from, by its width; -1 for none.
int TileOf(const OClip* clip);
int InterfaceEntryOf(const OClip* clip);

// A level drawn with the play field's cell codes, one character per cell:
// '#' solid wall, '.' floor, 'g' goodie, 'H' hero, 'B' breakable wall,
// 'm' passage marker, 'R' reinforced wall, 'P' start pad, 'E' exit,
// 'k' Key1, 'D' Door1, 'T' trap, 'l' extra life, '1'..'8' Monster1..8,
// 'N' monster nest.
std::vector<int> PlayCodes(const LevelPicture& picture);

// A monster's settings in a level file, by its cell.
struct MonsterSettings {
    int column;
    int row;
    int aggressiveness;
    int intellect;
};

// Replaces config with the level as a level file holds it: the map, its
// width, the theme and the monsters' settings, parsed from its text (as the
// game reads a level file), so the settings list their cells.
void LoadPlayLevel(OConfig& config, const LevelPicture& picture, const std::string& theme = "cboard",
                   const std::vector<MonsterSettings>& settings = {});
// The same from the codes of a grid of the width.
void LoadPlayLevelCodes(OConfig& config, const std::vector<int>& codes, int width, const std::string& theme = "cboard",
                        const std::vector<MonsterSettings>& settings = {});
