// The board written as a level file of the custom set.
#include "editor/EditField.h"

#include <vector>

#include "editor/ImageList.h"
#include "engine/base/GameFiles.h"
#include "engine/config/OConfig.h"
#include "engine/controls/OClipEdit.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/screen/ShowMessage.h"
#include "game/CustomLevelSet.h"

void EditField::StoreBoard(OConfig& level)
{
    std::vector<int> codes;
    codes.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c)
            codes.push_back(CodeAt(c, r));
    }
    level.SetIntList("level.map", codes.data(), static_cast<int>(codes.size()), ',');
    level.SetInt("level.width", width);
    level.SetString("level.theme", ThemeName());
    level.SetString("level.ownername", nameBox ? nameBox->text : std::string());
    for (const auto& [key, value] : aggressiveness)
        level.SetInt(("aggressiveness." + key).c_str(), value);
    for (const auto& [key, value] : intellect)
        level.SetInt(("intellect." + key).c_str(), value);
}

bool EditField::Save()
{
    GameFiles::MakeDirectory(LevelSetNames::CustomSet);
    OConfig level;
    StoreBoard(level);

    // A board from anywhere but the custom set counts as never saved. A new
    // one goes straight to its number: no placeholder is ever written. The
    // end of the set is known once the set is closed up and no change is
    // left cut short (Open tries once more, and says so when it cannot).
    std::string target = fileName;
    if (!IsCustomLevelName(target)) {
        CompactCustomSet();
        if (!CustomLevelSet::Open())
            return false;
        const std::string last = PreviousCustomLevel("");
        const int number = last.empty() ? 0 : LevelNumberOf(last) + 1;
        if (number > LastCustomNumber) {
            ShowMessage("The custom level set is full: it holds at most %d levels.", LastCustomNumber + 1);
            return false;
        }
        target = CustomLevelName(number);
    }
    level.SetString("editor.set", std::string(LevelSetNames::CustomSet));
    level.SetInt("editor.num", LevelNumberOf(target));
    if (!WriteEncryptedFile(target.c_str(), level.SaveToText(), levelFileKey)) {
        ShowMessage("The level could not be saved.");
        return false;
    }
    fileName = target;
    standsFor.clear();
    MarkStored();
    ShowLevelNumber();
    return true;
}
