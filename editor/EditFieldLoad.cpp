// A new board, and a level file read onto the board.
#include "editor/EditField.h"

#include <cerrno>
#include <cstdlib>

#include "editor/ImageList.h"
#include "engine/config/OConfig.h"
#include "engine/controls/OClipEdit.h"
#include "engine/screen/OEngine.h"
#include "engine/screen/OWindow.h"
#include "engine/screen/ShowMessage.h"
#include "game/CellCode.h"
#include "game/CustomLevelSet.h"
#include "game/LevelFile.h"
#include "game/LevelPath.h"
#include "game/RefusedLevel.h"

namespace {

constexpr int RefusedLevelExitCode = 255;
constexpr int MaxAggressiveness = 4;
constexpr int MaxIntellect = 9;

void ExitAfterRefusedLevel()
{
    std::exit(RefusedLevelExitCode);
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

}  // namespace

void (*EditField::levelRefusedExit)() = ExitAfterRefusedLevel;

void EditField::NewBoard()
{
    if (!cells.empty() || !background.empty())
        OMap::Clear();
    FillClipOfCode(ThemeName());
    BuildBackground();
    width = roomColumns + 2;
    height = roomRows + 2;
    cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), nullptr);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            if (r == 0 || c == 0 || r == height - 1 || c == width - 1)
                WallCell(c, r);
        }
    }
    if (nameBox) {
        nameBox->text.clear();
        nameBox->caret = 0;
        nameBox->firstVisible = 0;
        nameBox->RenderText();
    }
    BuildPalettes();
    fileName.clear();
    standsFor.clear();
    aggressiveness.clear();
    intellect.clear();
    MarkStored();
}

bool EditField::CheckLevelSet(OConfig* level)
{
    const std::string set = level ? level->GetString("editor.set", "") : std::string();
    const int number = level ? level->GetInt("editor.num", 0) : 0;
    if (LevelPathOf(set, number) == fileName)
        return true;
    RefuseLevel();
    return false;
}

void EditField::RefuseLevel()
{
    if (engine && engine->window)
        engine->window->LeaveFullScreen();
    // Aside first, as in play: the file is safe even if the program is
    // killed at the message.
    SetAsideRefusedLevel(fileName);
    ShowMessage("Corrupted levels set was found.");
    if (levelRefusedExit)
        levelRefusedExit();
}

bool EditField::Load(OConfig* level, const char* prefix)
{
    if (!level || !prefix)
        return false;
    if (!CheckLevelSet(level)) {
        // Only reached when the program was not ended: a board always has cells.
        NewBoard();
        return false;
    }
    aggressiveness.clear();
    intellect.clear();

    // A theme the main configuration has no clip list for loads as the
    // first, as the play field draws it.
    std::string theme = level->GetString("level.theme", "");
    if (!themeNames.empty() && mainConfig && mainConfig->GetIntList((theme + ".clips").c_str(), ' ').empty())
        theme = themeNames[0];
    for (size_t i = 0; i < themeNames.size(); ++i) {
        if (themeNames[i] == theme && themeList) {
            themeList->first = static_cast<int>(i);
            themeList->Layout();
            break;
        }
    }
    FillClipOfCode(theme);

    // The map measures the grid by the rooms (roomColumns, roomRows), and
    // builds the background for the view.
    if (!OMap::Load(level, prefix)) {
        RefuseLevel();
        NewBoard();
        return false;
    }

    if (nameBox) {
        nameBox->text = level->GetString("level.ownername", "");
        nameBox->caret = 0;
        nameBox->firstVisible = 0;
        nameBox->RenderText();
    }

    // Keys are text from the file: only those naming a cell of the board count.
    for (const std::string& key : level->ChildKeys("aggressiveness")) {
        int column = 0;
        int row = 0;
        if (!ParseCellKey(key, column, row) || !Contains(column, row))
            continue;
        aggressiveness[key] = Clamp(level->GetInt(("aggressiveness." + key).c_str(), 0), 0, MaxAggressiveness);
        intellect[key] = Clamp(level->GetInt(("intellect." + key).c_str(), 0), 0, MaxIntellect);
    }
    BuildPalettes();
    MarkStored();
    standsFor.clear();
    return true;
}

bool EditField::OpenLevel(const std::string& name)
{
    fileName = name;
    // A level that a change cut short may have left half moved is read once
    // the change is finished, its name following it; until then a new board
    // stands in its place (the message said why).
    if (CustomLevelSet::InUnfinishedChange(fileName) && !CustomLevelSet::Open(&fileName)) {
        StandIn(fileName);
        return false;
    }
    OConfig level;
    const ReadOutcome read = ReadLevelFile(fileName, level);
    if (read == ReadOutcome::DiskFailed) {
        SayLevelUnread(fileName, errno);
        StandIn(fileName);
        return false;
    }
    if (read != ReadOutcome::Read) {
        RefuseLevel();
        NewBoard();
        return false;
    }
    return Load(&level, "level");
}

void EditField::StandIn(const std::string& name)
{
    const std::string unopened = name;  // NewBoard empties fileName, which name may be
    NewBoard();
    standsFor = unopened;
}

void EditField::OpenFirstBoard()
{
    // A change cut short is finished first; then the set is closed up, and
    // the level the editor comes back to may move down with the others.
    CompactCustomSet(&fileName);
    const CustomLevelSet::Reading reading(&fileName);
    if (fileName.empty())
        fileName = NextCustomLevel("");
    if (fileName.empty()) {
        NewBoard();
        return;
    }
    // Where the change cannot be finished now (the reading said why), the
    // levels it has still to renumber wait for it: a new board meanwhile.
    if (!reading.Ready() && CustomLevelSet::InUnfinishedChange(fileName)) {
        StandIn(fileName);
        return;
    }
    if (OpenLevel(fileName))
        ShowLevelNumber();
}
