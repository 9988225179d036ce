#include "game/CustomLevelSet.h"

#include <string>
#include <string_view>

#include "engine/base/AtomicFile.h"
#include "engine/base/GameFiles.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "game/LevelPath.h"

namespace {

constexpr char customSet[] = "custom";
constexpr int HighestNumber = 9999;

bool IsLevelFileName(std::string_view name)
{
    return IsLevelSetPath(std::string(customSet) + "/" + std::string(name));
}

// Anything under a level's name holds its place in the set, as the editor
// and the game count it.
int FirstGap()
{
    int n = 0;
    while (n <= HighestNumber && GameFiles::Exists(LevelPathOf(customSet, n)))
        ++n;
    return n;
}

}  // namespace

void CustomLevelSet::Open()
{
    AtomicFile::RemoveStaleTemporaries(customSet, IsLevelFileName);

    const int gap = FirstGap();
    if (gap == 0)
        return;
    const int number = gap - 1;
    const std::string last = LevelPathOf(customSet, number);
    std::string text;
    OConfig level;
    if (!ReadEncryptedFile(last.c_str(), text, levelFileKey) || level.LoadFromText(text.c_str()) != 0)
        return;
    const int named = level.GetInt("editor.num", -1);
    if (level.GetString("editor.set", "") != customSet || named <= number || named > HighestNumber ||
        GameFiles::Exists(LevelPathOf(customSet, named)))
        return;
    // Written whole or not at all: a failure leaves the level to be refused
    // when it is opened, set aside as ever.
    level.SetInt("editor.num", number);
    WriteEncryptedFile(last.c_str(), level.SaveToText(), levelFileKey);
}
