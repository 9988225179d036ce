#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/clip/OClip.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "tests/game/PlayFieldTest.h"

// A play field that keeps the sounds its rules play, in order.
class ListeningField : public BattleField {
public:
    using BattleField::BattleField;
    void PlayGameSound(int id) override { sounds.push_back(id); }
    std::vector<int> sounds;
};

// Virtual-key codes the field handles.
namespace Key {
enum : int {
    Space = 32,
    Alt = 18,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    F2 = 113,
    Q = 81,
    W = 87,
    E = 69,
};
}  // namespace Key

// The hero's facings as his sprite shows them.
namespace Facing {
enum : int { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };
}  // namespace Facing

using Cell = std::pair<int, int>;  // column, row

// A field of a drawn level whose hero is ready to play: alive, no longer
// invulnerable, standing. The field is driven by its own operations and
// Step, as the game screen drives it.
class RulesTest : public PlayFieldTest {
protected:
    static constexpr MotionAxis H = MotionAxis::Horizontal;
    static constexpr MotionAxis V = MotionAxis::Vertical;

    // One room (16 x 12) with the hero at (5, 5).
    static LevelPicture Room()
    {
        LevelPicture picture = Rooms(1, 1);
        picture[5][5] = 'H';
        return picture;
    }

    // In Record and Playback the field records into or plays demo.
    ListeningField& Make(const LevelPicture& picture, DemoMode mode = DemoMode::Off)
    {
        field.reset();
        LoadPlayLevel(level, picture);
        field = std::make_unique<ListeningField>(&mainConfig, &level, &screen, &clips.tiles, &clips.interface, mode,
                                                 mode == DemoMode::Off ? nullptr : &demo);
        hero = field->hero;
        EXPECT_NE(hero, nullptr);
        hero->state = PackManState::Alive;
        hero->timer = -1;
        hero->invulnerable = 0;
        hero->invulnerableTimer = 0;
        field->UpdateHeroSprite();
        return *field;
    }

    // The hero's sprite faces the direction, as after a move that way.
    void Face(int facing)
    {
        const bool horizontal = facing == Facing::Left || facing == Facing::Right;
        const double sign = facing == Facing::Left || facing == Facing::Up ? -1 : 1;
        hero->motion = Motion{horizontal ? H : V, sign, 0};
        field->UpdateHeroSprite();
        hero->motion.velocity = 0;
        hero->request = hero->motion;
    }

    void Press(int key, int modifiers = 0) { field->OnKeyDown(key, modifiers); }

    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            field->Step(30);
    }

    // A fixed object of the code in place of whatever the cell held, shown
    // as the map shows additions.
    OMapObject* PutFixed(int code, int column, int row)
    {
        if (OMapObject* old = field->CellAt(column, row)) {
            field->pendingRemovals.push_back(old);
            field->FlushPending();
        }
        OMapObject* made = field->CreateObject(code);
        made->column = column;
        made->row = row;
        field->pendingAdditions.push_back(made);
        field->FlushPending();
        return made;
    }

    // A mover of the code, in front of every other mover.
    OMapObject* AddMover(int code, int column, int row, Motion motion = {}, int state = 0, int timer = -1)
    {
        OMapObject* made = field->CreateObject(code);
        made->column = column;
        made->row = row;
        made->motion = motion;
        made->request = motion;
        made->state = state;
        made->timer = timer;
        field->AddMoving(made);
        return made;
    }

    // A monster of the level at the cell, by its place in the movers.
    Enemy* MonsterAt(int column, int row) const
    {
        for (Enemy* m : field->monsters) {
            if (m->column == column && m->row == row)
                return m;
        }
        return nullptr;
    }

    std::vector<OMapObject*> MoversOf(int code) const
    {
        std::vector<OMapObject*> found;
        for (OMapObject* m : field->movers) {
            if (m->code == code)
                found.push_back(m);
        }
        return found;
    }

    // The cells of the objects of the code among the movers (or the list).
    static std::multiset<Cell> CellsOf(const std::vector<OMapObject*>& objects, int code)
    {
        std::multiset<Cell> cells;
        for (const OMapObject* o : objects) {
            if (o->code == code)
                cells.insert({o->column, o->row});
        }
        return cells;
    }

    bool IsMover(const OMapObject* object) const
    {
        return std::find(field->movers.begin(), field->movers.end(), object) != field->movers.end();
    }

    static int Count(const std::vector<int>& sounds, int id)
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
    }

    OConfig demo;
    std::unique_ptr<ListeningField> field;  // goes before the demo it records into
    PackMan* hero = nullptr;
};
