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
    for (int n = number < 0 ? LevelSetNames::HighestNumber : number - 1; n >= 0; --n) {
        const std::string name = CustomLevelName(n);
        if (GameFiles::Exists(name))
            return name;
    }
    return "";
}

std::string EditField::CompactCustomSet(std::string* follow)
{
    std::string result;
    // A Delete waiting to be finished counts the levels as they stand: only
    // its own record may move them.
    if (CustomLevelSet::DeleteUnfinished())
        return result;
    std::string current;
    for (int k = 0; k <= LevelSetNames::HighestNumber; ++k) {
        const std::string expected = CustomLevelName(k);
        current = NextCustomLevel(current);
        if (current.empty())
            return result;
        if (current == expected)
            continue;
        // Stopping keeps the order of the set: nothing may overtake a level
        // that could not move.
        if (!CustomLevelSet::MoveLevel(current, expected))
            return result;
        if (follow && *follow == current)
            *follow = expected;
        result = expected;
    }
    return result;
}

void EditField::ShowLevelNumber()
{
    if (!levelNumber)
        return;
    const int number = FileNumber();
    levelNumber->SetValue(number < 0 ? 0 : number, 1);
}
