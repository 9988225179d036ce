#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/AtomicFile.h"
#include "engine/base/GameFiles.h"
#include "engine/controls/OClipEdit.h"
#include "game/CustomLevelSet.h"
#include "tests/editor/EditorBoard.h"

namespace ZORBLAT2_TEST_FILE {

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
        GameFiles::SetBeforeReadHook(nullptr);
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

// The calls a failing disk fails, each through its seam: an open or a read
// of a file the game reads; a whole-file write's last step (a full disk); a
// sync; a no-replace rename, or the link that stands in for it where the
// file system has none; an unlink (a deletion, or the second half of a
// link-and-unlink move); and every change to a file at once (the folder
// turned read-only).
enum class DiskCall { Open, Read, List, Mkdir, Write, Sync, Rename, Link, Unlink, ReadOnly };

struct DiskFailure {
    DiskCall call = DiskCall::Open;
    int at = 0;            // its at-th call fails (0: the disk is sound)
    bool forGood = false;  // and every one after it
    int seen = 0;
    bool met = false;  // a call failed
};
DiskFailure diskFailure;
bool movesLinked = false;

int ErrorOfCall(DiskCall call)
{
    return call == DiskCall::Write ? ENOSPC : call == DiskCall::ReadOnly ? EROFS : EIO;
}

// Whether the call goes through; where it does not, errno is the disk's.
bool DiskPasses(DiskCall call)
{
    DiskFailure& f = diskFailure;
    // A read-only folder fails what changes an entry; a mkdir of a folder
    // that stands is refused with EEXIST before that.
    const bool changesAFile = call != DiskCall::Open && call != DiskCall::Read && call != DiskCall::List &&
                              call != DiskCall::Mkdir && call != DiskCall::Sync;
    if (f.at == 0 || (call != f.call && !(f.call == DiskCall::ReadOnly && changesAFile)))
        return true;
    ++f.seen;
    if (f.seen < f.at || (f.seen > f.at && !f.forGood))
        return true;
    f.met = true;
    errno = ErrorOfCall(f.call);
    return false;
}

bool DiskReads(const char*, GameFiles::ReadStep step)
{
    switch (step) {
    case GameFiles::ReadStep::Open:
        return DiskPasses(DiskCall::Open);
    case GameFiles::ReadStep::Read:
        return DiskPasses(DiskCall::Read);
    case GameFiles::ReadStep::List:
        break;
    }
    return DiskPasses(DiskCall::List);
}
bool DiskWrites(const char*) { return DiskPasses(DiskCall::Write); }
// The folders above the player's stand for the whole run: each write asks
// for them again, but a disk that fails them fails the player's folder too.
bool DiskMakesFolders(const char* path)
{
    const std::string_view folder = path;
    return !(folder == GameFiles::PlayerDirectory() || folder.ends_with("/custom")) || DiskPasses(DiskCall::Mkdir);
}
// What reaches the platter is not the question here: no sync waits for it.
int DiskSyncs(int) { return DiskPasses(DiskCall::Sync) ? 0 : -1; }
bool DiskRenames(const char*, const char*) { return DiskPasses(movesLinked ? DiskCall::Link : DiskCall::Rename); }
bool DiskUnlinks(const char*) { return DiskPasses(DiskCall::Unlink); }

// Every way the set's numbering changes, from the levels laid out, each
// authored by its number.
struct FailingDiskChange {
    const char* name;
    std::vector<int> numbers;
    const char* board;                // a Delete from it, or null
    const char* opened;               // else the editor's opening on it closes the gap
    std::vector<std::string> done;    // the authors afterwards
    std::vector<std::string> undone;  // when the Delete deleted nothing
};
const FailingDiskChange kFailingDiskChanges[] = {
    {"a Delete of a middle level", {0, 1, 2, 3}, "custom/lev0001.cfg", nullptr, {"0", "2", "3"},
     {"0", "1", "2", "3"}},
    {"a Delete of the last level", {0, 1, 2, 3}, "custom/lev0003.cfg", nullptr, {"0", "1", "2"},
     {"0", "1", "2", "3"}},
    {"a Delete of the first level", {0, 1, 2, 3}, "custom/lev0000.cfg", nullptr, {"1", "2", "3"},
     {"0", "1", "2", "3"}},
    {"the closing of a gap", {0, 1, 2, 4}, nullptr, "custom/lev0004.cfg", {"0", "1", "2", "4"},
     {"0", "1", "2", "4"}},
};

void PrintTo(const FailingDiskChange& change, std::ostream* out)
{
    *out << change.name;
}

class FailingDiskChangeTest : public EditFieldKilledRenumberingTest,
                              public testing::WithParamInterface<FailingDiskChange> {
protected:
    FailingDiskChangeTest()
    {
        GameFiles::SetBeforeReadHook(DiskReads);
        GameFiles::SetBeforeMakeDirectoryHook(DiskMakesFolders);
        AtomicFile::SetBeforeRenameHook(DiskWrites);
        AtomicFile::SetSyncHook(DiskSyncs);
        GameFiles::SetBeforeRenameHook(DiskRenames);
        GameFiles::SetBeforeRemoveHook(DiskUnlinks);
    }
    ~FailingDiskChangeTest() override
    {
        GameFiles::SetBeforeReadHook(nullptr);
        GameFiles::SetBeforeMakeDirectoryHook(nullptr);
        diskFailure = DiskFailure{};
        movesLinked = false;
    }

    // Runs step with the disk failing as asked (at 0: a sound one). What it
    // said of the change it said at most once, with the disk's reason:
    // how often.
    static int RunOnDisk(DiskCall call, int at, bool forGood, const std::function<void()>& step)
    {
        testing::internal::CaptureStderr();
        diskFailure = DiskFailure{call, at, forGood};
        step();
        diskFailure.at = 0;
        const std::string said = testing::internal::GetCapturedStderr();
        int messages = 0;
        for (const char* message : {"The custom levels could not be renumbered", "The level could not be deleted"}) {
            for (size_t found = said.find(message); found != std::string::npos; found = said.find(message, found + 1))
                ++messages;
        }
        // A disk that fails every read from some point fails the record's
        // too, which a later step reads again: each try says so.
        const bool readsFailForGood =
            forGood && (call == DiskCall::Open || call == DiskCall::Read || call == DiskCall::List);
        EXPECT_LE(messages, readsFailForGood ? 2 : 1) << said;
        if (messages > 0) {
            EXPECT_NE(said.find(std::string("(") + std::strerror(ErrorOfCall(call)) + ")"), std::string::npos)
                << said;
        }
        return messages;
    }

    // Nothing ended, nothing set aside, and the board shows whole: a level
    // naming itself, with its author, or a new board.
    void ExpectRunningOn()
    {
        EXPECT_EQ(refusals, 0);
        for (const std::string& entry : CustomFolder())
            EXPECT_TRUE(EditField::IsCustomLevelName("custom/" + entry) || entry == "deleting.cfg") << entry;
        if (field->fileName.empty())
            return;
        OConfig level = ReadLevel(field->fileName);
        EXPECT_EQ(level.GetString("level.ownername", "?"), field->nameBox->text);
        EXPECT_EQ(level.GetInt("editor.num", -1), field->FileNumber());
    }
};

// A failing disk at every step of a Delete (of a middle, the last and the
// first level) and of a gap's closing, failing once or for good, whatever
// call it fails: the editor runs on, on a board it shows whole (after a
// Delete, a level: the one before the levels still to move, or a new board
// standing in for it when that one does not read either), and says why;
// so does a step on to the next level, and another editor opened while the
// disk still fails. Nothing is set aside, and the next opening on a sound
// disk leaves the set exact, with no level lost.
TEST_P(FailingDiskChangeTest, EndsNothingAndLosesNothing)
{
    const FailingDiskChange& change = GetParam();
    const struct {
        DiskCall call;
        bool linked;
        const char* name;
    } calls[] = {
        {DiskCall::Open, false, "opens"},      {DiskCall::Read, false, "reads"},
        {DiskCall::List, false, "listings"},   {DiskCall::Mkdir, false, "folders made"},
        {DiskCall::Write, false, "writes"},    {DiskCall::Sync, false, "syncs"},
        {DiskCall::Rename, false, "renames"},  {DiskCall::Link, true, "links"},
        {DiskCall::Unlink, true, "unlinks"},   {DiskCall::ReadOnly, false, "a read-only folder, renamed"},
        {DiskCall::ReadOnly, true, "a read-only folder, linked"},
    };
    const std::string deletedAuthor =
        change.board ? std::to_string(EditField::LevelNumberOf(change.board)) : std::string("none");
    for (const auto& c : calls) {
        movesLinked = c.linked;
        GameFiles::SetNoReplaceRenameRefused(c.linked);
        for (bool forGood : {false, true}) {
            if (c.call == DiskCall::ReadOnly && !forGood)
                continue;  // a folder turned read-only stays so
            bool met = true;
            for (int at = 1; met; ++at) {
                SCOPED_TRACE(std::string(change.name) + ": " + c.name + " failing " + (forGood ? "from" : "at") +
                             " call " + std::to_string(at));
                std::filesystem::remove_all(playerDir.File("custom"));
                for (int n : change.numbers)
                    WriteCustomLevel(n, std::to_string(n), WalledBoard(16, 12));
                refusals = 0;
                if (change.board)
                    Open(change.board);
                RunOnDisk(c.call, at, forGood, [&] {
                    if (change.board)
                        field->DeleteLevel();
                    else
                        Open(change.opened);
                });
                met = diskFailure.met;
                ExpectRunningOn();
                if (change.board && EditField::LevelNumberOf(change.board) > 0) {
                    EXPECT_TRUE(!field->fileName.empty() || !field->standsFor.empty());
                }
                const std::vector<std::string> authors = Authors();
                const bool deleted = std::find(authors.begin(), authors.end(), deletedAuthor) == authors.end();

                if (GameFiles::Exists(CustomLevelSet::RecordName)) {
                    RunOnDisk(c.call, 1, true, [&] { field->OnButton(field->nextButton); });
                    ExpectRunningOn();
                    EXPECT_GE(RunOnDisk(c.call, 1, true, [&] { Open(change.board ? change.board : change.opened); }),
                              1);
                    ExpectRunningOn();
                }

                // The disk sound again: the next opening finishes the change.
                RunOnDisk(c.call, 0, false, [&] { Open(); });
                ExpectRunningOn();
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

INSTANTIATE_TEST_SUITE_P(EveryChange, FailingDiskChangeTest, testing::ValuesIn(kFailingDiskChanges),
                         [](const testing::TestParamInfo<FailingDiskChange>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });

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

}  // namespace ZORBLAT2_TEST_FILE
