// The whole program left in attract mode for 100,000 ticks of the scripted
// clock, over the data the data builder writes, with a player who answers
// whatever opens: no error, and a heap that stops growing once the first
// thousand ticks have warmed the caches. Leaks are the sanitizer build's
// part: it runs this same test.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/base/GameFiles.h"
#include "engine/config/OConfig.h"
#include "engine/controls/OClipButton.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/screen/OEngine.h"
#include "frontend/AOptionsWnd.h"
#include "frontend/OMainWindow.h"
#include "uikit/Screens.h"
#include "game/BattleField.h"
#include "game/MissionControl.h"
#include "platform/PlatformEvents.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/GameDataDir.h"
#include "tests/frontend/MainWindowFixture.h"
#include "tests/support/FlowDataSet.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedEventSource.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZORBLAT2_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORBLAT2_ASAN 1
#endif
#endif

namespace ZORBLAT2_TEST_FILE {
#ifdef ZORBLAT2_ASAN
// The sanitizer runtime's count of live heap bytes (not every compiler
// ships the header that declares it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int Ticks = 100000;
constexpr int WarmUpTicks = 1000;
constexpr int64_t AllowedGrowth = 1 << 20;
constexpr int TickMs = 30;
constexpr int KeyF2 = 113;

// Bytes the program holds on the heap now. The sanitizer's allocator keeps
// freed blocks in quarantine, so the resident size would mislead there.
int64_t HeapInUse()
{
#ifdef ZORBLAT2_ASAN
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<int64_t>(mallinfo2().uordblks);
#endif
}

// Our own walk, independent of the game's generator.
struct Walk {
    uint32_t state;
    int Next(int n)
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    }
};

// A corridor of traps: walking it back and forth costs the hero his lives.
LevelPicture TrapCorridor()
{
    LevelPicture picture(12, std::string(16, '#'));
    for (int r = 1; r < 11; ++r)
        picture[static_cast<size_t>(r)] = "#..............#";
    picture[5] = "#HTTTTTTTTTTTT.#";
    picture[6] = "#.TTTTTTTTTTTT.#";
    return picture;
}

class AttractLongRun : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        previousExit = MissionControl::exitProcess;
        MissionControl::exitProcess = [](int code) { ADD_FAILURE() << "the program ended with " << code; };
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        MissionControl::exitProcess = previousExit;
    }

    static bool DataHasDemos()
    {
        for (int n = 0; n < 100; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "demo/demo%02d.cfg", n);
            if (std::filesystem::exists(name))
                return true;
        }
        return false;
    }

    // Records a demo on the level as a player would: a walk of arrow keys
    // with shots now and then, until the hero is out of lives or the ticks
    // run out; F2 then ends it.
    void RecordDemo(MissionControl& game, int number, const std::string& levelPath, int ticks, uint32_t seed)
    {
        OConfig level;
        std::string text;
        ASSERT_TRUE(ReadEncryptedFile(levelPath.c_str(), text, levelFileKey)) << levelPath;
        level.LoadFromText(text.c_str());
        OConfig demo;
        OEngine stage(nullptr, 0, 0, 800, 600);
        auto* field = new BattleField(game.mainConfig, &level, &stage, &game.gameTileClips, &game.interfaceClips,
                                      DemoMode::Record, &demo);
        ASSERT_TRUE(field->IsLoaded()) << levelPath;
        const int arrows[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
        Walk walk{seed};
        for (int t = 0; t < ticks && field->GetLives() > 0; ++t) {
            if (t % 20 == 0)
                field->OnKeyDown(arrows[walk.Next(4)], 0);
            if (t % 45 == 0)
                field->OnKeyDown(VK_SPACE, 0);
            field->Step(TickMs);
        }
        field->OnKeyDown(KeyF2, 0);
        delete field;  // writes the recording into demo
        demo.SetString("LevelName", levelPath);
        char name[32];
        std::snprintf(name, sizeof name, "demo/demo%02d.cfg", number);
        std::filesystem::create_directories("demo");
        data.Dir().Write(name, demo.SaveToText());
    }

    // Until the data set ships demos: a few walks over standard levels and
    // one through a corridor of traps, which ends in a game over.
    void RecordDemos(MissionControl& game)
    {
        for (int n = 0; n < 4; ++n) {
            char path[32];
            std::snprintf(path, sizeof path, "levels/lev%04d.cfg", n * 3);
            RecordDemo(game, n, path, 1500, 77u + static_cast<uint32_t>(n));
        }
        WriteFlowLevel("levels", 90, TrapCorridor());
        RecordDemo(game, 4, "levels/lev0090.cfg", 20000, 5u);
    }

    void Key(int key)
    {
        window.OnKeyDown(key, 0);
        window.OnKeyUp(key, 0);
    }

    void ClickDemoButton()
    {
        auto* menu = static_cast<AOptionsWnd*>(OptionsScreen);
        const OClipButton* button = menu->demoButton;
        const int x = menu->originX + static_cast<int>(button->x) + button->width / 2;
        const int y = menu->originY + static_cast<int>(button->y) + button->height / 2;
        input.PostMouse(window.hwnd, WM_MOUSEMOVE, x, y);
        input.PostMouse(window.hwnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        input.PostMouse(window.hwnd, WM_LBUTTONUP, x, y);
        input.DeliverWaiting();
    }

    // What a player does about the screen in front of him: watches the
    // demo, goes back to the demos from the menu or from a game that began
    // without him, and closes any other dialog (typing a name where asked).
    void Answer(std::map<std::string, int>& answered)
    {
        OEngine* shown = CurrentScreen;
        if (shown == GameScreen) {
            if (!GameScreen->attractMode) {
                Key(VK_ESCAPE);
                ++answered["a game: Esc"];
            }
            return;
        }
        if (shown == OptionsScreen) {
            ClickDemoButton();
            ++answered["the menu: demo"];
            return;
        }
        if (shown == GameOverScreen) {
            for (char c : std::string("Demo fan"))
                window.OnChar(c, 0);
            ++answered["game over"];
        } else if (shown == Top10Screen) {
            ++answered["top 10"];
        } else {
            ++answered["another dialog"];
        }
        Key(VK_RETURN);
        if (CurrentScreen == shown)
            Key(VK_ESCAPE);
    }

    void DispatchPending()
    {
        PlatformMessage message;
        while (PlatformPeekMessage(&message)) {
            ASSERT_NE(message.message, static_cast<unsigned>(WM_QUIT)) << "the program quit";
            PlatformDispatchMessage(message);
        }
    }

    void (*previousExit)(int) = nullptr;
};

TEST_F(AttractLongRun, HundredThousandTicksOfDemosLeaveNoErrorAndAFlatHeap)
{
    ASSERT_NO_FATAL_FAILURE(Create());
    window.hasFocus = 1;
    auto* game = dynamic_cast<MissionControl*>(GameScreen);
    ASSERT_NE(game, nullptr);
    if (!DataHasDemos())
        RecordDemos(*game);

    Key('A');  // the intro hands over to the main menu
    ASSERT_EQ(CurrentScreen, OptionsScreen);
    ClickDemoButton();
    ASSERT_EQ(CurrentScreen, GameScreen);
    ASSERT_EQ(GameScreen->attractMode, 1);

    testing::internal::CaptureStderr();
    std::map<std::string, int> answered;
    int demoTicks = 0;
    int fieldsSeen = 0;
    const BattleField* lastField = nullptr;
    int64_t warm = 0;
    int64_t peak = 0;
    for (int t = 1; t <= Ticks && !HasFatalFailure(); ++t) {
        clock.Advance(TickMs);
        window.OnTick(TickMs);
        DispatchPending();
        Answer(answered);
        if (GameScreen->attractMode)
            ++demoTicks;
        if (game->battleField != lastField) {
            lastField = game->battleField;
            ++fieldsSeen;
        }
        if (t == WarmUpTicks)
            warm = peak = HeapInUse();
        else if (t > WarmUpTicks && t % 100 == 0)
            peak = std::max(peak, HeapInUse());
    }
    const int64_t end = HeapInUse();
    const std::string said = testing::internal::GetCapturedStderr();

    std::string summary;
    for (const auto& [what, count] : answered)
        summary += " " + what + " " + std::to_string(count) + ";";
    std::printf("demo ticks %d of %d, fields %d, answered:%s heap at %d ticks %lld, peak %lld, end %lld\n",
                demoTicks, Ticks, fieldsSeen, summary.c_str(), WarmUpTicks, static_cast<long long>(warm),
                static_cast<long long>(peak), static_cast<long long>(end));

    EXPECT_EQ(said, "");
    EXPECT_LT(end - warm, AllowedGrowth);
    EXPECT_LT(peak - warm, AllowedGrowth);
    // The demos played: most of the run, more than one field.
    EXPECT_GT(demoTicks, Ticks * 9 / 10);
    EXPECT_GT(fieldsSeen, 2);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE

#undef ZORBLAT2_ASAN
