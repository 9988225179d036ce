// Level loading, the cell codes and the object factory of the play field.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/clip/OClip.h"
#include "engine/config/OConfig.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/LaserBeamLook.h"
#include "game/ThemeNames.h"

namespace {

// The level editor's ranges of a monster's settings.
constexpr int MostAggressive = 4;
constexpr int MostIntellect = 9;

bool IsWall(const OMapObject* object)
{
    return object && (object->code == CellCode::SolidWall || object->code == CellCode::ReinforcedWall);
}

}  // namespace

bool BattleField::Load(OConfig* level, const char* prefix)
{
    // The map deletes whatever a former load made.
    hero = nullptr;
    monsters.clear();
    remoteMines.clear();
    seekerMines.clear();
    bombRanges.clear();

    clipOfCode.clear();
    if (mainConfig) {
        // A theme the main configuration has no clip list for is drawn as
        // the first theme, never with one tile for every cell.
        const std::string theme = level ? level->GetString("level.theme", "") : std::string();
        std::vector<int> list = mainConfig->GetIntList((theme + ".clips").c_str(), ' ');
        if (list.empty())
            list = mainConfig->GetIntList((std::string(ThemeNames::Fallback) + ".clips").c_str(), ' ');
        for (size_t i = 0; i < list.size(); ++i)
            clipOfCode[static_cast<int>(i)] = list[i];
    }

    if (!OMap::Load(level, prefix))
        return false;
    CloseOuterRing();
    DropStrayMovers();
    ApplyMonsterSettings(level);
    PlacePassageMarkers();
    PlaceMissingHero();
    PlaceStartPad();
    return true;
}

OMapObject* BattleField::ReplaceCell(int column, int row, int code)
{
    OMapObject*& cell = cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
    delete cell;
    cell = CreateObject(code);
    cell->column = column;
    cell->row = row;
    return cell;
}

// The rules and the step rely on every border cell blocking every mover
// for good: a wall that breaks would open the ring. The editor always writes
// solid walls there, a hand-made level may not.
void BattleField::CloseOuterRing()
{
    auto close = [this](int column, int row) {
        const OMapObject* cell = CellAt(column, row);
        if (!cell || cell->code != CellCode::SolidWall)
            ReplaceCell(column, row, CellCode::SolidWall);
    };
    for (int column = 0; column < width; ++column) {
        close(column, 0);
        close(column, height - 1);
    }
    for (int row = 1; row < height - 1; ++row) {
        close(0, row);
        close(width - 1, row);
    }
}

// Movers a level cannot hold: any on the ring (now a wall), passage markers
// (Load places its own), and every hero after the first in the grid's order.
void BattleField::DropStrayMovers()
{
    PackMan* first = nullptr;
    size_t kept = 0;
    for (OMapObject* m : movers) {
        const bool onRing = m->column == 0 || m->row == 0 || m->column == width - 1 || m->row == height - 1;
        const bool isHero = m->code == CellCode::Hero;
        if (onRing || m->code == CellCode::PassageMarker || (isHero && first)) {
            std::erase_if(monsters, [m](const Enemy* e) { return e == m; });
            delete m;
            continue;
        }
        if (isHero)
            first = static_cast<PackMan*>(m);
        movers[kept++] = m;
    }
    movers.resize(kept);
    hero = first;
}

void BattleField::ApplyMonsterSettings(OConfig* level)
{
    aggressivenessByCell.clear();
    intellectByCell.clear();
    for (const std::string& key : level->ChildKeys("aggressiveness")) {
        aggressivenessByCell[key] = level->GetInt(("aggressiveness." + key).c_str(), 0);
        intellectByCell[key] = level->GetInt(("intellect." + key).c_str(), 0);
    }
    auto setting = [](const std::map<std::string, int>& settings, const std::string& key, int most) {
        const auto found = settings.find(key);
        return found == settings.end() ? 0 : std::clamp(found->second, 0, most);
    };
    for (Enemy* m : monsters) {
        const std::string key = CellKey(m->column, m->row);
        m->aggressiveness = setting(aggressivenessByCell, key, MostAggressive);
        m->intellect = setting(intellectByCell, key, MostIntellect) * 10;
        ApplyDifficulty(m);
    }
}

// A marker beside every opening of a room border tells which way the hero
// leaves the room through it.
void BattleField::PlacePassageMarkers()
{
    auto opening = [this](int column, int row) { return !IsWall(CellAt(column, row)); };
    auto mark = [this](int column, int row, int state) {
        ReplaceCell(column, row, CellCode::PassageMarker)->state = state;
    };

    const int roomRows = innerRows + 1;
    const int pagesDown = (height - 1) / roomRows;
    for (int k = 1; k < pagesDown; ++k) {
        const int y = roomRows * k;
        for (int x = 1; x < width; ++x) {
            if (opening(x, y)) {
                mark(x, y - 1, 2);
                mark(x, y + 1, 0);
            }
        }
    }
    const int roomColumns = innerColumns + 1;
    const int pagesAcross = (width - 1) / roomColumns;
    for (int k = 1; k < pagesAcross; ++k) {
        const int x = roomColumns * k;
        for (int y = 1; y < height; ++y) {
            if (opening(x, y)) {
                mark(x - 1, y, 1);
                mark(x + 1, y, 3);
            }
        }
    }
}

void BattleField::PlaceMissingHero()
{
    if (hero)
        return;
    int column = 1;
    int row = 1;
    const auto empty = std::find(cells.begin(), cells.end(), nullptr);
    if (empty != cells.end()) {
        const auto i = static_cast<size_t>(empty - cells.begin());
        column = static_cast<int>(i % static_cast<size_t>(width));
        row = static_cast<int>(i / static_cast<size_t>(width));
    } else {
        OMapObject*& cell = cells[static_cast<size_t>(width) + 1];
        delete cell;
        cell = nullptr;
    }
    OMapObject* made = CreateObject(CellCode::Hero);
    made->column = column;
    made->row = row;
    movers.push_back(made);
}

// The pad replaces whatever the markers put into the hero's cell.
void BattleField::PlaceStartPad()
{
    ReplaceCell(hero->column, hero->row, CellCode::StartPad);
}

OMapObject* BattleField::CreateObject(int code)
{
    if (code == CellCode::Hero) {
        auto* made = new PackMan();
        made->code = code;
        made->hitWidth = 35;
        made->hitHeight = 35;
        made->depth = -40.0;
        made->state = PackManState::Appearing;
        made->timer = 1000;
        made->invulnerableTimer = invulnerablePeriod;
        hero = made;
        effectTimer = invulnerablePeriod;
        if (effectIndicator)
            effectIndicator->SetFrame(0, 1);
        return made;
    }
    if (MonsterTypeIndex(code) >= 0) {
        Enemy* made = CreateEnemy(code);
        monsters.push_back(made);
        made->hitWidth = 35;
        made->hitHeight = 35;
        return made;
    }

    auto* made = new OMapObject();
    made->code = code;
    const CellCodeInfo* info = CellCodeInfoOf(code);
    made->hitWidth = info ? info->hitBox : 48;
    made->hitHeight = made->hitWidth;
    made->depth = info ? info->depth : 0.0;
    if (code == CellCode::Trap) {
        // Both draws are made in every mode, so a replay draws as its recording did.
        made->state = Random::Next() % 2;
        made->timer = made->state == 1 ? Random::Next() % 500 : Random::Next() % 3000;
        if (mode == DemoMode::Record) {
            demoEvents.tIndex.push_back(trapCount);
            demoEvents.tTimer.push_back(made->timer);
            demoEvents.tState.push_back(made->state);
        } else if (mode == DemoMode::Playback && trapCount < static_cast<int>(demoEvents.tState.size())) {
            // A demo file is outside input: an entry no trap could have
            // drawn (a state other than off and on, a timer beyond the
            // longest phase) is not taken.
            const size_t j = static_cast<size_t>(trapCount);
            const int state = demoEvents.tState[j];
            const int timer = demoEvents.tTimer[j];
            if ((state == 0 || state == 1) && timer >= 0 && timer < 3000) {
                made->state = state;
                made->timer = timer;
            }
        }
        ++trapCount;
    }
    return made;
}

const OClip* BattleField::TileClipOf(int code)
{
    if (!tileClips || tileClips->empty())
        return nullptr;
    // A code without an entry, or an entry past the set, shows tile 0.
    int index = clipOfCode[code];
    if (index < 0 || index >= static_cast<int>(tileClips->size()))
        index = 0;
    return (*tileClips)[static_cast<size_t>(index)];
}

void BattleField::AttachClip(OMapObject* object)
{
    const OClip* source = TileClipOf(object->code);
    if (!source)
        return;
    auto* clip = new OClip(source);
    if (clip->frameCount == 0 && clip->sequenceCount == 0) {
        // The screen would refuse it and nobody would delete it.
        delete clip;
        return;
    }
    object->clip = clip;

    // The supplies sparkle quicker than the keys turn.
    switch (PickUpKindOf(object->code)) {
    case PickUpKind::Supply:
        clip->SetFrameDelay(50, -1);
        break;
    case PickUpKind::Key:
        clip->SetFrameDelay(100, -1);
        break;
    default:
        break;
    }
    switch (object->code) {
    case CellCode::SolidWall:
    case CellCode::BreakableWall:
    case CellCode::PassageMarker:
    case CellCode::Trap:
    case CellCode::HeroBullet:
        // The sequence shows the state: damage, side, on or off, flying or hit.
        clip->SetFrame(0, object->state);
        break;
    case CellCode::Hero:
        OnTurn(object);
        clip->SetFrameDelay(30, -1);
        break;
    case CellCode::Bomb:
    case CellCode::RemoteMine:
        clip->SetFrameDelay(50, -1);
        break;
    case CellCode::Monster1:
    case CellCode::Monster2:
    case CellCode::Monster3:
    case CellCode::Monster4:
    case CellCode::Monster5:
    case CellCode::Monster6:
    case CellCode::Monster7:
    case CellCode::Monster8: {
        OnTurn(object);
        const auto* m = static_cast<const Enemy*>(object);
        if (m->leader)
            clip->SetFrame(0, 5);
        // A newborn fades in over its 5000 ms.
        if (m->state == EnemyState::Appearing)
            clip->SetTransparency(static_cast<int>(m->timer * 0.0002 * 255));
        break;
    }
    case CellCode::MonsterBomb:
        if (object->state == 1)
            clip->SetTransparency(static_cast<int>(object->timer * 0.001 * 255));
        break;
    case CellCode::Rocket: {
        const Motion& motion = object->motion;
        if (motion.axis == MotionAxis::Horizontal && motion.velocity > 0)
            clip->SetFrame(0, 1);
        else if (motion.axis == MotionAxis::Vertical && motion.velocity < 0)
            clip->SetFrame(0, 2);
        else if (motion.axis == MotionAxis::Vertical && motion.velocity > 0)
            clip->SetFrame(0, 3);
        break;
    }
    case CellCode::LaserBeam: {
        // The beam runs back from the strike to the hero: its direction
        // picks the sequence, its reach the frame.
        const bool horizontal = object->motion.axis == MotionAxis::Horizontal;
        int along = 0;
        if (hero)
            along = horizontal ? object->column - hero->column : object->row - hero->row;
        // The hero stands in the struck cell by now: the offset points back at him.
        if (along == 0)
            along = object->motion.offset < 0 ? 1 : -1;
        clip->SetFrame(LaserBeamLook::FrameOf(along < 0 ? -along : along),
                       LaserBeamLook::SequenceOf(horizontal, along > 0));
        break;
    }
    case CellCode::SeekerMine:
        OnTurn(object);
        clip->SetFrameDelay(1, -1);
        break;
    default:
        break;
    }
}

bool BattleField::IsFixedCode(int code)
{
    return IsFixedCellCode(code);
}

bool BattleField::IsMovingCode(int code)
{
    return IsMovingCellCode(code);
}

int BattleField::BackgroundCode()
{
    return CellCode::Floor;
}
