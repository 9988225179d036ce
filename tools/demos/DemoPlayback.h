#pragma once

class DemoStage;
class OConfig;

// Plays a demo back on a stage as attract mode does (its level from the
// stage's data set, the field in Playback mode) and watches the hero.
class DemoPlayback {
public:
    struct Result {
        int ticks = 0;          // steps played: the field's tick when the playback ended
        bool finished = false;  // the hero reached the exit
        int stillTicks = 0;     // the longest StillStretch of the playback, in steps
        int roomTicks = 0;      // the longest RoomStretch, in steps
        int deaths = 0;         // lives lost
        int kills = 0;          // monsters killed
        int score = 0;          // at the end
        int keyBurst = 0;       // the most keys within a third of a second (KeyBurst)
        int ownFlameHarm = 0;   // health and armour lost with a flame of his own beside him
    };

    // Plays until the level is finished, the hero has no life left or
    // tickLimit steps. Throws std::runtime_error when the demo's level does
    // not read or the map refuses it.
    static Result Play(DemoStage& stage, OConfig& demo, int tickLimit);
};
