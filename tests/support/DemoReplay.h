#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/ClipSets.h"

class OConfig;

// Record a level, then replay it: the proof that a demo reproduces its level.
// Fields are made fresh and headless (a screen of their own, no window), as
// attract mode makes them: the hero as the level starts him, score 0.

// How a field stood when its run ended.
struct DemoEndState {
    struct Monster {
        int code = 0;
        int column = 0;
        int row = 0;
        bool operator==(const Monster&) const = default;
    };

    int ticks = 0;
    int heroColumn = 0;
    int heroRow = 0;
    int health = 0;
    int armour = 0;
    int ammo = 0;
    int lives = 0;
    int score = 0;
    int kills = 0;
    bool finished = false;          // levelFinished
    std::vector<Monster> monsters;  // the living (not Dying), by monster number

    bool operator==(const DemoEndState&) const = default;

    // One "key value" line each, monsters last ("monster3 27 5 4": code,
    // column, row), so that expectations can be kept in a text file and
    // compared line by line.
    std::string Text() const;
    // The state Text wrote; false (and *this unchanged) for a text that is
    // not one.
    bool FromText(const std::string& text);
};

// A key pressed between two steps: it reaches the field before the step
// whose tickCount is tick.
struct ScriptedKey {
    int tick = 0;
    int key = 0;
};

// The clip sets the fields draw with; null for the test fixture's (every
// sequence the rules show exists in them).
struct DemoClips {
    GameTileClips* tiles = nullptr;
    InterfaceClips* interface = nullptr;
};

struct DemoRecording {
    std::string demoText;  // the demo configuration as text, "LevelName" included
    DemoEndState end;
};

// Plays the level in Record mode from a fresh field with the generator
// seeded, handing the keys over at their ticks, until the level is finished,
// the hero has no life left, or maxTicks steps. The demo's "LevelName" is
// levelName.
DemoRecording RecordDemo(OConfig& mainConfig, OConfig& level, const std::vector<ScriptedKey>& keys, int maxTicks,
                         uint32_t seed, const std::string& levelName = "levels/lev0000.cfg", DemoClips clips = {});

// Plays the demo back on the level from a fresh field, with the generator
// seeded (a demo must not need the seed it was recorded with), until the
// same ends as RecordDemo.
DemoEndState PlayDemo(OConfig& mainConfig, OConfig& level, OConfig& demo, int maxTicks, uint32_t seed = 0x5eedu,
                      DemoClips clips = {});
// The same from the demo's text.
DemoEndState PlayDemoText(OConfig& mainConfig, OConfig& level, const std::string& demoText, int maxTicks,
                          uint32_t seed = 0x5eedu, DemoClips clips = {});
