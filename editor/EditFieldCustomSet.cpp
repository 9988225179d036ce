// The custom level set: its names, the probes forwards and backwards, and
// the renumbering that keeps it without gaps.
#include "editor/EditField.h"

#include "engine/base/GameFiles.h"
#include "engine/base/LevelSetNames.h"
#include "game/AClipNum.h"
#include "game/CustomLevelSet.h"
#include "game/LevelPath.h"

std::string EditField::CustomLevelName(int number)
{
    return LevelPathOf(LevelSetNames::CustomSet, number);
}

int EditField::LevelNumberOf(const std::string& name)
{
    // The leading :: picks the free function from LevelPath.h; without it the name would find this
    // member and call itself without end.
    return ::LevelNumberOf(name);
}

bool EditField::IsCustomLevelName(const std::string& name)
{
    return IsCustomLevelPath(name);
}

int EditField::FileNumber() const
{
    return LevelNumberOf(fileName);
}

std::string EditField::NextCustomLevel(const std::string& after)
{
    // "" and a name without a number both give -1, so probing starts at 0000. After 0004 the first
    // probe is 0005, and numbers without a file are skipped.
    const int number = after.empty() ? -1 : LevelNumberOf(after);
    for (int n = number + 1; n <= LevelSetNames::HighestNumber; ++n) {
        const std::string name = CustomLevelName(n);
        if (GameFiles::Exists(name))
            return name;
    }
    return "";
}

std::string EditField::PreviousCustomLevel(const std::string& before)
{
    const int number = before.empty() ? -1 : LevelNumberOf(before);
    // Before 0000 the loop starts at -1 and does not run, which gives "". Only a negative number
    // restarts from the highest one.
    for (int n = number < 0 ? LevelSetNames::HighestNumber : number - 1; n >= 0; --n) {
        const std::string name = CustomLevelName(n);
        if (GameFiles::Exists(name))
            return name;
    }
    return "";
}

std::string EditField::CompactCustomSet(std::string* follow)
{
    return CustomLevelSet::CloseGaps(follow);
}

void EditField::ShowLevelNumber()
{
    if (!levelNumber)
        return;
    const int number = FileNumber();
    // A board without a number shows the same 0 as level 0000.
    levelNumber->SetValue(number < 0 ? 0 : number, 1);
}
