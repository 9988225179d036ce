/*
 * Supplies a map with rules that log themselves and objects sized by their code. The On callbacks,
 * UpdateObject, AttachClip and IsPassable all go through Note, which stores the event and then
 * calls onEvent, so a hook finds its event already in the list. What an object is follows from its
 * code number alone, through the range checks here.
 */
#include "tests/support/TestMap.h"

#include <ostream>

#include "tests/support/ClipFixtures.h"

namespace {

// Gives IsPassable its default answer: codes 0, 4, 14 and 22 to 24 refuse a mover. They are all
// fixed codes too, so no moving object blocks by default.
bool IsBlockingCode(int code)
{
    return code == TestCode::Wall || code == TestCode::Breakable || code == 14 ||
           (code >= TestCode::Door && code <= 24);
}

// Used only for the hit size in CreateObject. Every code here is also fixed and none is blocking;
// a code added here must be added to IsFixedCode as well, or its object would count as moving.
bool IsPickUpCode(int code)
{
    return code == TestCode::Goodie || (code >= 8 && code <= 13) || code == 15 || code == 16 ||
           (code >= 19 && code <= 21) || (code >= 41 && code <= 43);
}

const char* KindName(MapEvent::Kind kind)
{
    switch (kind) {
    case MapEvent::Turn: return "Turn";
    case MapEvent::ReachCenter: return "ReachCenter";
    case MapEvent::Touch: return "Touch";
    case MapEvent::Untouch: return "Untouch";
    case MapEvent::Overlap: return "Overlap";
    case MapEvent::Update: return "Update";
    case MapEvent::Blocked: return "Blocked";
    case MapEvent::Passable: return "Passable";
    case MapEvent::Attach: return "Attach";
    }
    return "?";
}

}  // namespace

void PrintTo(const MapEvent& event, std::ostream* os)
{
    *os << KindName(event.kind) << "(" << event.a << ", " << event.b << ")";
}

TestMap::TestMap(OEngine* screen)
{
    engine = screen;
    originX = 4;
    originY = 19;
    cellWidth = 48;
    cellHeight = 48;
    // Two less in each direction than the 16 x 12 cells in view.
    innerColumns = 14;
    innerRows = 10;
    // The look needs its frame before AttachClip makes the first clip from it.
    AddSolidFrame(look, 8, 8, 0x406080);
}

// Cleared here, while the look the clips share is still alive.
TestMap::~TestMap() { Clear(); }

OMapObject* TestMap::CreateObject(int code)
{
    created.push_back(code);
    auto* object = new OMapObject();
    object->code = code;
    int hit = 48;
    // The bullet is tested first because it is a moving code too and would otherwise get 35. Floor
    // and the fixed codes that are not pick-ups keep the full cell, 48.
    if (code == TestCode::Bullet)
        hit = 15;
    else if (IsPickUpCode(code))
        hit = 20;
    else if (IsMovingCode(code))
        hit = 35;
    object->hitWidth = hit;
    object->hitHeight = hit;
    // Three depths: floor at 0, fixed objects at -10, moving ones at -40.
    object->depth = code == TestCode::Floor ? 0.0 : IsMovingCode(code) ? -40.0 : -10.0;
    return object;
}

void TestMap::AttachClip(OMapObject* object)
{
    object->clip = new OClip(&look);
    Note(MapEvent::Attach, object, nullptr);
}

bool TestMap::IsPassable(OMapObject* mover, OMapObject* other)
{
    // Noted before the answer is worked out, so the question is logged whoever answers it, and an
    // onEvent hook can still set passable for this very call.
    Note(MapEvent::Passable, mover, other);
    if (passable)
        return passable(mover, other);
    return !IsBlockingCode(other->code);
}

void TestMap::OnTurn(OMapObject* mover) { Note(MapEvent::Turn, mover, nullptr); }
void TestMap::OnReachCenter(OMapObject* mover, OMapObject* cellObject) { Note(MapEvent::ReachCenter, mover, cellObject); }
void TestMap::OnTouch(OMapObject* mover, OMapObject* neighbour) { Note(MapEvent::Touch, mover, neighbour); }
void TestMap::OnUntouch(OMapObject* mover, OMapObject* neighbour) { Note(MapEvent::Untouch, mover, neighbour); }
void TestMap::OnOverlap(OMapObject* mover, OMapObject* other) { Note(MapEvent::Overlap, mover, other); }
// The milliseconds are not kept in the event, so updates of one object compare equal whatever the
// step.
void TestMap::UpdateObject(OMapObject* object, int) { Note(MapEvent::Update, object, nullptr); }
void TestMap::OnBlocked(OMapObject* mover) { Note(MapEvent::Blocked, mover, nullptr); }

bool TestMap::IsFixedCode(int code)
{
    return code == TestCode::Wall || code == TestCode::Goodie || code == TestCode::Breakable ||
           (code >= 8 && code <= 25) || (code >= 41 && code <= 43);
}

// Whatever is neither floor nor fixed moves, so a code without a name, such as 5, counts as
// moving. No code is both fixed and moving, and floor is neither.
bool TestMap::IsMovingCode(int code)
{
    return code != TestCode::Floor && !IsFixedCode(code);
}

int TestMap::BackgroundCode() { return TestCode::Floor; }

std::vector<MapEvent> TestMap::EventsOf(MapEvent::Kind kind) const
{
    std::vector<MapEvent> list;
    for (const MapEvent& event : events) {
        if (event.kind == kind)
            list.push_back(event);
    }
    return list;
}

void TestMap::Note(MapEvent::Kind kind, OMapObject* a, OMapObject* b)
{
    const MapEvent event{kind, a, b};
    if (record)
        events.push_back(event);
    // Runs whether or not record is set, so a hook keeps working while the log is switched off.
    if (onEvent)
        onEvent(event);
}
