#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/GameFiles.h"
#include "frontend/OMainWindow.h"
#include "frontend/ScreenOpeners.h"
#include "frontend/shared/BackgroundClips.h"
#include "frontend/shared/ButtonClips.h"
#include "frontend/shared/Screens.h"
#include "game/AGameWnd.h"
#include "tests/frontend/GameDataDir.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedEventSource.h"
#include "tests/support/TestWindow.h"

// The front end's screens over the data the data builder writes: a real
// 800 x 600 window with the 30 ms tick, the shared tables loaded, a game
// screen (with a player directory of its own) and the front end's openers,
// the main menu's logging that it was opened.
class FrontEndScreenTest : public ::testing::Test {
protected:
    static EventLog& Opened()
    {
        static EventLog log;
        return log;
    }

    void SetUp() override
    {
        oldPlayerDirectory = GameFiles::PlayerDirectory();
        GameFiles::SetPlayerDirectory(player.Path());
        ASSERT_TRUE(window.Open(800, 600, 0));
        window.SetTickPeriod(30);
        LoadBackgroundClips();
        LoadButtonClips();
        game = std::make_unique<AGameWnd>(&window, 0, 0, 800, 600);
        GameScreen = game.get();
        CurrentScreen = nullptr;
        Opened().clear();
        ScreenOpeners openers = FrontEndOpeners();
        openers.openOptions = [] { Opened().push_back("options"); };
        InstallScreenOpeners(openers);
        input.cursorX = 799;
        input.cursorY = 599;
    }

    void TearDown() override
    {
        InstallScreenOpeners(ScreenOpeners{});
        CurrentScreen = nullptr;
        GameScreen = nullptr;
        HelpScreen = StatisticsScreen = ComicsScreen = nullptr;
        game.reset();
        FreeButtonClips();
        FreeBackgroundClips();
        GameFiles::SetPlayerDirectory(oldPlayerDirectory);
    }

    // The game screen as the bottom of the stack.
    void GameIsCurrent() { game->OEngine::Activate(&CurrentScreen); }

    GameDataDir data;
    ScratchDir player;
    std::string oldPlayerDirectory;
    ScriptedClock clock{1000};
    ScriptedEventSource input{clock};
    TestWindow window;
    std::unique_ptr<AGameWnd> game;
};
