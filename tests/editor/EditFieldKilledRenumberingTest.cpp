#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/AtomicFile.h"
#include "engine/base/GameFiles.h"
#include "engine/controls/OClipEdit.h"
#include "game/CustomLevelSet.h"
#include "tests/editor/EditorBoard.h"

namespace {

int operationsSeen = 0;
int killAt = 0;

// A run stops dead just before its killAt-th change to a file (a deletion,
// the unlink of a link-and-unlink move included, a rename, a whole-file
// write's last step), as a kill would stop it: nothing of the game catches
// what is thrown, and what the throw unwinds only gives up what the system
// gives up for a process that ends (the editor's lock, the set's hold). No
// process is started for it.
struct Killed {};
bool KillHere()
{
    if (++operationsSeen == killAt)
        throw Killed();
    return true;
}
bool KillBeforeRemove(const char*) { return KillHere(); }
bool KillBeforeRename(const char*, const char*) { return KillHere(); }
bool KillBeforeWrite(const char*) { return KillHere(); }

// Runs the change with the kill armed; false when it was killed.
template <typename Change>
bool RunUntilKilled(Change change)
{
    operationsSeen = 0;
    GameFiles::SetBeforeRemoveHook(KillBeforeRemove);
    GameFiles::SetBeforeRenameHook(KillBeforeRename);
    AtomicFile::SetBeforeRenameHook(KillBeforeWrite);
    bool completed = true;
    try {
        change();
    } catch (const Killed&) {
        completed = false;
    }
    GameFiles::SetBeforeRemoveHook(nullptr);
    GameFiles::SetBeforeRenameHook(nullptr);
    AtomicFile::SetBeforeRenameHook(nullptr);
    return completed;
}

bool Refuse(const char*) { return false; }
bool RefuseRename(const char*, const char*) { return false; }

class EditFieldKilledRenumberingTest : public EditorBoardTest {
protected:
    ~EditFieldKilledRenumberingTest() override
    {
        AtomicFile::SetSyncHook(nullptr);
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

// Every way the set's numbering changes, from a set laid out by hand.
struct Transaction {
    const char* name;
    std::vector<int> numbers;          // the levels laid out, authored by their number
    const char* board;                 // the board it runs from; null: the editor's opening runs it
    int changes[2];                    // the file changes it makes: renamed, linked and unlinked
    std::vector<std::string> done;     // the authors afterwards, in their order
    std::vector<std::string> undone;   // when it was killed before its first step
};

const Transaction kTransactions[] = {
    // The record, the deletion, two moves (each a rename, or a link and an
    // unlink, then a new number), the record's removal.
    {"a Delete", {0, 1, 2, 3}, "custom/lev0001.cfg", {7, 9}, {"0", "2", "3"}, {"0", "1", "2", "3"}},
    // A gap (a level set aside, a set made by hand): the record, one move,
    // the record's removal.
    {"the closing of a gap", {0, 1, 2, 4}, nullptr, {4, 5}, {"0", "1", "2", "4"}, {"0", "1", "2", "4"}},
};

TEST_F(EditFieldKilledRenumberingTest, AChangeKilledAnywhereIsFinishedFromItsRecordByTheNextOpening)
{
    for (const Transaction& t : kTransactions) {
        std::filesystem::remove_all(playerDir.File("custom"));
        for (int n : t.numbers)
            WriteCustomLevel(n, std::to_string(n), WalledBoard(16, 12));
        const auto laidOut = Contents();
        // The rename that refuses to replace, and the link and unlink that
        // stand in for it where the file system has none.
        for (bool linked : {false, true}) {
            GameFiles::SetNoReplaceRenameRefused(linked);
            bool completed = false;
            for (killAt = 1; !completed; ++killAt) {
                for (bool byEditor : {false, true}) {
                    SCOPED_TRACE(std::string(t.name) + (linked ? ", linked" : ", renamed") + ", killed before change " +
                                 std::to_string(killAt) + ", opened by the " + (byEditor ? "editor" : "game"));
                    std::filesystem::remove_all(playerDir.File("custom"));
                    std::filesystem::create_directory(playerDir.File("custom"));
                    for (const auto& [entry, bytes] : laidOut)
                        playerDir.Write("custom/" + entry, bytes);

                    // The change, in a run that is killed: a Delete from the
                    // board (its editor stays as it was until a run deletes),
                    // or the renumbering an editor's opening begins with.
                    if (t.board && !field)
                        Open(t.board);
                    completed = RunUntilKilled([&] {
                        if (t.board)
                            field->DeleteLevel();
                        else
                            EditField::CompactCustomSet();
                    });
                    if (completed)
                        field.reset();
                    const bool recorded = GameFiles::Exists(CustomLevelSet::RecordName);
                    EXPECT_EQ(recorded || completed, killAt > 1);

                    // A full, then a read-only disk: the finish stops where it
                    // cannot go on, keeps the record and says so. Only a second
                    // name of a level may have gone; nothing is moved or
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
                            for (const std::string& author : kept)
                                EXPECT_NE(std::find(now.begin(), now.end(), author), now.end()) << author;
                            if (readOnly) {
                                EXPECT_EQ(Contents(), before);
                            }
                        }
                    }

                    // The next run opens the set: its editor, or a custom game
                    // reaching a level.
                    if (byEditor) {
                        OEngine elsewhere{nullptr, 0, 0, 800, 600};
                        const EditField reopened(&sets.mainConfig, &elsewhere, sets.editorTiles,
                                                 sets.interfaceLooks, sets.themeThumbs, "");
                        EXPECT_EQ(refusals, 0);
                    } else {
                        EXPECT_TRUE(CustomLevelSet::Reading().Ready());
                    }
                    // Nothing but levels, every one naming itself, without a gap
                    // (but the one a game plays up to when no record was left).
                    const std::vector<std::string> folder = CustomFolder();
                    const bool gapStays = !t.board && !byEditor && !recorded && !completed;
                    for (size_t n = 0; n < folder.size(); ++n) {
                        const std::string name = "custom/" + folder[n];
                        const int number = static_cast<int>(n) + (gapStays && n == 3 ? 1 : 0);
                        ASSERT_EQ(name, EditField::CustomLevelName(number));
                        OConfig level = ReadLevel(name);
                        EXPECT_EQ(level.GetString("editor.set", ""), "custom") << name;
                        EXPECT_EQ(level.GetInt("editor.num", -1), number) << name;
                    }
                    // Every level once, in its order; the deleted one still
                    // there only when the run was killed before its deletion.
                    EXPECT_EQ(Authors(), completed || killAt > 2 ? t.done : t.undone);
                }
            }
            EXPECT_EQ(killAt - 1, t.changes[linked ? 1 : 0] + 1);
        }
    }
}

// A disk that fails from some change to a file on: whole-file writes with
// ENOSPC, renames with EIO, or everything with EROFS (the folder turned
// read-only). The change stops where it cannot go on.
enum class Failing { Writes, Renames, Everything };
Failing failing = Failing::Writes;
int failFrom = 0;
bool failed = false;
bool Passes(bool hit, int error)
{
    if (++operationsSeen < failFrom || !hit)
        return true;
    failed = true;
    errno = error;
    return false;
}
bool FailingRemove(const char*) { return Passes(failing == Failing::Everything, EROFS); }
bool FailingRename(const char*, const char*)
{
    return Passes(failing != Failing::Writes, failing == Failing::Renames ? EIO : EROFS);
}
bool FailingWrite(const char*)
{
    return Passes(true, failing == Failing::Writes ? ENOSPC : failing == Failing::Renames ? EIO : EROFS);
}
// Arms the failures from the from-th change on (0: none); failed tells
// whether the last armed run met one.
void FailFrom(int from)
{
    operationsSeen = 0;
    failFrom = from;
    if (from > 0)
        failed = false;
    GameFiles::SetBeforeRemoveHook(from > 0 ? FailingRemove : nullptr);
    GameFiles::SetBeforeRenameHook(from > 0 ? FailingRename : nullptr);
    AtomicFile::SetBeforeRenameHook(from > 0 ? FailingWrite : nullptr);
}

// A failing disk at every step of a Delete and of a gap's closing: the
// editor runs on, on a board it shows whole (after a Delete, a level: the
// one before the levels still to move), and says why once; so does a step
// on to the next level, and another editor opened while the disk still
// fails on a level the change has still to move. Nothing is set aside, and
// the next opening on a sound disk leaves the set exact.
TEST_F(EditFieldKilledRenumberingTest, AChangeOnAFailingDiskEndsNothingAndLosesNothing)
{
    const struct {
        const char* name;
        std::vector<int> numbers;         // the levels laid out, authored by their number
        const char* board;                // a Delete from it, or null
        const char* opened;               // else the editor's opening on it closes the gap
        std::vector<std::string> done;    // the authors afterwards
        std::vector<std::string> undone;  // when the Delete deleted nothing
    } changes[] = {
        {"a Delete", {0, 1, 2, 3}, "custom/lev0001.cfg", nullptr, {"0", "2", "3"}, {"0", "1", "2", "3"}},
        {"the closing of a gap", {0, 1, 2, 4}, nullptr, "custom/lev0004.cfg", {"0", "1", "2", "4"},
         {"0", "1", "2", "4"}},
    };
    // Runs step on a disk failing from change from on (0: a sound one).
    // Whatever it said of the change, at most once and with the disk's
    // reason: how often.
    const auto run = [](int from, const std::function<void()>& step) {
        testing::internal::CaptureStderr();
        FailFrom(from);
        step();
        FailFrom(0);
        const std::string said = testing::internal::GetCapturedStderr();
        int messages = 0;
        for (const char* message : {"The custom levels could not be renumbered", "The level could not be deleted"}) {
            for (size_t at = said.find(message); at != std::string::npos; at = said.find(message, at + 1))
                ++messages;
        }
        EXPECT_LE(messages, 1) << said;
        const int error = failing == Failing::Writes ? ENOSPC : failing == Failing::Renames ? EIO : EROFS;
        if (messages > 0) {
            EXPECT_NE(said.find(std::string("(") + std::strerror(error) + ")"), std::string::npos) << said;
        }
        return messages;
    };
    const auto expectRunningOn = [this] {
        EXPECT_EQ(refusals, 0);
        for (const std::string& entry : CustomFolder())
            EXPECT_TRUE(EditField::IsCustomLevelName("custom/" + entry) || entry == "deleting.cfg") << entry;
        if (field->fileName.empty())
            return;
        OConfig level = ReadLevel(field->fileName);
        EXPECT_EQ(level.GetString("level.ownername", "?"), field->nameBox->text);
        EXPECT_EQ(level.GetInt("editor.num", -1), field->FileNumber());
    };
    // What reaches the platter is not the question here: no sync waits for it.
    AtomicFile::SetSyncHook([](int) { return 0; });
    for (const auto& change : changes) {
        for (bool linked : {false, true}) {
            GameFiles::SetNoReplaceRenameRefused(linked);
            for (Failing kind : {Failing::Writes, Failing::Renames, Failing::Everything}) {
                failing = kind;
                bool failedThen = true;
                for (int from = 1; failedThen; ++from) {
                    SCOPED_TRACE(std::string(change.name) + (linked ? ", linked" : ", renamed") + ", failing " +
                                 (kind == Failing::Writes     ? "writes"
                                  : kind == Failing::Renames ? "renames"
                                                             : "everything") +
                                 " from change " + std::to_string(from));
                    std::filesystem::remove_all(playerDir.File("custom"));
                    for (int n : change.numbers)
                        WriteCustomLevel(n, std::to_string(n), WalledBoard(16, 12));
                    refusals = 0;
                    if (change.board)
                        Open(change.board);
                    run(from, [&] {
                        if (change.board)
                            field->DeleteLevel();
                        else
                            Open(change.opened);
                    });
                    failedThen = failed;
                    expectRunningOn();
                    if (change.board) {
                        EXPECT_NE(field->fileName, "");
                    }
                    const std::vector<std::string> authors = Authors();
                    const bool deleted = std::find(authors.begin(), authors.end(), "1") == authors.end();

                    if (GameFiles::Exists(CustomLevelSet::RecordName)) {
                        run(1, [&] { field->OnButton(field->nextButton); });
                        expectRunningOn();
                        EXPECT_EQ(run(1, [&] { Open(change.board ? change.board : change.opened); }), 1);
                        expectRunningOn();
                    }

                    // The disk sound again: the next opening finishes the change.
                    run(0, [&] { Open(); });
                    expectRunningOn();
                    EXPECT_FALSE(GameFiles::Exists(CustomLevelSet::RecordName));
                    const std::vector<std::string> folder = CustomFolder();
                    for (size_t n = 0; n < folder.size(); ++n) {
                        ASSERT_EQ("custom/" + folder[n], EditField::CustomLevelName(static_cast<int>(n)));
                        EXPECT_EQ(ReadLevel("custom/" + folder[n]).GetInt("editor.num", -1), static_cast<int>(n));
                    }
                    EXPECT_EQ(Authors(), deleted ? change.done : change.undone);
                }
            }
        }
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
