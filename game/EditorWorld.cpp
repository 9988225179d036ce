/*
 * Keeps one process-wide maker function and builds editors through it, so that the game can create
 * an editor without depending on its class.
 */
#include "game/EditorWorld.h"

namespace {

EditorMaker installedMaker = nullptr;

}  // namespace

void InstallEditorMaker(EditorMaker maker)
{
    // A later call replaces the maker, and null uninstalls it.
    installedMaker = maker;
}

EditorWorld* MakeEditor(OConfig* mainConfig, OEngine* screen, EditorTileClips* tileClips,
                        InterfaceClips* interfaceClips, ThemeClips* themeClips, const std::string& fileName)
{
    return installedMaker ? installedMaker(mainConfig, screen, tileClips, interfaceClips, themeClips, fileName)
                          : nullptr;
}
