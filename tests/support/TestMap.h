#pragma once

#include <functional>
#include <iosfwd>
#include <vector>

#include "engine/clip/OClip.h"
#include "engine/map/OMap.h"

class OEngine;

// Codes the test map knows, with the kinds the play field gives them.
struct TestCode {
    enum : int {
        Wall = 0,       // fixed, blocking, 48
        Floor = 1,      // nothing; the background
        Goodie = 2,     // fixed, passable, 20
        Hero = 3,       // moving, 35
        Breakable = 4,  // fixed, blocking, 48
        Pad = 17,       // fixed, passable, 48
        Door = 22,      // fixed, blocking, 48
        Trap = 25,      // fixed, passable, 48
        Bullet = 26,    // moving, 15
        Monster = 27,   // moving, 35
    };
};

// One call of the map into its rules.
struct MapEvent {
    enum Kind { Turn, ReachCenter, Touch, Untouch, Overlap, Update, Blocked, Passable, Attach };
    Kind kind;
    OMapObject* a = nullptr;
    OMapObject* b = nullptr;
    bool operator==(const MapEvent&) const = default;
};
void PrintTo(const MapEvent& event, std::ostream* os);

// A tile map with the play field's geometry (48-pixel cells, 16 x 12 view
// at (4, 19)) and its split of codes into fixed and moving ones, whose rules
// record every call. Hooks let a test answer IsPassable or act inside a
// callback (queue removals, change requests).
class TestMap : public OMap {
public:
    explicit TestMap(OEngine* screen);
    ~TestMap() override;

    OMapObject* CreateObject(int code) override;
    void AttachClip(OMapObject* object) override;
    bool IsPassable(OMapObject* mover, OMapObject* other) override;
    void OnTurn(OMapObject* mover) override;
    void OnReachCenter(OMapObject* mover, OMapObject* cellObject) override;
    void OnTouch(OMapObject* mover, OMapObject* neighbour) override;
    void OnUntouch(OMapObject* mover, OMapObject* neighbour) override;
    void OnOverlap(OMapObject* mover, OMapObject* other) override;
    void UpdateObject(OMapObject* object, int ms) override;
    void OnBlocked(OMapObject* mover) override;
    bool IsFixedCode(int code) override;
    bool IsMovingCode(int code) override;
    int BackgroundCode() override;

    // The calls of the rules, in order (while record is set).
    std::vector<MapEvent> events;
    bool record = true;
    // The codes CreateObject was asked for, in order.
    std::vector<int> created;
    // Replaces the default answer: walls and doors refuse, all else passes.
    std::function<bool(OMapObject* mover, OMapObject* other)> passable;
    // Runs after each recorded call.
    std::function<void(const MapEvent&)> onEvent;
    // The look every clip is copied from: one 8 x 8 frame.
    OClip look;

    // The events of one kind, in order.
    std::vector<MapEvent> EventsOf(MapEvent::Kind kind) const;

private:
    void Note(MapEvent::Kind kind, OMapObject* a, OMapObject* b);
};
