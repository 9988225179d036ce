#include "game/EditorWorld.h"

namespace {

EditorMaker installedMaker = nullptr;

}  // namespace

void InstallEditorMaker(EditorMaker maker)
{
    installedMaker = maker;
}

EditorWorld* MakeEditor(OConfig* mainConfig, MissionControl* screen, EditorTileClips* tileClips,
                        InterfaceClips* interfaceClips, ThemeClips* themeClips, const std::string& fileName)
{
    return installedMaker ? installedMaker(mainConfig, screen, tileClips, interfaceClips, themeClips, fileName)
                          : nullptr;
}
