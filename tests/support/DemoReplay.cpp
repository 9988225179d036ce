/*
 * Runs a level headless in record or playback mode and reduces its outcome to a comparable
 * DemoEndState. RecordDemo and PlayDemo both seed the generator, build a Run, step its field by 30
 * until Over says stop, and take the snapshot with EndOf. The demo configuration carries the
 * recording from one to the other, either directly or as text through PlayDemoText. Text and
 * FromText turn a snapshot into lines and back.
 */
#include "tests/support/DemoReplay.h"

#include <memory>
#include <sstream>

#include "engine/base/Random.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "game/BattleField.h"
#include "tests/support/PlayFieldFixture.h"

namespace {

// The fields of the end state in the order of its text.
struct Item {
    const char* key;
    int DemoEndState::*value;
};
// Text writes and FromText reads through this one table, so their order cannot drift apart. A new
// int field needs an entry here to appear in the text; the defaulted comparison covers it
// regardless.
constexpr Item kItems[] = {
    {"ticks", &DemoEndState::ticks},   {"herocolumn", &DemoEndState::heroColumn},
    {"herorow", &DemoEndState::heroRow}, {"health", &DemoEndState::health},
    {"armour", &DemoEndState::armour}, {"ammo", &DemoEndState::ammo},
    {"lives", &DemoEndState::lives},   {"score", &DemoEndState::score},
    {"kills", &DemoEndState::kills},
};

DemoEndState EndOf(const BattleField& field)
{
    DemoEndState end;
    end.ticks = field.tickCount;
    // Without a hero the six hero values stay at their default 0.
    if (const PackMan* hero = field.hero) {
        end.heroColumn = hero->column;
        end.heroRow = hero->row;
        end.health = hero->health;
        end.armour = hero->armour;
        end.ammo = hero->ammo;
        end.lives = hero->lives;
    }
    end.score = field.score;
    end.kills = field.kills;
    end.finished = field.levelFinished != 0;
    for (const Enemy* m : field.monsters) {
        if (m->state != EnemyState::Dying)
            end.monsters.push_back({m->code, m->column, m->row});
    }
    return end;
}

// Tested before each step, so a maxTicks of 0 takes no step at all, and a field whose level failed
// to load ends at once with whatever state it has.
bool Over(const BattleField& field, int maxTicks)
{
    return !field.IsLoaded() || field.levelFinished || field.GetLives() <= 0 || field.tickCount >= maxTicks;
}

// A field on a screen of its own with the given clip sets or the fixture's.
class Run {
public:
    Run(OConfig& mainConfig, OConfig& level, DemoMode mode, OConfig* demo, DemoClips clips)
    {
        // One missing set replaces both, so a caller's single set is never mixed with the
        // fixture's.
        if (!clips.tiles || !clips.interface) {
            fixture = std::make_unique<PlayFieldClips>();
            clips = {&fixture->tiles, &fixture->interface};
        }
        field = std::make_unique<BattleField>(&mainConfig, &level, &screen, clips.tiles, clips.interface, mode, demo);
    }

    std::unique_ptr<PlayFieldClips> fixture;
    OEngine screen{nullptr, 0, 0, 800, 600};
    std::unique_ptr<BattleField> field;  // goes before the screen and clips it draws with
};

}  // namespace

std::string DemoEndState::Text() const
{
    // The monster count precedes the monster lines because FromText needs it to know how many to
    // read.
    std::ostringstream text;
    for (const Item& item : kItems)
        text << item.key << ' ' << this->*item.value << '\n';
    text << "finished " << (finished ? 1 : 0) << '\n';
    text << "monsters " << monsters.size() << '\n';
    for (size_t i = 0; i < monsters.size(); ++i)
        text << "monster" << i << ' ' << monsters[i].code << ' ' << monsters[i].column << ' ' << monsters[i].row
             << '\n';
    return text.str();
}

bool DemoEndState::FromText(const std::string& text)
{
    std::istringstream in(text);
    // Parsing fills a local state that is copied over *this only at the very end, which is what
    // keeps *this unchanged on failure.
    DemoEndState read;
    // Reads one word and compares it with the key. Extraction skips whitespace, so line breaks and
    // spaces count the same, but the keys must come in Text's order.
    auto expect = [&in](const std::string& key) {
        std::string word;
        return static_cast<bool>(in >> word) && word == key;
    };
    for (const Item& item : kItems) {
        if (!expect(item.key) || !(in >> read.*item.value))
            return false;
    }
    int finishedValue = 0;
    size_t count = 0;
    // The cap also refuses a negative count, which extraction into an unsigned type wraps to a
    // huge number.
    if (!expect("finished") || !(in >> finishedValue) || !expect("monsters") || !(in >> count) || count > 100000)
        return false;
    read.finished = finishedValue != 0;
    for (size_t i = 0; i < count; ++i) {
        Monster m;
        if (!expect("monster" + std::to_string(i)) || !(in >> m.code >> m.column >> m.row))
            return false;
        read.monsters.push_back(m);
    }
    // Any word left after the last monster means the text is not one Text wrote.
    std::string rest;
    if (in >> rest)
        return false;
    *this = read;
    return true;
}

DemoRecording RecordDemo(OConfig& mainConfig, OConfig& level, const std::vector<ScriptedKey>& keys, int maxTicks,
                         uint32_t seed, const std::string& levelName, DemoClips clips)
{
    // Seeding comes before Run is built, so whatever the field draws while being constructed also
    // follows the seed.
    Random::Seed(seed);
    OConfig demo;
    DemoRecording recording;
    {
        Run run(mainConfig, level, DemoMode::Record, &demo, clips);
        BattleField& field = *run.field;
        size_t next = 0;
        while (!Over(field, maxTicks)) {
            // Keys reach the field between steps, stamped with the coming step.
            while (next < keys.size() && keys[next].tick <= field.tickCount) {
                // Keys must be sorted by tick. With ticks 5 then 3, both come up at tick 5: the
                // first is delivered, the second is already past and is dropped.
                if (keys[next].tick == field.tickCount)
                    field.OnKeyDown(keys[next].key, 0);
                ++next;
            }
            // As on the game screen, the end of the level (F2 too) is seen
            // after the step.
            field.Step(30);
        }
        recording.end = EndOf(field);
        // The game screen writes the recording at the level's end, the field
        // once more as it goes: both leave the same arrays.
        field.WriteRecording();
    }
    // The inner block has destroyed the field by now, so its last write is in the demo before the
    // text is taken.
    demo.SetString("LevelName", levelName);
    recording.demoText = demo.SaveToText();
    return recording;
}

DemoEndState PlayDemo(OConfig& mainConfig, OConfig& level, OConfig& demo, int maxTicks, uint32_t seed,
                      DemoClips clips)
{
    Random::Seed(seed);
    Run run(mainConfig, level, DemoMode::Playback, &demo, clips);
    BattleField& field = *run.field;
    while (!Over(field, maxTicks))
        field.Step(30);
    return EndOf(field);
}

DemoEndState PlayDemoText(OConfig& mainConfig, OConfig& level, const std::string& demoText, int maxTicks,
                          uint32_t seed, DemoClips clips)
{
    OConfig demo;
    // Going through text makes the replay depend only on what survives saving and loading.
    demo.LoadFromString(demoText.c_str());
    return PlayDemo(mainConfig, level, demo, maxTicks, seed, clips);
}
