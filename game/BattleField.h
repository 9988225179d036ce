#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/map/OMap.h"
#include "game/ClipSets.h"
#include "game/DemoEvents.h"
#include "game/DemoMode.h"
#include "game/DifficultyTable.h"
#include "game/Enemy.h"
#include "game/PackMan.h"

class AClipNum;
class OClip;
class OClipButton;
class OConfig;
class OEngine;

// Points per cell code; a code without an entry scores nothing.
using PointTable = std::map<int, int>;
// One int per cell, row-major: 1 at the hero's cell, n + 1 at a cell n
// steps from it, 0 for a free cell no path reaches, -2 where monsters may
// not go.
using DistanceMap = std::vector<int>;

// The play field of one level: a tile map whose rules are the game. It
// draws on the game screen (map clips, HUD clips, digit displays), is
// stepped once per game step (GameStepMs), and tells the game screen through
// levelFinished and GetLives how the level goes.
//
// The sources are split by concern: BattleField.cpp (construction, the
// step, the HUD, the hero state), BattleFieldLoad.cpp (level, cell codes,
// object factory, clips), BattleFieldContacts.cpp (passing, contacts,
// damage), BattleFieldHero.cpp (keys and the hero), BattleFieldWeapons.cpp
// (shots, mines, explosions, timed objects), BattleFieldMonsters.cpp and
// BattleFieldDemo.cpp (recording and playback).
//
// A level that the map refuses (not whole rooms, too small, ragged) leaves
// the field without a grid and without a hero: IsLoaded is false, Step does
// nothing, and the game screen treats the level as unreadable.
class BattleField : public OMap {
public:
    uint8_t bloodEffect = 0;       // the hero's death shows a blood clip
    int levelTime = 0;             // ms of game time in this level
    int levelPoints = 0;
    int ammoUsed = 0;
    int kills = 0;
    DemoMode mode = DemoMode::Off;
    int tickCount = 0;             // steps since the level began; the demo's time stamp
    OConfig* demoConfig = nullptr; // recorded or played; not owned
    DemoEvents demoEvents;         // filled at construction in Playback, grown in Record
    // The next event of each group to play back.
    int keysCursor = 0;
    int eCursor = 0;
    int stopeCursor = 0;
    int bCursor = 0;
    int bombCursor = 0;
    int nCursor = 0;
    int trapCount = 0;             // traps made so far; a trap's index in the t group
    PackMan* hero = nullptr;       // also in movers, which own it
    std::vector<Enemy*> monsters;  // creation order; the index is a monster's demo number; owned by movers
    std::vector<OMapObject*> remoteMines;
    std::vector<OMapObject*> seekerMines;
    OConfig* mainConfig = nullptr; // not owned
    int enemiesAtTime = 0;         // births stop while this many monsters are active
    GameTileClips* tileClips = nullptr;  // not owned
    std::map<int, int> clipOfCode; // cell code -> index into tileClips, from the theme
    int score = 0;
    PointTable pointTable;
    uint8_t levelFinished = 0;     // read by the game screen after every step
    std::array<OClip*, 4> hudFrames{};
    OClip* effectIndicator = nullptr;  // lamp of a running timed effect
    int effectTimer = 0;           // ms left of the latest timed effect
    DifficultyTable difficulty;
    OClip* primaryIndicator = nullptr;
    OClip* secondaryIndicator = nullptr;
    std::array<OClip*, 3> keyIndicators{};  // Key1, Key2, Key3
    AClipNum* ammoDisplay = nullptr;   // owned, like the other four
    AClipNum* scoreDisplay = nullptr;
    AClipNum* livesDisplay = nullptr;
    AClipNum* healthDisplay = nullptr;
    AClipNum* armourDisplay = nullptr;
    // The level's monster settings by cell key, Load's working maps.
    std::map<std::string, int> aggressivenessByCell;
    std::map<std::string, int> intellectByCell;
    std::map<OMapObject*, int> bombRanges;  // explosion range of each ticking monster bomb
    DistanceMap distanceMap;       // width x height once the level is loaded
    int distanceMapTimer = 0;      // ms to the next rebuild
    int freezeTimer = 0;           // ms the monsters stay frozen
    double heroSpeed = 0.0;        // "pmspd", pixels per step
    int invulnerablePeriod = 0;    // "pmgodperiod", ms

    // Builds the field of the level on the screen. mainConfig must have
    // passed IsPlayableMainConfig. demo is the demo being recorded or played
    // (Record, Playback).
    BattleField(OConfig* mainConfig, OConfig* level, OEngine* screen, GameTileClips* tileClips,
                InterfaceClips* interfaceClips, DemoMode mode, OConfig* demo);
    ~BattleField() override;

    // The level became a field with a hero; false when the map refused it.
    bool IsLoaded() const { return hero != nullptr; }

    // The map's operations (level loading and cell codes: BattleFieldLoad.cpp).
    bool Load(OConfig* level, const char* prefix) override;
    OMapObject* CreateObject(int code) override;
    void AttachClip(OMapObject* object) override;
    bool IsPassable(OMapObject* mover, OMapObject* other) override;
    // One game step. Every timer drops by GameStepMs, whatever time the
    // caller passes: the rules, and so the demos, know no other step.
    void Step(int) override;
    void OnTurn(OMapObject* object) override;
    void OnReachCenter(OMapObject* mover, OMapObject* cellObject) override;
    void OnTouch(OMapObject* mover, OMapObject* neighbour) override;
    void OnUntouch(OMapObject* mover, OMapObject* neighbour) override;
    void OnOverlap(OMapObject* mover, OMapObject* other) override;
    void UpdateObject(OMapObject* object, int ms) override;
    void OnBlocked(OMapObject* object) override;
    bool IsFixedCode(int code) override;
    bool IsMovingCode(int code) override;
    int BackgroundCode() override;

    // Input the game screen forwards (the editor's board has the same six).
    virtual void OnKeyDown(int key, int modifiers);
    virtual void OnKeyUp(int key, int modifiers);
    virtual void OnLButtonDown(int x, int y);
    virtual void OnLButtonUp(int x, int y);
    virtual void OnMouseMove(int x, int y);
    virtual void OnButton(OClipButton* button);
    // Whether a mover of the code may enter the cell of other (the monsters'
    // distance map asks for Monster1).
    virtual bool IsPassableForCode(int code, OMapObject* other);

    // Hero state carried between levels: ten "packman." keys.
    void SaveHeroState(OConfig* config);
    void LoadHeroState(OConfig* config);
    // The HUD numbers; the rules call them after every change of the value.
    void ShowScore();
    void ShowLives();
    void ShowHealth();
    void ShowArmour();
    // Lights the lamp of each key the hero holds, in the phase of its animation.
    void ShowKeys();
    int GetLives() const;
    int CountActiveMonsters() const;

    // Contacts and damage (BattleFieldContacts.cpp).
    void DamageHero(int points);
    void DamageEnemy(int points, OMapObject* monster);
    void DamageSolidWall(OMapObject* wall, int damage);
    void DamageBreakableWall(OMapObject* wall, int damage);
    void DamageReinforcedWall(OMapObject* wall, int damage);
    void StopProjectile(OMapObject* projectile);
    // Refused (false) at 100 or more; otherwise added, capped at 100.
    bool AddHealth(int amount);
    bool AddArmour(int amount);
    void RemoveMonster(OMapObject* monster);
    bool IsExplosionBlocker(OMapObject* object);
    bool IsExplosionBlockerCode(int code);
    bool IsMonsterCode(int code);

    // The hero (BattleFieldHero.cpp) and the weapons (BattleFieldWeapons.cpp).
    void UpdateHero(int ms);
    void UpdateHeroSprite();
    void FirePrimary();
    void UseSecondary();
    void UpdateSeekerMines();
    // A cross of hero flames with the hero's explosion range.
    void Explode(int column, int row);
    void ExplodeRange(int column, int row, int range);
    void ExplodeEnemyBomb(OMapObject* bomb);
    // Every sound of the rules: a GameSoundId on UiSounds, with interrupt.
    // Virtual so that a subclass can hear which sounds the rules play.
    virtual void PlayGameSound(int id);

    // The monsters (BattleFieldMonsters.cpp).
    Enemy* CreateEnemy(int code);
    // Periods, ranges, first timers and speed from the difficulty table and
    // the monster's aggressiveness.
    void ApplyDifficulty(Enemy* m);
    void CopyTraits(Enemy* parent, Enemy* child);
    void ActivateRoomMonsters();
    void UpdateMonsters();
    void Wander(Enemy* m);
    void Chase(Enemy* m);
    void BuildDistanceMap();
    void BreedMonster(int index);
    void MonsterFire(Enemy* m, int flyTime);
    void MonsterDropBomb(Enemy* m, int range);

    // Recording (BattleFieldDemo.cpp), in Record mode only.
    void RecordCourse(int index);
    void RecordStopCourse(int index);
    void RecordFire(int index, int flyTime);
    void RecordBomb(int index, int range);
    void RecordBirth(int index);
    void WriteRecording();
    // Playback: each group's events of this tick are applied where they
    // were recorded. The keys at the start of the step; the others for
    // monster number index at the place of UpdateMonsters (e, b, bomb, n)
    // or OnBlocked (stop-e) where its recorder is called. A group's events
    // whose tick has passed are skipped.
    void PlayKeys();
    void PlayCourse(int index);
    void PlayStopCourse(int index);
    void PlayFire(int index);
    void PlayBomb(int index);
    void PlayBirth(int index);

private:
    // A HUD clip: a copy of an InterfaceClips entry (empty beyond the set)
    // at its place, on the screen.
    OClip* MakeHudClip(const InterfaceClips* clips, int index, double x, double y, double z);
    // Takes a HUD clip off the screen and deletes it (also when the screen
    // refused it for being empty).
    void DropHudClip(OClip*& clip);
    // The tile clip a code shows in the level's theme, or null.
    const OClip* TileClipOf(int code);
    // Load's steps past the map's own (BattleFieldLoad.cpp).
    void CloseOuterRing();
    void DropStrayMovers();
    void ApplyMonsterSettings(OConfig* level);
    void PlacePassageMarkers();
    void PlaceMissingHero();
    void PlaceStartPad();
    // Puts a new object of the code into the cell, deleting what it held.
    OMapObject* ReplaceCell(int column, int row, int code);

    // The rules' helpers (BattleFieldContacts.cpp, BattleFieldHero.cpp,
    // BattleFieldWeapons.cpp, BattleFieldObjects.cpp).
    void Queue(OMapObject* object);  // removal at the end of the step
    // The effect lamp lights for a timed effect of ms.
    void StartEffect(int ms);
    void HeroTouches(OMapObject* item);
    void ProjectileTouches(OMapObject* projectile, OMapObject* fixed);
    // A rocket or grenade in flight goes off, once.
    void Detonate(OMapObject* shot);
    // The hero's speed times multiple, within half a cell per step.
    double HeroVelocity(double multiple) const;
    // Motion and request keep their axis, offset and sign at this speed.
    void SetHeroSpeed(double speed);
    // The direction the hero's sprite faces: 0 before he first moved, 1
    // left, 2 right, 3 up, 4 down.
    int HeroFacing() const;
    void UpdateHeroTimers(int ms);
    void FlameCross(int column, int row, int range, int code);
    // Puts the laser beam at the first obstacle in the facing direction.
    void AimBeam(OMapObject* beam, int facing);
    void FireRemoteMines();
    // The monsters' helpers (BattleFieldMonsters.cpp).
    // A Monster8 head adds one member behind its tail, or stops growing at ten.
    void GrowChain(Enemy* head);
    // A chain member's request from its leader's motion: it halts within
    // 30 pixels of it.
    void TrailLeader(Enemy* m);
    // The distance map at a cell; -2 outside the grid.
    int DistanceAt(int column, int row) const;
    std::vector<int> distanceQueue;  // the search's queue: column and row of each cell, map-sized
    // A step of one cell started with Control asks for its stop once the
    // hero has left the centre.
    uint8_t singleStepPending = 0;
};
