#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/AtomicFile.h"
#include "engine/base/GameFiles.h"
#include "game/CustomLevelSet.h"
#include "tests/editor/EditorBoard.h"

namespace {

int operationsSeen = 0;
int killAt = 0;

// The process ends at once, as a kill would, just before its killAt-th
// change to a file: a deletion (the unlink of a link-and-unlink move
// included), a rename, a whole-file write's last step.
bool KillHere()
{
    if (++operationsSeen == killAt)
        ::_exit(0);
    return true;
}
bool KillBeforeRemove(const char*) { return KillHere(); }
bool KillBeforeRename(const char*, const char*) { return KillHere(); }
bool KillBeforeWrite(const char*) { return KillHere(); }

bool Refuse(const char*) { return false; }
bool RefuseRename(const char*, const char*) { return false; }

class EditFieldKilledRenumberingTest : public EditorBoardTest {
protected:
    ~EditFieldKilledRenumberingTest() override
    {
        GameFiles::SetNoReplaceRenameRefused(false);
        Fail(false, false);
    }

    // Whole-file writes fail (a full disk); with readOnly, renames and
    // deletions too (a read-only disk).
    static void Fail(bool writes, bool readOnly)
    {
        AtomicFile::SetBeforeRenameHook(writes || readOnly ? Refuse : nullptr);
        GameFiles::SetBeforeRenameHook(readOnly ? RefuseRename : nullptr);
        GameFiles::SetBeforeRemoveHook(readOnly ? Refuse : nullptr);
    }

    // Every entry of the custom folder with its bytes.
    std::map<std::string, std::string> Contents() const
    {
        std::map<std::string, std::string> contents;
        for (const std::string& entry : CustomFolder())
            contents[entry] = playerDir.Read("custom/" + entry);
        return contents;
    }

    // The authors of the levels in the folder, in the order of their names.
    std::vector<std::string> Authors() const
    {
        std::vector<std::string> authors;
        for (const std::string& entry : CustomFolder()) {
            if (EditField::IsCustomLevelName("custom/" + entry))
                authors.push_back(ReadLevel("custom/" + entry).GetString("level.ownername", ""));
        }
        return authors;
    }
};

TEST_F(EditFieldKilledRenumberingTest, ADeleteKilledAnywhereIsFinishedFromItsRecordByTheNextOpening)
{
    const std::vector<std::string> authors = {"zero", "one", "two", "three"};
    const std::vector<std::string> afterDelete = {"zero", "two", "three"};
    // The rename that refuses to replace, and the link and unlink that
    // stand in for it where the file system has none.
    for (bool linked : {false, true}) {
        GameFiles::SetNoReplaceRenameRefused(linked);
        bool deleted = false;
        for (killAt = 1; !deleted; ++killAt) {
            for (bool byEditor : {false, true}) {
                SCOPED_TRACE(std::string(linked ? "linked" : "renamed") + ", killed before change " +
                             std::to_string(killAt) + ", opened by the " + (byEditor ? "editor" : "game"));
                std::filesystem::remove_all(playerDir.File("custom"));
                for (size_t n = 0; n < authors.size(); ++n)
                    WriteCustomLevel(static_cast<int>(n), authors[n], WalledBoard(16, 12));
                Open("custom/lev0001.cfg");

                // Level 0001 deleted, 0002 and 0003 renumbered, in a run that is killed.
                const pid_t run = ::fork();
                ASSERT_GE(run, 0);
                if (run == 0) {
                    GameFiles::SetBeforeRemoveHook(KillBeforeRemove);
                    GameFiles::SetBeforeRenameHook(KillBeforeRename);
                    AtomicFile::SetBeforeRenameHook(KillBeforeWrite);
                    field->DeleteLevel();
                    ::_exit(1);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(run, &status, 0), run);
                ASSERT_TRUE(WIFEXITED(status));
                deleted = WEXITSTATUS(status) == 1;
                const bool recorded = GameFiles::Exists(CustomLevelSet::RecordName);

                // A full, then a read-only disk: the finish stops where it
                // cannot go on, keeps the record and says so. Only names that
                // the Delete removes anyway may have gone; nothing is moved or
                // rewritten, nothing set aside.
                if (!byEditor) {
                    for (bool readOnly : {false, true}) {
                        const auto before = Contents();
                        const std::vector<std::string> kept = Authors();
                        Fail(true, readOnly);
                        testing::internal::CaptureStderr();
                        const bool opened = CustomLevelSet::Open();
                        const std::string said = testing::internal::GetCapturedStderr();
                        Fail(false, false);
                        if (opened)
                            continue;  // nothing was left that needs writing
                        EXPECT_TRUE(recorded);
                        EXPECT_TRUE(GameFiles::Exists(CustomLevelSet::RecordName));
                        EXPECT_NE(said.find("could not be renumbered"), std::string::npos) << said;
                        for (const auto& [entry, bytes] : Contents()) {
                            ASSERT_TRUE(before.count(entry)) << entry;
                            EXPECT_EQ(bytes, before.at(entry)) << entry;
                        }
                        const std::vector<std::string> now = Authors();
                        for (const std::string& author : kept) {
                            EXPECT_TRUE(author == "one" || std::find(now.begin(), now.end(), author) != now.end())
                                << author;
                        }
                        if (readOnly) {
                            EXPECT_EQ(Contents(), before);
                        }
                    }
                }

                // The next run opens the set.
                if (byEditor)
                    Open();
                else
                    EXPECT_TRUE(CustomLevelSet::Open());
                EXPECT_EQ(refusals, 0);
                // Nothing but levels, every one naming itself, without a gap.
                const std::vector<std::string> folder = CustomFolder();
                for (size_t n = 0; n < folder.size(); ++n) {
                    const std::string name = "custom/" + folder[n];
                    ASSERT_EQ(name, EditField::CustomLevelName(static_cast<int>(n)));
                    OConfig level = ReadLevel(name);
                    EXPECT_EQ(level.GetString("editor.set", ""), "custom") << name;
                    EXPECT_EQ(level.GetInt("editor.num", -1), static_cast<int>(n)) << name;
                }
                // Every level once, in its order; the deleted one still there
                // only when the run was killed before its record stood.
                EXPECT_EQ(Authors(), recorded || deleted ? afterDelete : authors);
                EXPECT_EQ(recorded || deleted, killAt > 1);
            }
        }
        // The record, the deletion, both moves (each a rename, the link way
        // with its unlink, and a new number) and the record's removal.
        EXPECT_EQ(killAt, linked ? 11 : 9);
    }
}

TEST_F(EditFieldKilledRenumberingTest, WithoutARecordAnOpeningRenumbersNothing)
{
    // A level copied by hand into the last number before a gap, naming a
    // higher free number; a level put under a second name by hand.
    WriteCustomLevel(0, "zero", WalledBoard(16, 12));
    WriteCustomLevel(1, "one", WalledBoard(16, 12));
    WriteCustomLevel(5, "copied", WalledBoard(16, 12));
    std::filesystem::rename(playerDir.File("custom/lev0005.cfg"), playerDir.File("custom/lev0002.cfg"));
    std::filesystem::create_hard_link(playerDir.File("custom/lev0001.cfg"), playerDir.File("custom/lev0004.cfg"));
    const auto before = Contents();
    // A record the game never writes so is no record: it is set aside.
    playerDir.Write(CustomLevelSet::RecordName, "deleting.level=1\n");

    EXPECT_TRUE(CustomLevelSet::Open());
    EXPECT_EQ(playerDir.Read("custom/deleting.cfg.bad"), "deleting.level=1\n");
    std::filesystem::remove(playerDir.File("custom/deleting.cfg.bad"));
    EXPECT_EQ(Contents(), before);
    EXPECT_TRUE(GameFiles::IsSameFile("custom/lev0001.cfg", "custom/lev0004.cfg"));

    // The editor closes the gap by moving the level above it, as ever; the
    // copied level keeps its bytes and is refused when it is opened.
    Open("custom/lev0002.cfg");
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(playerDir.Read("custom/lev0002.cfg.bad"), before.at("lev0002.cfg"));
    EXPECT_EQ(ReadLevel("custom/lev0003.cfg").GetString("level.ownername", ""), "one");
}

}  // namespace
