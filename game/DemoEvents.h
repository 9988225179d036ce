#pragma once

#include <vector>

class OConfig;

// The tick-stamped events of a demo, in seven groups of parallel arrays;
// entry j of every array of a group is one event. A tick is the field's
// tickCount; a monster number an index into its monsters at that moment.
struct DemoEvents {
    // keys: a key press
    std::vector<int> keys;         // "keys": virtual-key code
    std::vector<int> keyTicks;     // "keyticks"
    // e: a monster's movement decision
    std::vector<int> eTick;        // "etick"
    std::vector<int> eIndex;       // "eindex"
    std::vector<int> eCourse;      // "ecourse": MotionAxis, 1 vertical, 2 horizontal
    std::vector<double> eSpeed;    // "espd"
    std::vector<double> eDelta;    // "edelta"
    // stop-e: the decision of a blocked monster
    std::vector<int> stopeTick;    // "stopetick"
    std::vector<int> stopeIndex;   // "stopeindex"
    std::vector<int> stopeCourse;  // "stopecourse"
    std::vector<double> stopeSpeed;  // "stopespd"
    std::vector<double> stopeDelta;  // "stopedelta"
    // b: a monster's shot
    std::vector<int> bTick;        // "btick"
    std::vector<int> bIndex;       // "bindex"
    std::vector<int> bTimer;       // "btimer": the bullet's flight time, ms
    // bomb: a monster's bomb
    std::vector<int> bombTick;     // "bombtick"
    std::vector<int> bombIndex;    // "bombindex"
    std::vector<int> bombTimer;    // "bombtimer": the explosion's range, cells
    // n: a birth
    std::vector<int> nTick;        // "ntick"
    std::vector<int> nIndex;       // "nindex": the parent
    std::vector<int> nType;        // "ntype": the code of the last monster after the birth
    // t: a trap's first state, in creation order (no tick)
    std::vector<int> tIndex;       // "tindex"
    std::vector<int> tTimer;       // "ttimer"
    std::vector<int> tState;       // "tstate"

    // Reads the 24 arrays (values separated by spaces); a missing one is
    // empty. A demo file is outside input: every array of a group is cut
    // to the group's shortest, so that entry j exists in each.
    void Read(OConfig& config);
    // Writes every array, group by group in the order above.
    void Write(OConfig& config) const;
};
