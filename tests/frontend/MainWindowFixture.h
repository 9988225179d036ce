#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/GameFiles.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "frontend/GameScreenMaker.h"
#include "frontend/OMainWindow.h"
#include "uikit/Screens.h"
#include "game/AGameWnd.h"
#include "platform/PlatformEvents.h"
#include "tests/frontend/GameDataDir.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedEventSource.h"

// The program's main window over the data the data builder writes, with a
// player directory of its own: Create builds every screen as the program's
// start does, the game screen by GameScreenMaker.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DropStaleMessages();  // a closed window of an earlier test posts its quit
        oldPlayerDirectory = GameFiles::PlayerDirectory();
        GameFiles::SetPlayerDirectory(player.Path());
        ResetFlags();
    }
    void TearDown() override
    {
        if (created)
            window.OnDestroy();
        GameScreenMaker = MakeGameScreen;
        GameFiles::SetPlayerDirectory(oldPlayerDirectory);
        ResetFlags();
        DropStaleMessages();  // nor does this test's quit reach the next test's loop
    }

    void Create()
    {
        ASSERT_TRUE(window.Create("Zorblat 2", "MainWindowTest", 800, 600, SW_SHOWNORMAL));
        created = true;
    }
    // An options file of a player who plays in a window.
    static void PlaysInAWindow()
    {
        OConfig tree;
        tree.SetInt("Game.Options.WindowMode", 0);
        tree.SetInt("Game.Options.Sound", 1);
        tree.SetString("Game.Scores.Table", "");
        ASSERT_TRUE(WriteEncryptedFile("Zorblat2.dat", tree.SaveToText(), optionsFileKey));
    }

    GameDataDir data;
    ScratchDir player;
    std::string oldPlayerDirectory;
    ScriptedClock clock{1000};
    ScriptedEventSource input{clock};
    OMainWindow window;
    bool created = false;

private:
    static void DropStaleMessages()
    {
        PlatformMessage stale;
        for (int i = 0; i < 100 && PlatformPeekMessage(&stale); ++i) {
        }
    }
    static void ResetFlags()
    {
        NewGameNeeded = 0;
        TopTenQualified = 0;
        QuitRequested = 0;
    }
};
