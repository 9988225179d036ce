/*
 * Runs the play field with its frame, indicators and number displays. The constructor loads the
 * level, opens the hero's page and then builds the rest of the HUD; Step drives the field from
 * there in fixed time slices, from replayed keys through the distance map, page changes and the
 * freeze to the monsters and the base map. Hero state goes to and from a configuration, and the
 * Show methods copy it to the displays, which do not follow the hero by themselves. The screen
 * must outlive the field, because the destructor takes the clips off it.
 */
#include "game/BattleField.h"

#include <algorithm>

#include "engine/base/GameStep.h"
#include "engine/base/Random.h"
#include "engine/clip/OClip.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "game/AClipNum.h"
#include "game/CellCode.h"
#include "game/FieldGeometry.h"
#include "game/FieldKeys.h"
#include "game/PrimaryWeapon.h"
#include "game/SecondaryWeapon.h"

namespace {

// InterfaceClips entries of the HUD.
constexpr int DigitClip = 13;
constexpr int PrimaryClip = 24;
constexpr int SecondaryClip = 25;
// Indexed together with the x and y tables in the constructor: entry 36, for one, goes to 773, 19.
constexpr int FrameClips[4] = {32, 36, 37, 38};
constexpr int KeyLampClips[3] = {33, 34, 35};
constexpr int EffectLampClip = 39;

constexpr int HudDepth = -21000;
constexpr int FrameDepth = -20000;

// The effect lamp's sequences: no effect (0), an effect running (1, shown
// by the rules that start one), its last second (2).
constexpr int LampOff = 0;
constexpr int LampEnding = 2;

// The place of the weapon's key, as the keys 1 to 4 show it; the last for
// a value that names none.
int PrimarySequence(uint8_t weapon)
{
    const int place = FieldKeys::PrimaryPlaceOf(static_cast<PrimaryWeapon>(weapon));
    return place < 0 ? 3 : place;
}

// A number that matches neither weapon, as LoadHeroState may read from a configuration, still
// picks a sequence between 0 and 2.
int SecondarySequence(uint8_t weapon)
{
    switch (static_cast<SecondaryWeapon>(weapon)) {
    case SecondaryWeapon::Bombs: return 0;
    case SecondaryWeapon::RemoteMines: return 1;
    default: return 2;
    }
}

}  // namespace

BattleField::BattleField(OConfig* mainConfig, OConfig* level, OEngine* screen, GameTileClips* tileClips,
                         InterfaceClips* interfaceClips, DemoMode mode, OConfig* demo)
    : mainConfig(mainConfig), tileClips(tileClips)
{
    // MakeHudClip adds to the screen through engine, so this comes before the first clip is made.
    engine = screen;
    effectIndicator = MakeHudClip(interfaceClips, EffectLampClip, 772, 381, HudDepth);

    if (mainConfig) {
        enemiesAtTime = mainConfig->GetInt("enemiesattime", 0);
        heroSpeed = mainConfig->GetDouble("pmspd", 0.0);
        invulnerablePeriod = mainConfig->GetInt("pmgodperiod", 0);
        difficulty.Read(*mainConfig);
    }

    cellWidth = FieldGeometry::CellPixels;
    cellHeight = FieldGeometry::CellPixels;
    innerColumns = FieldGeometry::InnerColumns;
    innerRows = FieldGeometry::InnerRows;
    originY = 19;
    originX = 4;

    pointTable[CellCode::Goodie] = 1;
    // Relies on the codes from Monster1 to Monster7 being consecutive.
    for (int code = CellCode::Monster1; code <= CellCode::Monster7; ++code)
        pointTable[code] = 10;
    pointTable[CellCode::Monster8] = 100;

    this->mode = mode;
    demoConfig = demo;
    if (mode == DemoMode::Playback && demoConfig)
        demoEvents.Read(*demoConfig);

    // Cleared so that the test after Load tells whether the level brought a hero.
    hero = nullptr;
    if (Load(level, "level") && hero) {
        ShowPageOf(hero);
        ActivateRoomMonsters();
        UpdateHeroSprite();
        UpdateHero(0);
    }
    freezeTimer = 0;

    for (size_t i = 0; i < hudFrames.size(); ++i) {
        constexpr double x[4] = {0, 773, 5, 0};
        constexpr double y[4] = {0, 19, 595, 20};
        hudFrames[i] = MakeHudClip(interfaceClips, FrameClips[i], x[i], y[i], FrameDepth);
    }
    primaryIndicator = MakeHudClip(interfaceClips, PrimaryClip, 775, 254, HudDepth);
    secondaryIndicator = MakeHudClip(interfaceClips, SecondaryClip, 775, 299, HudDepth);
    // The lamps start at random points of their animation and run at
    // different speeds, so they never blink together.
    constexpr double lampY[3] = {116, 151, 187};
    constexpr int delaySpread[3] = {60, 50, 50};
    constexpr int delayBase[3] = {40, 30, 50};
    for (size_t i = 0; i < keyIndicators.size(); ++i) {
        OClip* lamp = MakeHudClip(interfaceClips, KeyLampClips[i], 774, lampY[i], HudDepth);
        const int frame = Random::Next() % 30;
        lamp->SetFrame(frame, -1);
        // The delays fall in 40 to 99, 30 to 79 and 50 to 99 for the three lamps. The loop takes
        // two draws per lamp, six in all, from the shared generator, so adding or dropping one
        // shifts the draws that follow.
        const int delay = Random::Next() % delaySpread[i] + delayBase[i];
        lamp->SetFrameDelay(delay, -1);
        keyIndicators[i] = lamp;
    }

    if (hero)
        distanceMap.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Zero makes the first Step build the map instead of waiting 500 ms.
    distanceMapTimer = 0;

    // Without the entry the displays get null and keep an empty template, so their places exist
    // but have nothing to show.
    OClip* digitClip = interfaceClips && DigitClip < static_cast<int>(interfaceClips->size())
                           ? (*interfaceClips)[DigitClip]
                           : nullptr;
    ammoDisplay = new AClipNum(screen, digitClip, 0, 5, 495, 4.0, 2, HudDepth);
    scoreDisplay = new AClipNum(screen, digitClip, 0, 8, 633, 4.0, 2, HudDepth);
    livesDisplay = new AClipNum(screen, digitClip, 0, 3, 165, 4.0, 2, HudDepth);
    // Three places keep the last three digits: a health of 1250 would read 250.
    healthDisplay = new AClipNum(screen, digitClip, 0, 3, 269, 4.0, 2, HudDepth);
    armourDisplay = new AClipNum(screen, digitClip, 0, 3, 383, 4.0, 2, HudDepth);
    ammoDisplay->SetValue(hero ? hero->ammo : 0, 0);
    ShowLives();
    ShowHealth();
    ShowArmour();
}

BattleField::~BattleField()
{
    if (mode == DemoMode::Record)
        WriteRecording();
    DropHudClip(primaryIndicator);
    DropHudClip(secondaryIndicator);
    for (OClip*& lamp : keyIndicators)
        DropHudClip(lamp);
    for (OClip*& frame : hudFrames)
        DropHudClip(frame);
    DropHudClip(effectIndicator);
    for (AClipNum** display : {&ammoDisplay, &scoreDisplay, &livesDisplay, &healthDisplay, &armourDisplay}) {
        delete *display;
        *display = nullptr;
    }
    // The map's destructor deletes every object, the hero and the monsters among them.
}

// Returns a clip even when the table or the entry is missing, so callers can use it without a null
// check.
OClip* BattleField::MakeHudClip(const InterfaceClips* clips, int index, double x, double y, double z)
{
    const OClip* source = clips && index >= 0 && index < static_cast<int>(clips->size()) ? (*clips)[index] : nullptr;
    auto* clip = new OClip(source);
    clip->x = x;
    clip->y = y;
    clip->z = z;
    if (engine)
        engine->AddClip(clip);
    return clip;
}

void BattleField::DropHudClip(OClip*& clip)
{
    if (!clip)
        return;
    // The screen's list refuses an empty clip, such as one made from a missing entry; nobody else
    // owns that one, so it is deleted directly.
    const bool listed = engine && std::find(engine->clips.begin(), engine->clips.end(), clip) != engine->clips.end();
    if (listed)
        engine->RemoveClip(clip, true);
    else
        delete clip;
    clip = nullptr;
}

// The argument is ignored: a call advances a loaded field by exactly GameStepMs.
void BattleField::Step(int)
{
    if (!IsLoaded())
        return;
    // Keys reached the recording field between steps, before this step's
    // movement: they are replayed at the same point.
    if (mode == DemoMode::Playback)
        PlayKeys();
    levelTime += GameStepMs;
    distanceMapTimer -= GameStepMs;
    if (distanceMapTimer <= 0) {
        distanceMapTimer = 500;
        BuildDistanceMap();
    }
    if (PageOf(hero) != page) {
        HidePage();
        ShowPageOf(hero);
        ActivateRoomMonsters();
    }
    // The first step of a freeze stops every monster but the chains at its
    // next cell centre.
    if (freezeTimer == 5000) {
        for (Enemy* m : monsters) {
            if (m->code != CellCode::Monster8)
                m->request = Motion{m->motion.axis, 0.0, 0.0};
        }
    }
    if (freezeTimer > 0)
        freezeTimer -= GameStepMs;
    UpdateMonsters();
    UpdateSeekerMines();
    // Named by its class, as a plain Step would call this method again.
    OMap::Step(GameStepMs);
    RefreshMovers();
    ++tickCount;
    effectTimer -= GameStepMs;
    // The band is one step wide, so a falling timer meets it once: with 20 ms steps it would be
    // 1000 to 1019. An effect set to 1000 or less is below it after the subtraction and never
    // shows the ending sequence.
    if (effectTimer >= 1000 && effectTimer < 1000 + GameStepMs) {
        effectIndicator->SetFrame(0, LampEnding);
    } else if (effectTimer <= 0) {
        effectIndicator->SetFrame(0, LampOff);
        // Held at zero, or the timer would sink further with every step while no effect runs.
        effectTimer = 0;
    }
}

// LoadHeroState reads the same names, so a key renamed here must be renamed there. The score and
// the door to key1, key2 and key3 are not among the values written.
void BattleField::SaveHeroState(OConfig* config)
{
    if (!config || !hero)
        return;
    config->SetInt("packman.bulletflytimer", hero->bulletFlyTimer);
    config->SetInt("packman.rocketflytimer", hero->rocketFlyTimer);
    config->SetInt("packman.grenadeflytimer", hero->grenadeFlyTimer);
    config->SetInt("packman.explosionrange", hero->explosionRange);
    config->SetInt("packman.health", hero->health);
    config->SetInt("packman.armour", hero->armour);
    config->SetInt("packman.lives", hero->lives);
    config->SetInt("packman.bullets", hero->ammo);
    config->SetInt("packman.primweapon", hero->primaryWeapon);
    config->SetInt("packman.secweapon", hero->secondaryWeapon);
}

// An absent key reads as 0, lives and health included, so the configuration should be one filled
// by SaveHeroState. The displays must exist already, since they are refreshed here.
void BattleField::LoadHeroState(OConfig* config)
{
    if (!config || !hero)
        return;
    hero->bulletFlyTimer = config->GetInt("packman.bulletflytimer", 0);
    hero->rocketFlyTimer = config->GetInt("packman.rocketflytimer", 0);
    hero->grenadeFlyTimer = config->GetInt("packman.grenadeflytimer", 0);
    hero->explosionRange = config->GetInt("packman.explosionrange", 0);
    hero->health = config->GetInt("packman.health", 0);
    hero->armour = config->GetInt("packman.armour", 0);
    hero->lives = config->GetInt("packman.lives", 0);
    hero->ammo = config->GetInt("packman.bullets", 0);
    ammoDisplay->SetValue(hero->ammo, 0);
    hero->primaryWeapon = static_cast<uint8_t>(config->GetInt("packman.primweapon", 0));
    hero->secondaryWeapon = static_cast<uint8_t>(config->GetInt("packman.secweapon", 0));
    primaryIndicator->SetFrame(0, PrimarySequence(hero->primaryWeapon));
    secondaryIndicator->SetFrame(0, SecondarySequence(hero->secondaryWeapon));
    ShowLives();
    ShowHealth();
    ShowArmour();
}

void BattleField::ShowScore()
{
    scoreDisplay->SetValue(score, 0);
}

void BattleField::ShowLives()
{
    livesDisplay->SetValue(hero ? hero->lives : 0, 0);
}

void BattleField::ShowHealth()
{
    healthDisplay->SetValue(hero ? hero->health : 0, 0);
}

void BattleField::ShowArmour()
{
    armourDisplay->SetValue(hero ? hero->armour : 0, 0);
}

// Lamps go from dark to lit and are not put out here. Lit ones are skipped, so repeated calls do
// not disturb their animation.
void BattleField::ShowKeys()
{
    if (!hero)
        return;
    const uint8_t held[3] = {hero->key1, hero->key2, hero->key3};
    for (size_t i = 0; i < keyIndicators.size(); ++i) {
        OClip* lamp = keyIndicators[i];
        if (!held[i] || lamp->sequence == 1)
            continue;
        // The lit lamp goes on from the frame the dark one shows.
        const int frame = lamp->sequences.empty() ? lamp->frame : lamp->sequences[0]->frame;
        lamp->SetFrame(frame, 1);
    }
}

int BattleField::GetLives() const
{
    return hero ? hero->lives : 0;
}

int BattleField::CountActiveMonsters() const
{
    return static_cast<int>(std::count_if(monsters.begin(), monsters.end(), [](const Enemy* m) { return m->active; }));
}

void BattleField::OnKeyUp(int, int) {}
void BattleField::OnLButtonDown(int, int) {}
void BattleField::OnLButtonUp(int, int) {}
void BattleField::OnMouseMove(int, int) {}
void BattleField::OnButton(OClipButton*) {}
