#pragma once

#include <functional>

#include "uikit/Screens.h"

// The openers of the dialogs the front end builds: each sets whether the
// dialog darkens what lies below, centres it (in 800 x 600, or in the main
// window's client area for game over and the statistics) keeping its own
// size, and activates it over the current screen. A dialog not built yet
// opens nothing. Also the main menu's sound box, which the game screen reads.
ScreenOpeners FrontEndOpeners();

// Opens the level editor's "Lose unsaved changes?" over the current screen
// (a dialog there is hidden under it until the answer), before a way out of
// the editor drops its unsaved edits; a yes goes on with onYes. While the
// question shows already, its yes goes on with onYes instead.
void AskBeforeDiscardingEdits(std::function<void()> onYes);
