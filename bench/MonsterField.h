#pragma once

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "engine/clip/OClip.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "tests/support/PlayFieldFixture.h"

// A play field on a level text with an immortal hero and up to `active` of
// its walking monsters in play (the rest asleep); with none, every monster
// taken off the level. Two hundred steps in, the first distance map is built
// and shots are on their way.
class MonsterField {
public:
    MonsterField(const std::string& levelText, int active)
    {
        FillPlayMainConfig(mainConfig);
        level.LoadFromText(levelText.c_str());
        field = std::make_unique<BattleField>(&mainConfig, &level, &screen, &clips.tiles, &clips.interface,
                                              DemoMode::Off, nullptr);
        if (!field->IsLoaded())
            return;
        PackMan* hero = field->hero;
        hero->state = PackManState::Alive;
        hero->timer = -1;
        hero->invulnerable = 1;
        hero->invulnerableTimer = INT_MAX / 2;
        hero->lives = 1000;
        if (active == 0) {
            for (Enemy* m : field->monsters) {
                field->movers.erase(std::find(field->movers.begin(), field->movers.end(), m));
                if (m->clip)
                    m->clip->lifetime = 0;
                delete m;
            }
            field->monsters.clear();
            screen.RemoveDeadClips(true);
        } else {
            for (Enemy* m : field->monsters) {
                m->active = 0;
                if (active > 0 && m->code != CellCode::MonsterNest) {
                    if (m->aggressiveness < 1) {
                        m->aggressiveness = 2;
                        field->ApplyDifficulty(m);
                    }
                    m->active = 1;
                    m->growing = 0;  // the active ones stay as many
                    --active;
                }
            }
        }
        for (int i = 0; i < 200; ++i)
            Step(i);
    }
    ~MonsterField()
    {
        field.reset();
        screen.RemoveDeadClips(true);
    }
    MonsterField(const MonsterField&) = delete;
    MonsterField& operator=(const MonsterField&) = delete;

    bool Loaded() const { return field && field->IsLoaded(); }

    // The hero turns every half second.
    void Step(int i)
    {
        if (i % 17 == 0)
            field->OnKeyDown((i / 17) % 2 ? KeyLeft : KeyRight, 0);
        field->Step(30);
    }

    OConfig mainConfig;
    OConfig level;
    PlayFieldClips clips;
    OEngine screen{nullptr, 0, 0, 800, 600};
    std::unique_ptr<BattleField> field;

private:
    static constexpr int KeyLeft = 37;
    static constexpr int KeyRight = 39;
};
