/*
 * Checks how the shared button clips, background clips and interface sounds are filled from
 * numbered files, and what happens when one is missing or damaged. The tables are globals that
 * outlive a test, so the tests that load them in this process also empty them at the end. A load
 * that must end the process runs in a death-test child instead. There an exit handler prints how
 * far the tables got, and the parent matches that text together with the error message.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/controls/OClipButton.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/BackgroundClips.h"
#include "uikit/ButtonClipIndex.h"
#include "uikit/ButtonClips.h"
#include "frontend/OMainWindow.h"
#include "uikit/UiSounds.h"
#include "platform/PlatformWindow.h"
#include "tests/frontend/GameDataDir.h"
#include "tests/support/ClipFileWriter.h"
#include "tests/support/ScratchDir.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Brings the globals back to an empty state for the next test in the same process. The sound bank
// also returns to PlaySound mode without a device, because LoadUiSounds leaves it in DirectSound
// mode.
void ResetTables()
{
    FreeButtonClips();
    FreeBackgroundClips();
    UiSounds.SetDirectSound(nullptr, OSound::PlaySound);
    UiSounds.sounds.clear();
}

// A one-look clip file whose width tells which entry it was written for.
std::string NumberedClip(int entry)
{
    ClipFileWriter file;
    // The width is entry + 1 so that entry 0 still has a picture with a width: entry 0 is 1 pixel
    // wide, entry 26 is 27.
    file.images.push_back(ClipImageEntry::Raw(entry + 1, 4, 0x336699));
    file.sequences.push_back({ClipFrameEntry{}});
    return file.Bytes();
}

// Changes the working directory for one scope. The destructor restores it even when a failed
// ASSERT leaves the test early.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& dir) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

TEST(SharedTablesTest, EntryIComesFromFileIInOrder)
{
    ScratchDir dir;
    std::filesystem::create_directories(dir.File("clp"));
    for (int i = 0; i < ButtonClipIndex::Count; ++i)
        dir.Write("clp/but" + std::to_string(i) + ".clp", NumberedClip(i));
    for (int i = 0; i < BackgroundClipIndex::Count; ++i)
        dir.Write("clp/bg" + std::to_string(i) + ".clp", NumberedClip(i));
    // Declared after dir and so destroyed before it: the process has left the scratch directory by
    // the time that object goes.
    WorkingDirectory cwd(dir.Path());

    LoadBackgroundClips();
    LoadButtonClips();

    // The sizes are written out rather than taken from Count, so a changed Count fails here.
    // ASSERT stops the test before the loops below index past a shorter table.
    ASSERT_EQ(ButtonClips.size(), 27u);
    ASSERT_EQ(BackgroundClips.size(), 21u);
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(ButtonClips[i]->width, i + 1) << "button " << i;
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(BackgroundClips[i]->width, i + 1) << "background " << i;
    EXPECT_EQ(ButtonClipsLoaded, 1);
    EXPECT_EQ(BackgroundClipsLoaded, 1);
    ResetTables();
}

TEST(SharedTablesTest, LoadingTwiceLoadsOnceAndFreeingTwiceFreesOnce)
{
    GameDataDir data;
    LoadButtonClips();
    LoadBackgroundClips();
    // These copies hold the pointers, not the clips, so the comparisons below show that the second
    // load left the same objects in place.
    const std::vector<OClipButton*> buttons = ButtonClips;
    const std::vector<OClip*> backgrounds = BackgroundClips;

    data.Remove("clp/but0.clp");  // a second load would now be fatal
    data.Remove("clp/bg0.clp");
    LoadButtonClips();
    LoadBackgroundClips();
    EXPECT_EQ(ButtonClips, buttons);
    EXPECT_EQ(BackgroundClips, backgrounds);

    // The second round frees tables that are already empty and must find the same end state.
    for (int round = 0; round < 2; ++round) {
        FreeButtonClips();
        FreeBackgroundClips();
        EXPECT_TRUE(ButtonClips.empty());
        EXPECT_TRUE(BackgroundClips.empty());
        EXPECT_EQ(ButtonClipsLoaded, 0);
        EXPECT_EQ(BackgroundClipsLoaded, 0);
    }
}

// Runs at the exit of a fatal load: what the tables held when it ended.
void ReportTables()
{
    // The entry being loaded when the process ends already counts in size(), but it has neither
    // frames nor sequences. A missing but7 therefore gives 8 entries, 7 loaded.
    auto loaded = [](const auto& table) {
        int count = 0;
        for (const OClip* clip : table)
            count += clip->frameCount + clip->sequenceCount > 0;
        return count;
    };
    std::fprintf(stderr, "buttons: %zu entries, %d loaded; backgrounds: %zu entries, %d loaded\n", ButtonClips.size(),
                 loaded(ButtonClips), BackgroundClips.size(), loaded(BackgroundClips));
}

void CreateMainWindow()
{
    OMainWindow window;
    window.Create("Zorblat 2", "SharedTablesTest", 800, 600, SW_SHOWNORMAL);
}

// One load that must end the process: the files to spoil, the function to run and the stderr text
// expected.
struct FatalCase {
    const char* name;
    std::vector<const char*> missing;
    // Null when no file is to be truncated.
    const char* damaged;
    void (*run)();
    // Part of a regular expression, hence the escaped dot before "clp".
    const char* message;
    const char* tables;
};

// Entries load in index order, so the number of the spoilt file is also the count loaded before
// it. The last case removes a file of both kinds, and the message naming bg5 with no button
// entries shows which table comes first.
const FatalCase kFatalCases[] = {
    {"missing button", {"clp/but7.clp"}, nullptr, LoadButtonClips, "Error: file clp/but7\\.clp not found!",
     "buttons: 8 entries, 7 loaded; backgrounds: 0 entries, 0 loaded"},
    {"missing unused button", {"clp/but21.clp"}, nullptr, LoadButtonClips, "Error: file clp/but21\\.clp not found!",
     "buttons: 22 entries, 21 loaded"},
    {"damaged background", {}, "clp/bg12.clp", LoadBackgroundClips, "Error: file clp/bg12\\.clp not found!",
     "buttons: 0 entries, 0 loaded; backgrounds: 13 entries, 12 loaded"},
    {"start-up loads backgrounds first", {"clp/bg5.clp", "clp/but0.clp"}, nullptr, CreateMainWindow,
     "Error: file clp/bg5\\.clp not found!", "buttons: 0 entries, 0 loaded; backgrounds: 6 entries, 5 loaded"},
};

void PrintTo(const FatalCase& c, std::ostream* out)
{
    *out << c.name;
}

class SharedTablesFatalTest : public testing::TestWithParam<FatalCase> {};

TEST_P(SharedTablesFatalTest, EndsWithTheMessageAndExitCode255)
{
    // The child runs the test anew rather than a fork of a process that may
    // hold the audio thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FatalCase& c = GetParam();
    GameDataDir data;
    for (const char* path : c.missing)
        data.Remove(path);
    if (c.damaged)
        data.Truncate(c.damaged);

    // The handler is registered inside the statement, so it exists in the child alone. It runs
    // once the load calls exit, which puts its line after the error message on stderr.
    EXPECT_EXIT(
        {
            std::atexit(ReportTables);
            c.run();
        },
        testing::ExitedWithCode(255), std::string(c.message) + "\n.*" + c.tables);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedTablesFatalTest, testing::ValuesIn(kFatalCases),
                         [](const testing::TestParamInfo<FatalCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "missing button" becomes "missing_button".
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(UiSoundsTest, LoadsEveryIdOnABufferOfItsOwnAndLeavesAMissingOneSilent)
{
    ResetTables();  // the bank lives as long as the process
    GameDataDir data;
    data.Remove("wav/i3.wav");

    LoadUiSounds(nullptr);

    EXPECT_EQ(UiSounds.mode, OSound::DirectSound);
    EXPECT_EQ(UiSounds.sounds.size(), 18u);
    // A missing file leaves no entry under its id, rather than an entry without a buffer.
    EXPECT_EQ(UiSounds.sounds.count(3), 0u);
    for (const auto& [id, sound] : UiSounds.sounds) {
        EXPECT_EQ(sound.path, "wav/i" + std::to_string(id) + ".wav");
        EXPECT_NE(sound.soundData, nullptr) << "sound " << id << " has no buffer";
    }
    UiSounds.Play(3, false);  // nothing to play, nothing happens
    ResetTables();
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
