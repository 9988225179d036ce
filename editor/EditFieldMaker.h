#pragma once

#include <string>

#include "game/ClipSets.h"
#include "game/EditorWorld.h"

class OConfig;
class OEngine;

// The editor maker the front end installs for the game screen
// (InstallEditorMaker): a new EditField on the screen, opened on fileName.
// A missing clip set counts as an empty one.
EditorWorld* MakeEditField(OConfig* mainConfig, OEngine* screen, EditorTileClips* tileClips,
                           InterfaceClips* interfaceClips, ThemeClips* themeClips, const std::string& fileName);
