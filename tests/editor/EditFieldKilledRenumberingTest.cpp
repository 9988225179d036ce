#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <filesystem>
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
// change to a file: a deletion, a rename, a whole-file write's last step.
bool KillHere()
{
    if (++operationsSeen == killAt)
        ::_exit(0);
    return true;
}
bool KillBeforeRemove(const char*) { return KillHere(); }
bool KillBeforeRename(const char*, const char*) { return KillHere(); }
bool KillBeforeWrite(const char*) { return KillHere(); }

using EditFieldKilledRenumberingTest = EditorBoardTest;

TEST_F(EditFieldKilledRenumberingTest, AKillAnywhereInADeleteLosesNoLevelAndLeavesNoDuplicateOnceTheSetIsOpened)
{
    const std::vector<std::string> authors = {"zero", "one", "two", "three"};
    bool deleted = false;
    for (killAt = 1; !deleted; ++killAt) {
        for (bool byEditor : {false, true}) {
            SCOPED_TRACE(std::string("killed before change ") + std::to_string(killAt) + ", opened by the " +
                         (byEditor ? "editor" : "game"));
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

            // The next run opens the set.
            if (byEditor)
                Open();
            else
                CustomLevelSet::Open();
            EXPECT_EQ(refusals, 0);
            std::vector<std::string> found;
            for (const std::string& entry : CustomFolder()) {
                const std::string name = "custom/" + entry;
                // Nothing but levels, every one naming itself.
                ASSERT_TRUE(EditField::IsCustomLevelName(name)) << entry;
                OConfig level = ReadLevel(name);
                EXPECT_EQ(level.GetString("editor.set", ""), "custom") << entry;
                EXPECT_EQ(level.GetInt("editor.num", -1), EditField::LevelNumberOf(name)) << entry;
                found.push_back(level.GetString("level.ownername", ""));
                // The editor closes every gap.
                if (byEditor) {
                    EXPECT_EQ(name, EditField::CustomLevelName(static_cast<int>(found.size()) - 1));
                }
            }
            // Every level once, in its order; the deleted one only when the
            // kill came before its deletion.
            if (found.size() == authors.size()) {
                EXPECT_EQ(found, authors);
            } else {
                EXPECT_EQ(found, (std::vector<std::string>{"zero", "two", "three"}));
            }
            EXPECT_FALSE(deleted && found.size() == authors.size());
        }
    }
    // The deletion and both moves, each a rename and a new number.
    EXPECT_EQ(killAt, 7);
}

}  // namespace
