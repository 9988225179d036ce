#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/AtomicFile.h"
#include "engine/base/FolderHold.h"
#include "engine/base/GameFiles.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipEdit.h"
#include "game/CustomLevelSet.h"
#include "tests/editor/EditorBoard.h"
#include "tests/support/HoldingProcess.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// A level of the set: its number and its author.
using Standing = std::vector<std::pair<int, std::string>>;

bool Refuse(const char*) { return false; }
bool RefuseRename(const char*, const char*) { return false; }
// A disk nearly full: small files are written, large ones are not.
bool RefuseLarge(const char* temp)
{
    struct stat st {};
    return ::stat(temp, &st) == 0 && st.st_size < 4096;
}

// The disk fails every open or read (step) of the file whose path ends so.
std::string unreadInChange;
GameFiles::ReadStep unreadInChangeStep = GameFiles::ReadStep::Open;
bool FailReadingInTheChange(const char* path, GameFiles::ReadStep step)
{
    if (unreadInChange.empty() || step != unreadInChangeStep || !std::string_view(path).ends_with(unreadInChange))
        return true;
    errno = EIO;
    return false;
}

class CustomSetRenumberingTest : public EditorBoardTest {
protected:
    ~CustomSetRenumberingTest() override
    {
        GameFiles::SetNoReplaceRenameRefused(false);
        ReadOnly(false);
        AtomicFile::SetBeforeRenameHook(nullptr);
        CustomLevelSet::SetHoldWaits(10000, 3000);
        GameFiles::SetBeforeReadHook(nullptr);
    }

    static void ReadOnly(bool on)
    {
        AtomicFile::SetBeforeRenameHook(on ? Refuse : nullptr);
        GameFiles::SetBeforeRenameHook(on ? RefuseRename : nullptr);
        GameFiles::SetBeforeRemoveHook(on ? Refuse : nullptr);
    }

    // Levels 0 .. count - 1, authored by their number.
    static void LayOut(int count)
    {
        for (int n = 0; n < count; ++n)
            WriteCustomLevel(n, std::to_string(n), WalledBoard(16, 12));
    }

    // Every level of the folder with its author ("?" for one that does not read).
    Standing Levels() const
    {
        Standing levels;
        for (const std::string& entry : CustomFolder()) {
            const std::string name = "custom/" + entry;
            if (!EditField::IsCustomLevelName(name))
                continue;
            OConfig level = ReadLevel(name);
            levels.emplace_back(EditField::LevelNumberOf(name),
                                level.error ? "?" : level.GetString("level.ownername", ""));
        }
        return levels;
    }

    // The levels' bytes, by name.
    std::map<std::string, std::string> LevelBytes() const
    {
        std::map<std::string, std::string> bytes;
        for (const std::string& entry : CustomFolder()) {
            if (EditField::IsCustomLevelName("custom/" + entry))
                bytes[entry] = playerDir.Read("custom/" + entry);
        }
        return bytes;
    }

    void WriteRecord(int level, int count) const
    {
        playerDir.Write(CustomLevelSet::RecordName,
                        "deleting.level=" + std::to_string(level) + "\ndeleting.count=" + std::to_string(count) + "\n");
    }
};

// A record is read strictly: whatever the game never writes so is set aside
// beside itself, with a note, and changes no level, for a custom game's
// reading as for the editor's opening. A count beyond the set reads as a
// change whose levels have all moved down across a gap: nothing is left to
// do, and the record goes.
TEST_F(CustomSetRenumberingTest, ARecordThatDoesNotReadChangesNoLevel)
{
    const auto text = [this](std::string bytes) {
        return [this, bytes] { playerDir.Write(CustomLevelSet::RecordName, bytes); };
    };
    const std::string record = playerDir.File(CustomLevelSet::RecordName);
    const struct {
        const char* what;
        std::function<void()> write;
        bool byEditor = false;
        bool aside = true;
    } cases[] = {
        {"not a number", text("deleting.level=abc\ndeleting.count=6\n"), true},
        {"empty", text("")},
        {"an empty field", text("deleting.level=\ndeleting.count=6\n")},
        {"bytes FF FE", text("\xFF\xFE")},
        {"a field of bytes FF FE", text("deleting.level=\xFF\xFE\ndeleting.count=6\n")},
        {"a NUL after the number", text(std::string("deleting.level=2") + '\0' + "\ndeleting.count=6\n")},
        {"a sign", text("deleting.level=+2\ndeleting.count=6\n")},
        {"negative", text("deleting.level=-1\ndeleting.count=6\n")},
        {"quoted", text("deleting.level=\"2\"\ndeleting.count=6\n")},
        {"no count", text("deleting.level=2\n")},
        {"a count below the level", text("deleting.level=4\ndeleting.count=2\n")},
        {"a count beyond four digits", text("deleting.level=2\ndeleting.count=10001\n")},
        {"beyond the set", text("deleting.level=2\ndeleting.count=9000\n"), false, false},
        {"a level beyond the set", text("deleting.level=8\ndeleting.count=9\n")},
        {"a count where a level stands", text("deleting.level=2\ndeleting.count=4\n")},
        {"a level equal to its count", text("deleting.level=6\ndeleting.count=6\n")},
        {"a count at the end of the numbers", text("deleting.level=2\ndeleting.count=10000\n"), false, false},
        {"a folder", [&] { std::filesystem::create_directory(record); }},
        {"a FIFO", [&] { ::mkfifo(record.c_str(), 0666); }},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", record); }},
        {"10 MB", text("deleting.level=2\ndeleting.count=6\n" + std::string(10 * 1024 * 1024, '\n'))},
    };
    LayOut(6);
    const auto before = LevelBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        const auto kind = std::filesystem::symlink_status(record).type();
        testing::internal::CaptureStderr();
        if (c.byEditor) {
            Open();
            EXPECT_EQ(field->fileName, "custom/lev0000.cfg");
            EXPECT_EQ(field->nameBox->text, "0");
        } else {
            EXPECT_TRUE(CustomLevelSet::Reading().Ready());
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LevelBytes(), before);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(record)));
        if (c.aside) {
            EXPECT_EQ(std::filesystem::symlink_status(record + ".bad").type(), kind);
            EXPECT_NE(said.find("no level is changed by it; kept as " + record + ".bad"), std::string::npos) << said;
            std::filesystem::remove_all(record + ".bad");
        }
    }
    EXPECT_EQ(refusals, 0);
}

// Six levels, the fourth a large one; a disk so nearly full that the Delete
// of level 0002 gets its record written and the level deleted, but cannot
// rewrite the fourth under its new number. The levels the Delete has still
// to renumber wait for it: a step to them tries to finish it, and shows a
// new board while it cannot. The player then deletes the level before them,
// 0001: it is that level that goes, once the older Delete can be finished,
// and nothing changes while it cannot.
TEST_F(CustomSetRenumberingTest, ADeleteAfterAnUnfinishedOneDeletesTheLevelOnTheBoard)
{
    LayOut(6);
    WriteCustomLevel(3, "3", WalledBoard(61, 45));
    Open("custom/lev0002.cfg");
    AtomicFile::SetBeforeRenameHook(RefuseLarge);
    testing::internal::CaptureStderr();
    field->DeleteLevel();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("The custom levels could not be renumbered: custom/lev0002.cfg could not be given its number "
                        "(No space left on device). Nothing more was changed"),
              std::string::npos)
        << said;
    const Standing unfinished = {{0, "0"}, {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"}};
    EXPECT_EQ(Levels(), unfinished);
    EXPECT_EQ(field->fileName, "custom/lev0001.cfg");
    EXPECT_EQ(field->nameBox->text, "1");
    testing::internal::CaptureStderr();
    field->OnButton(field->nextButton);
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not be renumbered: custom/lev0002.cfg could not be given its number"), std::string::npos)
        << said;
    EXPECT_EQ(field->fileName, "");
    EXPECT_EQ(ShownNumber(), "0000");
    EXPECT_EQ(Levels(), unfinished);
    field->LoadName("custom/lev0001.cfg");
    ASSERT_EQ(field->nameBox->text, "1");

    const struct {
        const char* what;
        void (*disk)();
        const char* said;
        Standing after;
        const char* shown;  // the author of the board's level afterwards
    } cases[] = {
        {"the disk still full", [] { AtomicFile::SetBeforeRenameHook(RefuseLarge); },
         "could not be renumbered: custom/lev0002.cfg could not be given its number", unfinished, "1"},
        {"the folder read-only", [] { ReadOnly(true); },
         "could not be renumbered: custom/lev0003.cfg could not be moved to custom/lev0002.cfg (Permission denied)",
         unfinished, "1"},
        {"room again", [] {}, "", {{0, "0"}, {1, "3"}, {2, "4"}, {3, "5"}}, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReadOnly(false);
        c.disk();
        testing::internal::CaptureStderr();
        field->DeleteLevel();
        said = testing::internal::GetCapturedStderr();
        ReadOnly(false);
        if (*c.said) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        } else {
            EXPECT_EQ(said.find("could not"), std::string::npos) << said;
        }
        EXPECT_EQ(Levels(), c.after);
        EXPECT_EQ(GameFiles::Exists(CustomLevelSet::RecordName), *c.said != '\0');
        for (const auto& [number, author] : c.after)
            EXPECT_EQ(ReadLevel(EditField::CustomLevelName(number)).GetInt("editor.num", -1), number);
        EXPECT_EQ(field->fileName, "custom/lev0001.cfg");
        EXPECT_EQ(field->nameBox->text, c.shown);
        EXPECT_EQ(ShownNumber(), "0001");
    }
    EXPECT_EQ(refusals, 0);
}

// A level left under two names (a link-and-unlink move whose unlink
// failed) keeps the lower one, and a name that stood for it follows it
// there: a Delete from that name deletes that level, whether the opening or
// the Delete finished the older change.
TEST_F(CustomSetRenumberingTest, ANameFollowsItsLevelFromItsSecondName)
{
    for (bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "opened first" : "deleted at once");
        std::filesystem::remove_all(playerDir.File("custom"));
        LayOut(4);
        std::filesystem::remove(playerDir.File("custom/lev0001.cfg"));
        std::filesystem::create_hard_link(playerDir.File("custom/lev0002.cfg"), playerDir.File("custom/lev0001.cfg"));
        WriteRecord(1, 4);
        std::string board = "custom/lev0002.cfg";
        if (opened) {
            ASSERT_TRUE(CustomLevelSet::Open(&board));
            EXPECT_EQ(board, "custom/lev0001.cfg");
            EXPECT_EQ(Levels(), (Standing{{0, "0"}, {1, "2"}, {2, "3"}}));
        }
        ASSERT_EQ(CustomLevelSet::Delete(board), CustomLevelSet::Deletion::Done);
        EXPECT_EQ(Levels(), (Standing{{0, "0"}, {1, "3"}}));
    }
}

// A hold file that is no regular file is set aside, as any file of the set
// the game cannot use, and made anew: a Delete and a reading run with the
// hold as ever. Where it cannot be set aside, no change runs: the Delete is
// refused with its message, and nothing changes.
TEST_F(CustomSetRenumberingTest, AHoldThatIsNoFileIsSetAsideAndMadeAnew)
{
    const std::string hold = playerDir.File(CustomLevelSet::HoldName);
    const struct {
        const char* what;
        void (*make)(const std::string& hold);
    } kinds[] = {
        {"a folder", [](const std::string& h) { std::filesystem::create_directory(h); }},
        {"a link", [](const std::string& h) { std::filesystem::create_symlink(h + ".elsewhere", h); }},
        {"a FIFO", [](const std::string& h) { ::mkfifo(h.c_str(), 0666); }},
    };
    // Another window's change: kept out while the set is shared here.
    const auto anotherWindowChanges = [] {
        return HoldingProcess([] {
                   FolderHold other(GameFiles::PathOf("custom"), ".hold");
                   return other.TakeAlone(0) == FolderHold::Outcome::Held;
               })
            .held;
    };
    for (const auto& k : kinds) {
        for (bool reading : {false, true}) {
            SCOPED_TRACE(std::string(k.what) + (reading ? ", a reading" : ", a Delete"));
            std::filesystem::remove_all(playerDir.File("custom"));
            LayOut(3);
            k.make(hold);
            const auto kind = std::filesystem::symlink_status(hold).type();
            testing::internal::CaptureStderr();
            if (reading) {
                const CustomLevelSet::Reading shared;
                EXPECT_TRUE(shared.Ready());
                EXPECT_FALSE(anotherWindowChanges());
            } else {
                std::string name = "custom/lev0001.cfg";
                EXPECT_EQ(CustomLevelSet::Delete(name), CustomLevelSet::Deletion::Done);
            }
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find(hold + " is no regular file: a new one is made; kept as " + hold + ".bad"),
                      std::string::npos)
                << said;
            EXPECT_EQ(std::filesystem::symlink_status(hold + ".bad").type(), kind);
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(hold)));
            EXPECT_EQ(Levels(), reading ? (Standing{{0, "0"}, {1, "1"}, {2, "2"}}) : (Standing{{0, "0"}, {1, "2"}}));
        }
    }

    std::filesystem::remove_all(playerDir.File("custom"));
    LayOut(3);
    std::filesystem::create_directory(hold);
    GameFiles::SetBeforeRenameHook(RefuseRename);
    std::string name = "custom/lev0001.cfg";
    testing::internal::CaptureStderr();
    EXPECT_EQ(CustomLevelSet::Delete(name), CustomLevelSet::Deletion::Refused);
    const std::string said = testing::internal::GetCapturedStderr();
    GameFiles::SetBeforeRenameHook(nullptr);
    EXPECT_NE(said.find("The level could not be deleted. Nothing was changed: custom/.hold is no regular file and "
                        "could not be set aside ("),
              std::string::npos)
        << said;
    EXPECT_EQ(Levels(), (Standing{{0, "0"}, {1, "1"}, {2, "2"}}));
    EXPECT_FALSE(GameFiles::Exists(CustomLevelSet::RecordName));
    EXPECT_TRUE(std::filesystem::is_directory(hold));
}

// A change asked for while this window reads the set is refused: the
// reading's share is never given up halfway, so it keeps out another
// window's change all along.
TEST_F(CustomSetRenumberingTest, AChangeWithinThisWindowsReadingIsRefused)
{
    LayOut(2);
    const CustomLevelSet::Reading reading;
    ASSERT_TRUE(reading.Ready());
    std::string name = "custom/lev0000.cfg";
    testing::internal::CaptureStderr();
    EXPECT_EQ(CustomLevelSet::Delete(name), CustomLevelSet::Deletion::Refused);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("The level could not be deleted. Nothing was changed: the custom levels are being read in "
                        "this window."),
              std::string::npos)
        << said;
    EXPECT_EQ(Levels(), (Standing{{0, "0"}, {1, "1"}}));
    const HoldingProcess other([] {
        FolderHold hold(GameFiles::PathOf("custom"), ".hold");
        return hold.TakeAlone(0) == FolderHold::Outcome::Held;
    });
    EXPECT_FALSE(other.held);
}

// What stands under a level's name where a record renumbers: a folder or a
// FIFO moves as it stands, as any level that does not read; where it cannot
// move (a folder has no second name), the message names it and says why,
// and nothing more changes.
TEST_F(CustomSetRenumberingTest, WhatStandsInTheWayOfARenumberingIsNamed)
{
    const struct {
        const char* what;
        bool folder;      // else a FIFO
        int at;           // where it stands
        bool gap;         // the record's level is gone (else the Delete never began)
        bool linked;
        const char* said;  // "": the change is finished
        Standing after;
    } cases[] = {
        {"a folder where a Delete never began", true, 1, false, false, "",
         {{0, "0"}, {1, "?"}, {2, "2"}, {3, "3"}}},
        {"a folder above the gap", true, 2, true, false, "", {{0, "0"}, {1, "?"}, {2, "3"}}},
        {"a FIFO above the gap, linked", false, 2, true, true, "", {{0, "0"}, {1, "?"}, {2, "3"}}},
        {"a folder above the gap, linked", true, 2, true, true,
         "The custom levels could not be renumbered: custom/lev0002.cfg, a folder, could not be moved to "
         "custom/lev0001.cfg (",
         {{0, "0"}, {2, "?"}, {3, "3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(playerDir.File("custom"));
        LayOut(4);
        const std::string at = playerDir.File(EditField::CustomLevelName(c.at));
        std::filesystem::remove(at);
        if (c.folder)
            std::filesystem::create_directory(at);
        else
            ::mkfifo(at.c_str(), 0666);
        if (c.gap)
            std::filesystem::remove(playerDir.File("custom/lev0001.cfg"));
        WriteRecord(1, 4);
        GameFiles::SetNoReplaceRenameRefused(c.linked);
        testing::internal::CaptureStderr();
        const bool opened = CustomLevelSet::Open();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(opened, *c.said == '\0');
        EXPECT_EQ(GameFiles::Exists(CustomLevelSet::RecordName), !opened);
        if (!opened) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
        EXPECT_EQ(said.find("full or read-only"), std::string::npos) << said;
        EXPECT_EQ(Levels(), c.after);
    }
}

// A read the disk fails inside a change is a step not taken: the change
// stops there with its message, the record stays (a record the disk fails
// to read is no damaged one), no level moves or keeps a number as it
// stands, nothing is set aside; the next opening on a sound disk finishes
// the change.
TEST_F(CustomSetRenumberingTest, AReadTheDiskFailsInAChangeIsAStepNotTaken)
{
    // Levels 0 .. 4, a Delete of 2 cut short after its deletion; in the
    // last case also after the move of 3, before its new number.
    using Step = GameFiles::ReadStep;
    const std::string failed = std::string(" (") + std::strerror(EIO) + ")";
    const struct {
        const char* unread;
        bool moved;
        std::vector<Step> steps;
        std::string said;
    } cases[] = {
        {CustomLevelSet::RecordName, false, {Step::Open, Step::Read},
         std::string(CustomLevelSet::RecordName) + " could not be read" + failed},
        {"custom/lev0003.cfg", false, {Step::Open, Step::Read}, "custom/lev0003.cfg could not be read" + failed},
        {"custom/lev0002.cfg", true, {Step::Open, Step::Read}, "custom/lev0002.cfg could not be read" + failed},
        // Without the levels that stand the record cannot be checked.
        {"custom", false, {Step::List}, "custom could not be listed" + failed},
    };
    for (const auto& c : cases) {
        for (Step step : c.steps) {
            SCOPED_TRACE(std::string(c.unread) + " " + std::to_string(static_cast<int>(step)));
            std::filesystem::remove_all(playerDir.File("custom"));
            LayOut(5);
            std::filesystem::remove(playerDir.File("custom/lev0002.cfg"));
            if (c.moved)
                std::filesystem::rename(playerDir.File("custom/lev0003.cfg"), playerDir.File("custom/lev0002.cfg"));
            WriteRecord(2, 5);
            const auto bytes = LevelBytes();
            const std::string record = playerDir.Read(CustomLevelSet::RecordName);

            unreadInChange = c.unread;
            unreadInChangeStep = step;
            GameFiles::SetBeforeReadHook(FailReadingInTheChange);
            testing::internal::CaptureStderr();
            EXPECT_FALSE(CustomLevelSet::Open());
            const std::string said = testing::internal::GetCapturedStderr();
            GameFiles::SetBeforeReadHook(nullptr);
            EXPECT_NE(said.find("The custom levels could not be renumbered: "), std::string::npos) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_EQ(LevelBytes(), bytes);
            EXPECT_EQ(playerDir.Read(CustomLevelSet::RecordName), record);
            EXPECT_FALSE(std::filesystem::exists(playerDir.File("custom/deleting.cfg.bad")));

            EXPECT_TRUE(CustomLevelSet::Open());
            EXPECT_EQ(Levels(), (Standing{{0, "0"}, {1, "1"}, {2, "3"}, {3, "4"}}));
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(ReadLevel(EditField::CustomLevelName(n)).GetInt("editor.num", -1), n);
            EXPECT_FALSE(GameFiles::Exists(CustomLevelSet::RecordName));
        }
    }
}

// No change runs without the set alone: while a reader in another window
// shares it, a Delete, the opening's finish of a change cut short and the
// editor's closing of a gap each change nothing and say why; once the
// reader is gone, each runs.
TEST_F(CustomSetRenumberingTest, NoChangeRunsWhileAnotherWindowReads)
{
    const struct {
        const char* what;
        bool gap;     // level 1 gone
        bool record;  // a Delete of 1 cut short there
        std::function<bool()> change;  // whether it ran
        const char* said;
    } cases[] = {
        {"a Delete", false, false,
         [] {
             std::string name = "custom/lev0001.cfg";
             return CustomLevelSet::Delete(name) == CustomLevelSet::Deletion::Done;
         },
         "The custom levels are being read in another window of the game; nothing was changed."},
        {"the opening's finish", true, true, [] { return CustomLevelSet::Open(); },
         "The custom levels are being read in another window of the game; nothing was changed."},
        {"the closing of a gap", true, false, [] { return EditField::CompactCustomSet() == "custom/lev0001.cfg"; },
         "the gaps stay; readers in another window kept the set"},
    };
    CustomLevelSet::SetHoldWaits(10000, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(playerDir.File("custom"));
        LayOut(3);
        if (c.gap)
            std::filesystem::remove(playerDir.File("custom/lev0001.cfg"));
        if (c.record)
            WriteRecord(1, 3);
        const auto bytes = LevelBytes();
        HoldingProcess reader([] {
            static FolderHold hold(GameFiles::PathOf("custom"), ".hold");  // kept till the process is killed
            return hold.Share(0) == FolderHold::Outcome::Held;
        });
        ASSERT_TRUE(reader.held);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.change());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_TRUE(LevelBytes() == bytes);
        EXPECT_EQ(GameFiles::Exists(CustomLevelSet::RecordName), c.record);

        reader.Kill();
        EXPECT_TRUE(c.change());
        EXPECT_EQ(Levels(), (Standing{{0, "0"}, {1, "2"}}));
        EXPECT_FALSE(GameFiles::Exists(CustomLevelSet::RecordName));
    }
}

// Where the hold cannot be had, the message says why: the reason the
// system gave for it (here, no file descriptor left), whatever ran after.
TEST_F(CustomSetRenumberingTest, TheHoldsTroubleIsTheSystemsOwnReason)
{
    LayOut(2);
    std::filesystem::remove(playerDir.File(CustomLevelSet::HoldName));
    // Every descriptor below a limit just above those open is taken.
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    testing::internal::CaptureStderr();
    rlimit few = before;
    few.rlim_cur = static_cast<rlim_t>(highest + 2);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.push_back(fd);
    std::string name = "custom/lev0000.cfg";
    const CustomLevelSet::Deletion deletion = CustomLevelSet::Delete(name);
    for (int fd : taken)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &before);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(deletion, CustomLevelSet::Deletion::Refused);
    EXPECT_NE(said.find(std::string("The level could not be deleted. Nothing was changed: custom/.hold could not "
                                    "be had (") +
                        std::strerror(EMFILE) + ")."),
              std::string::npos)
        << said;
    EXPECT_EQ(Levels(), (Standing{{0, "0"}, {1, "1"}}));
}

// A reader in another window (a custom game reaching its next level) that
// reads the set at every step of a Delete: while the change runs it is kept
// out, so it never sees the gap or the level under two names that the set
// shows in between; before and after, it sees a whole set. The change, in
// turn, waits for a reader that holds the set.
TEST_F(CustomSetRenumberingTest, AReaderInAnotherWindowNeverSeesAChangeHalfDone)
{
    LayOut(4);
    const Standing before = {{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}};
    const Standing after = {{0, "0"}, {1, "2"}, {2, "3"}};
    // What a game would play: the levels from 0000 up to the first gap, each
    // naming its own number; "!" for one that does not.
    const auto played = [] {
        Standing levels;
        for (int n = 0; GameFiles::Exists(EditField::CustomLevelName(n)); ++n) {
            OConfig level = ReadLevel(EditField::CustomLevelName(n));
            levels.emplace_back(n, level.GetInt("editor.num", -1) == n ? level.GetString("level.ownername", "") : "!");
        }
        return levels;
    };
    int go[2], paused[2], resume[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(paused), 0);
    ASSERT_EQ(::pipe(resume), 0);
    static int pausedOut = -1, resumeIn = -1;
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The other window: a Delete of level 0001 that pauses before each
        // of its changes to a file until the reader has looked.
        pausedOut = paused[1];
        resumeIn = resume[0];
        const auto pause = [] {
            char c = 'p';
            (void)!::write(pausedOut, &c, 1);
            (void)!::read(resumeIn, &c, 1);
            return true;
        };
        static auto* pauseHere = +pause;
        GameFiles::SetBeforeRemoveHook([](const char*) { return pauseHere(); });
        GameFiles::SetBeforeRenameHook([](const char*, const char*) { return pauseHere(); });
        AtomicFile::SetBeforeRenameHook([](const char*) { return pauseHere(); });
        char c = 0;
        (void)!::read(go[0], &c, 1);
        std::string name = "custom/lev0001.cfg";
        ::_exit(CustomLevelSet::Delete(name) == CustomLevelSet::Deletion::Done ? 0 : 1);
    }
    ::close(paused[1]);
    CustomLevelSet::SetHoldWaits(5, 3000);

    // Held by a reader, the set waits for it: no change has begun.
    {
        const CustomLevelSet::Reading reading;
        ASSERT_TRUE(reading.Ready());
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        pollfd watch{paused[0], POLLIN, 0};
        EXPECT_EQ(::poll(&watch, 1, 30), 0);
        EXPECT_EQ(played(), before);
    }
    // At every pause: the set as it stands, and a reader's view of it.
    int pauses = 0;
    int halfDone = 0;
    testing::internal::CaptureStderr();
    for (char c = 0; ::read(paused[0], &c, 1) == 1; ++pauses) {
        const Standing standing = played();
        halfDone += standing != before && standing != after;
        const CustomLevelSet::Reading reading;
        if (reading.Ready()) {
            EXPECT_TRUE(played() == before || played() == after) << "pause " << pauses;
        }
        ASSERT_EQ(::write(resume[1], "r", 1), 1);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The record, the deletion, two moves of a rename and a new number, the
    // record's removal; the set stood half done in between.
    EXPECT_EQ(pauses, 7);
    EXPECT_GT(halfDone, 0);
    EXPECT_NE(said.find("cannot be played while another window of the game renumbers them"), std::string::npos);
    const CustomLevelSet::Reading reading;
    EXPECT_TRUE(reading.Ready());
    EXPECT_EQ(played(), after);
    for (int fd : {go[0], go[1], paused[0], resume[0], resume[1]})
        ::close(fd);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
