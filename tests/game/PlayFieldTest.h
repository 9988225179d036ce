#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "game/BattleField.h"
#include "tests/support/PlayFieldFixture.h"

// A play field on a screen of its own, from the fixture main configuration
// and clip sets.
class PlayFieldTest : public ::testing::Test {
protected:
    PlayFieldTest() { FillPlayMainConfig(mainConfig); }

    std::unique_ptr<BattleField> Build(const LevelPicture& picture, const std::vector<MonsterSettings>& settings = {},
                                       DemoMode mode = DemoMode::Off, OConfig* demo = nullptr,
                                       const std::string& theme = "cboard")
    {
        LoadPlayLevel(level, picture, theme, settings);
        return std::make_unique<BattleField>(&mainConfig, &level, &screen, &clips.tiles, &clips.interface, mode, demo);
    }

    // Whether the screen shows the clip.
    bool OnScreen(const OClip* clip) const
    {
        for (const OClip* shown : screen.clips) {
            if (shown == clip)
                return true;
        }
        return false;
    }

    PlayFieldClips clips;
    OEngine screen{nullptr, 0, 0, 800, 600};
    OConfig mainConfig;
    OConfig level;
};

// A room of columns x rows cells with walls on every room border line
// (columns 15k, rows 11m) as the editor draws them.
inline LevelPicture Rooms(int across, int down)
{
    const int width = across * 15 + 1;
    const int height = down * 11 + 1;
    LevelPicture picture;
    for (int r = 0; r < height; ++r) {
        std::string line;
        for (int c = 0; c < width; ++c)
            line += c % 15 == 0 || r % 11 == 0 ? '#' : '.';
        picture.push_back(line);
    }
    return picture;
}
