#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ClipFileWriter.h"
#include "tests/support/ScratchDir.h"
#include "tests/tools/DemoLevelSet.h"
#include "tests/tools/WaitingPlayer.h"
#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"
#include "tools/Commands.h"
#include "tools/demos/DemoInspect.h"
#include "tools/demos/DemoRecorder.h"
#include "tools/demos/DemoStage.h"
#include "tools/levels/LevelCompiler.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome Command(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int code = RunCommand(args, out, err);
    // Whatever the command, an error line never comes with success.
    EXPECT_TRUE(code != 0 || err.str().find("error: ") == std::string::npos) << err.str();
    return {code, out.str(), err.str()};
}

// A command that waits on a FIFO would hang the suite: past the deadline
// the test process is ended (SIGALRM) instead. The deadline is far beyond
// the seconds these tests take, even under the sanitizers on a machine
// busy with every other test.
class Deadline {
public:
    explicit Deadline(unsigned seconds) { ::alarm(seconds); }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

void MakeFifo(const std::string& path)
{
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path;
}

// Texts of 0, 5, 8 and 13 bytes cover the padding cases; NUL and newlines
// must come back unchanged.
const std::string kTexts[] = {std::string(), "short", "eightchr", std::string("a\0b\nline\r\n!", 12)};

TEST(CommandsTest, EncryptThenDecryptGivesTheTextBackForEveryRole)
{
    ScratchDir dir;
    for (const char* role : {"main", "level", "options", "help"}) {
        for (const std::string& text : kTexts) {
            SCOPED_TRACE(std::string(role) + " / " + std::to_string(text.size()));
            dir.Write("plain", text);
            ASSERT_EQ(Command({"encrypt", role, dir.File("plain"), dir.File("sealed")}).code, 0);
            EXPECT_EQ(dir.Read("sealed").size(), text.size() - text.size() % 8 + 12);
            const Outcome back = Command({"decrypt", role, dir.File("sealed")});
            EXPECT_EQ(back.code, 0);
            EXPECT_EQ(back.out, text);
            EXPECT_EQ(back.err, "");
        }
    }
}

TEST(CommandsTest, DecryptRefusesWhatIsNotAFileOfItsKind)
{
    ScratchDir dir;
    dir.Write("plain", "level.theme=\"cboard\"\n");
    ASSERT_EQ(Command({"encrypt", "level", dir.File("plain"), dir.File("good")}).code, 0);
    const std::string good = dir.Read("good");
    auto flipped = [&](size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* role;
    } cases[] = {
        {"cipher bit flipped", flipped(3), "level"},
        {"checksum bit flipped", flipped(good.size() - 1), "level"},
        {"cut short", good.substr(0, good.size() - 5), "level"},
        {"another kind's key", good, "options"},
        {"plain text", "level.theme=\"cboard\"\n", "level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("file", c.bytes);
        const Outcome run = Command({"decrypt", c.role, dir.File("file")});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("error: ", 0), 0u) << run.err;
    }
}

TEST(CommandsTest, RefusalsAndUsageErrors)
{
    const Deadline deadline(300);
    ScratchDir dir;
    dir.Write("plain", "x");
    MakeFifo(dir.File("fifo"));
    ASSERT_EQ(::symlink("/dev/zero", dir.File("zero").c_str()), 0);
    // Sparse, beyond what the game reads of any file.
    dir.Write("huge", "");
    std::filesystem::resize_file(dir.File("huge"), 64 * 1024 * 1024 + 1);
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"decrypt", "main", dir.File("missing")}, 1},
        {{"decrypt", "secret", dir.File("plain")}, 1},
        {{"encrypt", "secret", dir.File("plain"), dir.File("out")}, 1},
        {{"encrypt", "main", dir.File("missing"), dir.File("out")}, 1},
        {{"encrypt", "main", dir.File("plain"), dir.File("no/such/dir/out")}, 1},
        {{"inspect", dir.File("missing")}, 1},
        {{"inspect", dir.File("plain")}, 1},
        {{"inspect", dir.File("fifo")}, 1},
        {{"inspect", dir.File("zero")}, 1},
        {{"inspect", dir.File("huge")}, 1},
        {{"playtest", dir.File("missing")}, 1},
        {{"playtest", dir.Path()}, 1},
        {{}, 2},
        {{"decrypt", "main"}, 2},
        {{"unpack", "x"}, 2},
        {{"playtest"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome run = Command(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.out, "");
        if (c.code == 1) {
            EXPECT_EQ(run.err.rfind("error: ", 0), 0u) << run.err;
        } else {
            EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
        }
    }
}

// Every field inspect prints comes from what the loader built: the
// top-left key of -1, a plain key, a key that matches no pixel, offsets,
// actions with their arguments and the mask of a masked kind.
TEST(CommandsTest, InspectListsWhatTheLoaderBuilt)
{
    ClipFileWriter container;
    container.images = {ClipImageEntry::Raw(3, 2, 0x112233), ClipImageEntry::Raw(5, 4, 0x445566, 4)};
    container.sequences = {
        {{1, 2, 0, -1, 0, 0, 0}},
        {{0, 0, 1, 0x00FF00, 3, 1, 0}, {-3, 4, 0, -2, 1, 5, 6}},
    };
    ClipFileWriter frameClip;
    frameClip.images = {ClipImageEntry::Raw(7, 1, 0x0000FF), ClipImageEntry::Raw(2, 9, 0x00FFFF, 4)};
    const struct {
        const char* name;
        std::string bytes;
        const char* listing;
    } cases[] = {
        {"container", container.Bytes(),
         "clip sequences=2 frames=0 width=5 height=4\n"
         "sequence 0 frames=1\n"
         "frame 0 0 width=3 height=2 offset=1,2 key=1122867 action=0 args=0,0 mask=0\n"
         "sequence 1 frames=2\n"
         "frame 1 0 width=5 height=4 offset=0,0 key=65280 action=3 args=1,0 mask=1\n"
         "frame 1 1 width=3 height=2 offset=-3,4 key=-2 action=1 args=5,6 mask=0\n"},
        {"frame clip", frameClip.Bytes(),
         "clip sequences=0 frames=2 width=7 height=9\n"
         "sequence 0 frames=2\n"
         "frame 0 0 width=7 height=1 offset=0,0 key=255 action=0 args=0,0 mask=0\n"
         "frame 0 1 width=2 height=9 offset=0,0 key=65535 action=0 args=0,0 mask=1\n"},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("file.clp", c.bytes);
        const Outcome run = Command({"inspect", dir.File("file.clp")});
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.out, c.listing);
        EXPECT_EQ(run.err, "");
    }
}

TEST(CommandsTest, InspectRefusesADamagedClipOfTheDataSet)
{
    DataSet set;
    ProduceButtons(set);
    ProduceSlides(set);
    const std::string& button = set.Files().at("clp/but0.clp");
    const std::string& slide = set.Files().at("clp/sld0.clp");
    std::string badSignature = button;
    badSignature[3] = '_';
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"button cut in its pixels", button.substr(0, button.size() / 2)},
        {"button without its last frame record", button.substr(0, button.size() - 4)},
        {"slide cut in its JPEG data", slide.substr(0, slide.size() - 100)},
        {"signature changed", badSignature},
    };
    ScratchDir dir;
    dir.Write("whole.clp", button);
    ASSERT_EQ(Command({"inspect", dir.File("whole.clp")}).code, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("damaged.clp", c.bytes);
        const Outcome run = Command({"inspect", dir.File("damaged.clp")});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("error: ", 0), 0u) << run.err;
    }
}

// A level file lists its size, theme, owner and place, its codes, its
// monsters with their settings, its map in the sources' characters and the
// rules it breaks (checked against the file's own name).
TEST(CommandsTest, InspectListsALevel)
{
    const std::string source =
        "theme u1\nauthor Ann\nmap\n"
        "################\n#@.............#\n#..............#\n#....1.........#\n#..............#\n"
        "#.......N.....o#\n#..............#\n#..............#\n#..............#\n#..............#\n"
        "#.............X#\n################\nend\n"
        "monster 5,3 aggressiveness 2 intellect 7\n";
    std::string file;
    std::vector<std::string> problems;
    ASSERT_TRUE(LevelCompiler::Compile(source + "monsters N aggressiveness 1 intellect 0\n", 2, file, problems));
    ScratchDir dir;
    std::filesystem::create_directories(dir.File("levels"));
    dir.Write("levels/lev0002.cfg", file);
    dir.Write("levels/lev0005.cfg", file);
    const std::string map =
        "map\n################\n#@.............#\n#..............#\n#....1.........#\n#..............#\n"
        "#.......N.....o#\n#..............#\n#..............#\n#..............#\n#..............#\n"
        "#.............X#\n################\n";
    const std::string head =
        "level size=16x12 rooms=1x1 theme=u1 owner=\"Ann\" set=levels number=2\n"
        "code 0 SolidWall count=52\n"
        "code 1 Floor count=135\n"
        "code 2 Goodie count=1\n"
        "code 3 Hero count=1\n"
        "code 18 Exit count=1\n"
        "code 27 Monster1 count=1\n"
        "code 46 MonsterNest count=1\n"
        "monster 5,3 Monster1 aggressiveness=2 intellect=7\n"
        "monster 8,5 MonsterNest aggressiveness=1 intellect=0\n"
        // 22 steps / 8, Monster1 1 x 1.5 x 1.7 near the way, the nest 4 x 1 x 1.
        "difficulty 9 route=22 monsters=6.5 traps=0 pickups=0\n";
    Outcome run = Command({"inspect", dir.File("levels/lev0002.cfg")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, head + map + "check ok\n");
    EXPECT_EQ(run.err, "");
    run = Command({"inspect", dir.File("levels/lev0005.cfg")});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("check: \"editor.set\" and \"editor.num\" name levels/lev0002.cfg, not levels/lev0005.cfg"),
              std::string::npos)
        << run.out;
}

// A demo file (plain text) lists its level, its length in ticks and
// seconds, the events of each group and the presses of each weapon key; a
// group whose arrays differ in length is refused, and so is a demo larger
// than the game reads. An event at the last tick an int holds makes the demo
// one step longer.
TEST(CommandsTest, InspectListsADemo)
{
    ScratchDir dir;
    const std::string demo =
        "LevelName=\"levels/lev0003.cfg\"\n"
        "keys=[39 32 52 40 32 52 81 18 18]\nkeyticks=[0 15 20 30 40 50 60 60 900]\n"
        "etick=[3 1200]\neindex=[0 1]\necourse=[2 1]\nespd=[-2.500000 1.000000]\nedelta=[0.000000 0.000000]\n"
        "btick=[40]\nbindex=[0]\nbtimer=[600]\n"
        "tindex=[0 1]\nttimer=[120 2400]\ntstate=[1 0]\n";
    // In a data set's place, though none lies there.
    std::filesystem::create_directories(dir.File("demo"));
    const std::string noReplay = "note: the demo is not replayed: " + dir.Path() + " holds no data set (no zb2.cfg)\n";
    const std::string groups =
        "group keys events=9\n"
        "group e events=2\n"
        "group stop-e events=0\n"
        "group b events=1\n"
        "group bomb events=0\n"
        "group n events=0\n"
        "group t events=2\n"
        "weapon keys 1=0 2=0 3=0 4=2 Q=1 W=0 E=0 Alt=2\n";
    dir.Write("demo/demo00.cfg", demo);
    Outcome run = Command({"inspect", dir.File("demo/demo00.cfg")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "demo level=levels/lev0003.cfg ticks=1201 seconds=36.030\n" + groups);
    EXPECT_EQ(run.err, noReplay);
    std::string lastTick = demo;
    lastTick.replace(lastTick.find("900]"), 3, "2147483647");
    dir.Write("demo/demo00.cfg", lastTick);
    run = Command({"inspect", dir.File("demo/demo00.cfg")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "demo level=levels/lev0003.cfg ticks=2147483648 seconds=64424509.440\n" + groups);
    dir.Write("demo/demo00.cfg", demo + "note=\"" + std::string(16 * 1024 * 1024, 'x') + "\"\n");
    run = Command({"inspect", dir.File("demo/demo00.cfg")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "error: " + dir.File("demo/demo00.cfg") + " is a demo of more than 16 MB, which the game does not read\n");
    dir.Write("demo/demo01.cfg", demo + "bombtick=[5 9]\nbombindex=[0]\nbombtimer=[2 2]\n");
    run = Command({"inspect", dir.File("demo/demo01.cfg")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "error: the arrays of group bomb differ in length: bombtick=2 bombindex=1 bombtimer=2\n" + noReplay);
    dir.Write("notes.txt", "shopping = { milk=1 }\n");
    run = Command({"inspect", dir.File("notes.txt")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.rfind("error: ", 0), 0u);
}

// What is no regular file is refused with the limit of the file the game
// takes under that name.
TEST(CommandsTest, InspectRefusesWhatIsNoFileWithTheLimitOfItsKind)
{
    const Deadline deadline(300);
    ScratchDir dir;
    const struct {
        const char* name;
        const char* limit;
    } places[] = {{"demo/demo00.cfg", "16 MB"}, {"levels/lev0000.cfg", "8 MB"}, {"clp/x.clp", "64 MB"}};
    for (const auto& place : places) {
        for (bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(place.name) + (fifo ? ", a FIFO" : ", a link to the zero device"));
            const std::string path = dir.File(place.name);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::filesystem::remove(path);
            if (fifo)
                MakeFifo(path);
            else
                std::filesystem::create_symlink("/dev/zero", path);
            const Outcome run = Command({"inspect", path});
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.err, "error: " + path + " is not a regular file of at most " + place.limit + "\n");
        }
    }
}

// A demo in a data set (DIR/demo/demoNN.cfg) is replayed on it: the steps
// played back, whether the hero reached the exit, how long he stood still
// and stayed in one room without scoring, how he fared and the most keys
// pressed within a third of a second. Out of a data set the listing stays
// and a note says why there is no replay; only a set that lacks the demo's
// level is a fault of the demo.
TEST(CommandsTest, InspectReplaysADemoOnItsDataSet)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    WaitingPlayer player(100);
    const DemoRecorder::Take take = DemoRecorder::Record(stage, DemoLevelPath, 1, player, {2000, 1000, 1000, 4});
    ASSERT_GE(take.stillTicks, 99);
    ScratchDir dir;
    DemoLevelSet().WriteTo(dir.File("set"));
    std::filesystem::create_directories(dir.File("set/demo"));
    std::filesystem::create_directories(dir.File("alone/demo"));
    dir.Write("set/demo/demo00.cfg", take.file);
    dir.Write("alone/demo/demo00.cfg", take.file);
    std::string elsewhere = take.file;
    elsewhere.replace(elsewhere.find(DemoLevelPath), DemoLevelPath.size(), "levels/lev0007.cfg");
    dir.Write("set/demo/demo01.cfg", elsewhere);

    const Outcome alone = Command({"inspect", dir.File("alone/demo/demo00.cfg")});
    EXPECT_EQ(alone.code, 0);
    EXPECT_EQ(alone.out.rfind("demo level=" + DemoLevelPath + " ticks=", 0), 0u) << alone.out;
    EXPECT_EQ(alone.err, "note: the demo is not replayed: " + dir.File("alone") + " holds no data set (no zb2.cfg)\n");

    const Outcome run = Command({"inspect", dir.File("set/demo/demo00.cfg")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    // The listing as out of the set, then the replay's lines.
    // The room holds nothing to score: the whole take after its first step.
    EXPECT_EQ(take.roomTicks, take.ticks - 1);
    EXPECT_EQ(run.out, alone.out + "replay ticks=" + std::to_string(take.ticks) + " exit=1\n" +
                           "still ticks=" + std::to_string(take.stillTicks) + " seconds=" + DemoSeconds(take.stillTicks) +
                           "\nroom ticks=" + std::to_string(take.roomTicks) + " seconds=" +
                           DemoSeconds(take.roomTicks) + "\nhero kills=0 lives-lost=0 score=0 own-flames-harm=0\n" +
                           "keys most=" + std::to_string(take.keyBurst) + " within 10 ticks\n");

    const Outcome lacking = Command({"inspect", dir.File("set/demo/demo01.cfg")});
    EXPECT_EQ(lacking.code, 1);
    EXPECT_EQ(lacking.out.find("replay "), std::string::npos) << lacking.out;
    EXPECT_EQ(lacking.err, "error: the demo could not be replayed on the data set in " + dir.File("set") +
                               ": the level levels/lev0007.cfg does not read\n");
}

// The replay and the playtest read the data set as the game reads its own:
// something under a name that does not read, a file of the player's or a
// level name the game would not play ends the command with the reason.
TEST(CommandsTest, DemoToolsReadTheSetAsTheGameDoes)
{
    const Deadline deadline(300);
    DemoStage stage(FilesOf(DemoLevelSet()));
    WaitingPlayer player(10);
    const std::string recorded = DemoRecorder::Record(stage, DemoLevelPath, 1, player, {2000, 1000, 2000, 4}).file;
    const auto naming = [&recorded](const std::string& level) {
        std::string demo = recorded;
        demo.replace(demo.find(DemoLevelPath), DemoLevelPath.size(), level);
        return demo;
    };
    using Spoil = std::function<void(const std::string& set)>;
    const Spoil none = [](const std::string&) {};
    const std::string notRegular = " is not a regular file of at most ";
    std::string lastLevel;
    for (const auto& [path, bytes] : DemoLevelSet().Files()) {
        if (path.rfind("levels/lev", 0) == 0)
            lastLevel = std::max(lastLevel, path);
    }
    const std::string noSetLevel = " names no level file of a set (levels/levNNNN.cfg or custom/levNNNN.cfg)";
    const struct {
        const char* what;
        bool playtest;  // else inspect of the demo
        std::string demo;
        Spoil spoil;
        std::function<std::string(const std::string& set)> reason;
    } cases[] = {
        {"a FIFO as the level", false, recorded, [](const std::string& set) { MakeFifo(set + "/" + DemoLevelPath); },
         [&](const std::string& set) { return set + "/" + DemoLevelPath + notRegular + "8 MB"; }},
        {"the level a link to the zero device", false, recorded,
         [](const std::string& set) {
             std::filesystem::remove(set + "/" + DemoLevelPath);
             std::filesystem::create_symlink("/dev/zero", set + "/" + DemoLevelPath);
         },
         [&](const std::string& set) { return set + "/" + DemoLevelPath + notRegular + "8 MB"; }},
        {"a FIFO as zb2.cfg", false, recorded, [](const std::string& set) { MakeFifo(set + "/zb2.cfg"); },
         [&](const std::string& set) { return set + "/zb2.cfg" + notRegular + "64 MB"; }},
        {"a level name out of the set", false, naming("../set/" + DemoLevelPath), none,
         [&](const std::string&) { return "the level name ../set/" + DemoLevelPath + noSetLevel; }},
        {"a level name through another folder", false, naming("levels/../" + DemoLevelPath), none,
         [&](const std::string&) { return "the level name levels/../" + DemoLevelPath + noSetLevel; }},
        {"a level of the custom set", false, naming("custom/lev0002.cfg"),
         [](const std::string& set) {
             std::filesystem::create_directories(set + "/custom");
             std::filesystem::copy_file(set + "/" + DemoLevelPath, set + "/custom/lev0002.cfg");
         },
         [](const std::string&) { return std::string("custom/lev0002.cfg is one of the player's files, which no data set holds"); }},
        {"playtest: a FIFO as zb2.cfg", true, "", [](const std::string& set) { MakeFifo(set + "/zb2.cfg"); },
         [&](const std::string& set) { return set + "/zb2.cfg" + notRegular + "64 MB"; }},
        {"playtest: a FIFO as the first level", true, "",
         [](const std::string& set) { MakeFifo(set + "/levels/lev0000.cfg"); },
         [&](const std::string& set) {
             return "levels/lev0000.cfg was not played: " + set + "/levels/lev0000.cfg" + notRegular +
                    "8 MB\nerror: levels/lev0001.cfg to " + lastLevel + " were not played after it";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const std::string set = dir.File("set");
        DemoLevelSet().WriteTo(set);
        std::filesystem::create_directories(set + "/demo");
        dir.Write("set/demo/demo00.cfg", c.demo);
        c.spoil(set);
        const Outcome run = c.playtest ? Command({"playtest", set}) : Command({"inspect", set + "/demo/demo00.cfg"});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out.find("replay "), std::string::npos) << run.out;
        EXPECT_EQ(run.err, c.playtest ? "error: " + c.reason(set) + "\n"
                                      : "error: the demo could not be replayed on the data set in " + set + ": " +
                                            c.reason(set) + "\n");
    }
    // A demo that names no level is refused all the same.
    ScratchDir dir;
    DemoLevelSet().WriteTo(dir.File("set"));
    std::filesystem::create_directories(dir.File("set/demo"));
    dir.Write("set/demo/demo00.cfg", naming(""));
    const Outcome run = Command({"inspect", dir.File("set/demo/demo00.cfg")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "error: the demo could not be replayed: it names no level\n");
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
