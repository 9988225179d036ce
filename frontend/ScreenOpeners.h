#pragma once

#include <functional>

#include "uikit/Screens.h"

// The openers of the dialogs the front end builds: each sets whether the
// dialog darkens what lies below, centres it (in 800 x 600, or in the main
// window's client area for game over and the statistics) keeping its own
// size, and activates it over the current screen. A dialog not built yet
// opens nothing. Also the main menu's sound box, which the game screen reads.
ScreenOpeners FrontEndOpeners();

// Opens the level editor's "Are you sure?" over the current screen, before
// a way out of the editor drops its unsaved edits; a yes goes on with onYes.
void AskBeforeDiscardingEdits(std::function<void()> onYes);
