#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ScratchDir.h"
#include "tools/Commands.h"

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
    return {code, out.str(), err.str()};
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
    ScratchDir dir;
    dir.Write("plain", "x");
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
        {{}, 2},
        {{"decrypt", "main"}, 2},
        {{"unpack", "x"}, 2},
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

}  // namespace
