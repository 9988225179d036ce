#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/GameFiles.h"
#include "engine/clip/OClip.h"
#include "engine/screen/OEngine.h"
#include "frontend/OMainWindow.h"
#include "frontend/ScreenOpeners.h"
#include "uikit/BackgroundClips.h"
#include "uikit/ButtonClips.h"
#include "uikit/Screens.h"
#include "uikit/UiSounds.h"
#include "game/AGameWnd.h"
#include "tests/frontend/GameDataDir.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedEventSource.h"
#include "tests/support/TestWindow.h"

// The front end's screens over the data the data builder writes: a real
// 800 x 600 window with the 30 ms tick, the shared tables loaded, a game
// screen (with a player directory of its own) and the front end's openers,
// the main menu's logging that it was opened; the sounds played are logged.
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
        UiSounds.onPlay = [this](int id, bool) { sounds.push_back(id); };
        UiSounds.enabled = 1;
        NewGameNeeded = 0;
        TopTenQualified = 0;
        QuitRequested = 0;
    }

    void TearDown() override
    {
        InstallScreenOpeners(ScreenOpeners{});
        CurrentScreen = nullptr;
        GameScreen = nullptr;
        HelpScreen = StatisticsScreen = ComicsScreen = nullptr;
        GameOverScreen = OptionsScreen = Top10Screen = nullptr;
        ExitScreen = RestartScreen = ClearTop10Screen = IntroScreen = nullptr;
        UiSounds.onPlay = nullptr;
        UiSounds.enabled = 1;
        NewGameNeeded = 0;
        TopTenQualified = 0;
        QuitRequested = 0;
        game.reset();
        FreeButtonClips();
        FreeBackgroundClips();
        GameFiles::SetPlayerDirectory(oldPlayerDirectory);
    }

    // The game screen as the bottom of the stack.
    void GameIsCurrent() { game->OEngine::Activate(&CurrentScreen); }

    // A press and release at the middle of the control, in the window's
    // coordinates, through the screen's handlers.
    static void Click(OEngine& screen, const OClip* control)
    {
        const int x = screen.originX + static_cast<int>(control->x) + control->width / 2;
        const int y = screen.originY + static_cast<int>(control->y) + control->height / 2;
        screen.OnLButtonDown(x, y);
        screen.OnLButtonUp(x, y);
    }

    // The pointer moves to (x, y) of the window, as the mouse messages tell.
    void PointerAt(int x, int y)
    {
        input.PostMouse(window.hwnd, WM_MOUSEMOVE, x, y);
        input.DeliverWaiting();
    }

    GameDataDir data;
    ScratchDir player;
    std::string oldPlayerDirectory;
    ScriptedClock clock{1000};
    ScriptedEventSource input{clock};
    TestWindow window;
    std::unique_ptr<AGameWnd> game;
    std::vector<int> sounds;
};
