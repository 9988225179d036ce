// The custom level set: its names, the probes forwards and backwards, and
// the renumbering that keeps it without gaps.
#include "editor/EditField.h"

#include <cstdio>

#include "engine/base/GameFiles.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "game/AClipNum.h"

namespace {

constexpr int HighestProbe = 9999;
constexpr size_t NumberAt = 10;
constexpr size_t NumberDigits = 4;
constexpr char customPrefix[] = "custom/lev";
constexpr char levelSuffix[] = ".cfg";

// A level moved from one number to another. It is renamed first and then
// given its new "editor.num", so that at every moment it stands under
// exactly one name: a kill in between leaves it naming its old number,
// which the next opening of the set mends (CustomLevelSet). A file that
// cannot be read keeps its bytes; anything else under a level's name (a
// folder, a FIFO) moves as a directory entry and is never opened.
bool MoveLevel(const std::string& from, const std::string& to, int number)
{
    std::string text;
    OConfig level;
    const bool readable =
        ReadEncryptedFile(from.c_str(), text, levelFileKey) && level.LoadFromText(text.c_str()) == 0;
    if (!GameFiles::Rename(from, to))
        return false;
    if (!readable)
        return true;
    level.SetInt("editor.num", number);
    if (WriteEncryptedFile(to.c_str(), level.SaveToText(), levelFileKey))
        return true;
    // Back where its number is right; should that fail too, the level stays
    // for the next opening to mend.
    GameFiles::Rename(to, from);
    return false;
}

}  // namespace

std::string EditField::CustomLevelName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "custom/lev%04d.cfg", number);
    return name;
}

int EditField::LevelNumberOf(const std::string& name)
{
    if (name.size() < NumberAt + NumberDigits)
        return -1;
    int number = 0;
    for (size_t i = NumberAt; i < NumberAt + NumberDigits; ++i) {
        const char c = name[i];
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

bool EditField::IsCustomLevelName(const std::string& name)
{
    const std::string prefix = customPrefix;
    return name.size() == NumberAt + NumberDigits + sizeof levelSuffix - 1 && name.compare(0, prefix.size(), prefix) == 0 &&
           LevelNumberOf(name) >= 0 && name.compare(NumberAt + NumberDigits, std::string::npos, levelSuffix) == 0;
}

int EditField::FileNumber() const
{
    return LevelNumberOf(fileName);
}

std::string EditField::NextCustomLevel(const std::string& after)
{
    const int number = after.empty() ? -1 : LevelNumberOf(after);
    for (int n = number + 1; n <= HighestProbe; ++n) {
        const std::string name = CustomLevelName(n);
        if (GameFiles::Exists(name))
            return name;
    }
    return "";
}

std::string EditField::PreviousCustomLevel(const std::string& before)
{
    const int number = before.empty() ? -1 : LevelNumberOf(before);
    for (int n = number < 0 ? HighestProbe : number - 1; n >= 0; --n) {
        const std::string name = CustomLevelName(n);
        if (GameFiles::Exists(name))
            return name;
    }
    return "";
}

std::string EditField::CompactCustomSet(std::string* follow)
{
    std::string result;
    std::string current;
    for (int k = 0; k <= HighestProbe; ++k) {
        const std::string expected = CustomLevelName(k);
        current = NextCustomLevel(current);
        if (current.empty())
            return result;
        if (current == expected)
            continue;
        // Stopping keeps the order of the set: nothing may overtake a level
        // that could not move.
        if (!MoveLevel(current, expected, k))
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
