#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "game/BattleField.h"
#include "game/EditorWorld.h"
#include "game/MissionControl.h"
#include "tests/game/GameWndFixture.h"
#include "tests/support/FlowDataSet.h"
#include "tests/support/PlayFieldFixture.h"

// The level editor as the game screen sees it: a board that logs the input
// it is given and counts its steps. The maker logs the file each editor is
// opened on.
class FakeEditor : public EditorWorld {
public:
    explicit FakeEditor(const std::string& file)
    {
        fileName = file;
        ++alive;
    }
    ~FakeEditor() override { --alive; }

    static inline EventLog log;
    static inline int alive = 0;
    int steps = 0;

    void OnKeyDown(int key, int) override { log.push_back("key " + std::to_string(key)); }
    void OnKeyUp(int key, int) override { log.push_back("key up " + std::to_string(key)); }
    void OnLButtonDown(int x, int y) override { log.push_back("down " + Point(x, y)); }
    void OnLButtonUp(int x, int y) override { log.push_back("up " + Point(x, y)); }
    void OnMouseMove(int x, int y) override { log.push_back("move " + Point(x, y)); }
    void OnButton(OClipControl* button) override { log.push_back(button ? "button" : "no button"); }
    void ApplyConfirmedAction() override { log.push_back("confirmed"); }
    bool HasUnsavedChanges() const override { return false; }
    void Step(int ms) override { steps += ms; }

    OMapObject* CreateObject(int) override { return nullptr; }
    void AttachClip(OMapObject*) override {}
    bool IsPassable(OMapObject*, OMapObject*) override { return true; }
    void OnTurn(OMapObject*) override {}
    void OnReachCenter(OMapObject*, OMapObject*) override {}
    void OnTouch(OMapObject*, OMapObject*) override {}
    void OnUntouch(OMapObject*, OMapObject*) override {}
    void OnOverlap(OMapObject*, OMapObject*) override {}
    void UpdateObject(OMapObject*, int) override {}
    void OnBlocked(OMapObject*) override {}
    bool IsFixedCode(int) override { return true; }
    bool IsMovingCode(int) override { return false; }
    int BackgroundCode() override { return 1; }

    static EditorWorld* Make(OConfig*, OEngine*, EditorTileClips*, InterfaceClips*, ThemeClips*,
                             const std::string& file)
    {
        log.push_back("open '" + file + "'");
        return new FakeEditor(file);
    }

private:
    static std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
};

// A play field that logs the input the game screen forwards to it.
class ProbeField : public BattleField {
public:
    using BattleField::BattleField;
    EventLog* log = nullptr;

    void OnKeyDown(int key, int) override { log->push_back("field key " + std::to_string(key)); }
    void OnKeyUp(int key, int) override { log->push_back("field key up " + std::to_string(key)); }
    void OnLButtonDown(int x, int) override { log->push_back("field down " + std::to_string(x)); }
    void OnLButtonUp(int x, int) override { log->push_back("field up " + std::to_string(x)); }
    void OnMouseMove(int x, int) override { log->push_back("field move " + std::to_string(x)); }
    void OnButton(OClipButton* button) override { log->push_back(button ? "field button" : "field no button"); }
};

// The game screen on a real window, started as the main window starts it,
// with a data set of its own as the working directory: the fixture main
// configuration and every clip file. Levels and demos are written by each
// test. Openers log what they open (the statistics with their numbers), the
// editor is FakeEditor, and a fatal end records its code instead of ending
// the process.
class MissionControlTest : public GameWndTest {
protected:
    static std::vector<int>& Exits()
    {
        static std::vector<int> codes;
        return codes;
    }
    static std::vector<std::vector<int>>& Statistics()
    {
        static std::vector<std::vector<int>> shown;
        return shown;
    }

    void SetUp() override
    {
        GameWndTest::SetUp();
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(data.Path());
        WriteFlowMainConfig();
        WriteFlowClipSets();

        ScreenOpeners openers = InstalledScreenOpeners();
        openers.openStatistics = [](int time, int bullets, int kills, int points, int bonus) {
            Opened().push_back("statistics");
            Statistics().push_back({time, bullets, kills, points, bonus});
        };
        InstallScreenOpeners(openers);
        Statistics().clear();
        StatisticsScreen = &statisticsDialog;
        ClearTop10Screen = &clearDialog;

        FakeEditor::log.clear();
        FakeEditor::alive = 0;
        InstallEditorMaker(FakeEditor::Make);
        Exits().clear();
        previousExit = MissionControl::exitProcess;
        MissionControl::exitProcess = [](int code) { Exits().push_back(code); };
    }

    void TearDown() override
    {
        game = nullptr;
        screen.reset();
        EXPECT_EQ(FakeEditor::alive, 0);
        InstallEditorMaker(nullptr);
        MissionControl::exitProcess = previousExit;
        StatisticsScreen = nullptr;
        ClearTop10Screen = nullptr;
        std::filesystem::current_path(previousDirectory);
        GameWndTest::TearDown();
    }

    // Built, initialised and made current as the main window does it; no
    // game yet.
    MissionControl& MakeGame()
    {
        game = new MissionControl(&window, 0, 0, 800, 600);
        screen.reset(game);
        game->Init();
        game->renderMode = RenderMode::DirtyRects;
        current = nullptr;
        game->OEngine::Activate(&current);
        NewGameNeeded = 0;
        return *game;
    }

    // A new game on the standard set made of the level numbers given.
    MissionControl& StartGame(const std::vector<int>& levels = {0})
    {
        for (int n : levels)
            WriteFlowLevel("levels", n);
        MakeGame();
        game->NewGame();
        return *game;
    }

    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            game->Update(30);
    }

    // The exit rule's signal, seen by the next tick.
    void FinishLevel()
    {
        ASSERT_NE(game->battleField, nullptr);
        game->battleField->levelFinished = 1;
        Tick();
    }

    void LoseLastLife()
    {
        ASSERT_NE(game->battleField, nullptr);
        ASSERT_NE(game->battleField->hero, nullptr);
        game->battleField->hero->lives = 0;
        Tick();
    }

    // Replaces the play field by a probe on the same level, in the same mode.
    ProbeField& ProbeTheField(EventLog& log)
    {
        OConfig level;
        std::string text;
        EXPECT_TRUE(ReadEncryptedFile(game->levelPath.c_str(), text, levelFileKey));
        level.LoadFromText(text.c_str());
        auto* probe = new ProbeField(game->mainConfig, &level, game, &game->gameTileClips, &game->interfaceClips,
                                     game->battleField->mode, game->demoConfig);
        probe->log = &log;
        delete game->battleField;
        game->battleField = probe;
        return *probe;
    }

    // The editor the game screen hosts.
    FakeEditor* Editor() const { return dynamic_cast<FakeEditor*>(game->editField); }

    ScratchDir data;
    std::filesystem::path previousDirectory;
    void (*previousExit)(int) = nullptr;
    OEngine statisticsDialog{nullptr, 0, 0, 400, 300};
    OEngine clearDialog{nullptr, 0, 0, 290, 170};
    MissionControl* game = nullptr;
};
