#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/GameFiles.h"
#include "engine/clip/OClip.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/BackgroundClips.h"
#include "uikit/Screens.h"
#include "uikit/UiSounds.h"
#include "game/AGameWnd.h"
#include "platform/PlatformEvents.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedEventSource.h"
#include "tests/support/TestWindow.h"

// The game screen's shell on a real 800 x 600 window under the dummy driver,
// with a player directory of its own, scripted input, shared pictures made
// in code (entry i is (20 + i) x 10) and openers that log what they open.
class GameWndTest : public ::testing::Test {
protected:
    static EventLog& Opened()
    {
        static EventLog log;
        return log;
    }

    void SetUp() override
    {
        PlatformMessage stale;  // a closed window of an earlier test posts its quit
        for (int i = 0; i < 100 && PlatformPeekMessage(&stale); ++i) {
        }
        oldPlayerDirectory = GameFiles::PlayerDirectory();
        GameFiles::SetPlayerDirectory(player.Path() + "/zorblat2");
        ASSERT_TRUE(window.Open(800, 600, 0));
        for (int i = 0; i < BackgroundClipIndex::Count; ++i) {
            auto* clip = new OClip();
            AddSolidFrame(*clip, 20 + i, 10, 0x102030 + i);
            BackgroundClips.push_back(clip);
        }
        BackgroundClipsLoaded = 1;
        Opened().clear();
        ScreenOpeners openers;
        openers.openOptions = [] { Opened().push_back("options"); };
        openers.openHelp = [] { Opened().push_back("help"); };
        openers.openGameOver = [] { Opened().push_back("game over"); };
        openers.optionsSoundTicked = [] { return soundBoxTicked; };
        InstallScreenOpeners(openers);
        UiSounds.onPlay = [this](int id, bool) { sounds.push_back(id); };
        UiSounds.enabled = 1;
        NewGameNeeded = 0;
        TopTenQualified = 0;
        OverlayBlinkTimer = 0;
    }

    void TearDown() override
    {
        screen.reset();
        InstallScreenOpeners(ScreenOpeners{});
        UiSounds.onPlay = nullptr;
        UiSounds.enabled = 1;
        FreeBackgroundClips();
        GameFiles::SetPlayerDirectory(oldPlayerDirectory);
        NewGameNeeded = 0;
        TopTenQualified = 0;
        soundBoxTicked = false;
    }

    // The game screen, built as the main window builds it (reading and
    // writing the options file), made current with no screen below.
    AGameWnd& MakeScreen()
    {
        screen = std::make_unique<AGameWnd>(&window, 0, 0, 800, 600);
        screen->renderMode = RenderMode::DirtyRects;
        current = nullptr;
        screen->OEngine::Activate(&current);
        NewGameNeeded = 0;
        return *screen;
    }

    // Writes the options file as a tree of the given keys.
    static void WriteOptions(const std::vector<std::pair<const char*, std::string>>& strings,
                             const std::vector<std::pair<const char*, int>>& ints)
    {
        OConfig tree;
        for (const auto& [key, value] : strings)
            tree.SetString(key, value);
        for (const auto& [key, value] : ints)
            tree.SetInt(key, value);
        ASSERT_TRUE(WriteEncryptedFile("Zorblat2.dat", tree.SaveToText(), optionsFileKey));
    }

    // The options file as written, or an empty tree with error 1 when it
    // cannot be read.
    static OConfig ReadOptions()
    {
        OConfig tree;
        std::string text;
        if (!ReadEncryptedFile("Zorblat2.dat", text, optionsFileKey)) {
            tree.error = 1;
            return tree;
        }
        tree.LoadFromString(text.c_str());
        return tree;
    }

    bool OnDisplayList(const OClip* clip) const
    {
        return clip && std::find(screen->clips.begin(), screen->clips.end(), clip) != screen->clips.end();
    }

    static inline bool soundBoxTicked = false;

    ScratchDir player;
    std::string oldPlayerDirectory;
    ScriptedClock clock{1000};
    ScriptedEventSource input{clock};
    TestWindow window;
    std::unique_ptr<AGameWnd> screen;
    OEngine* current = nullptr;
    std::vector<int> sounds;
};
