/*
 * Constructs MissionControl as the game screen and installs that as the default maker.
 */
#include "frontend/GameScreenMaker.h"

#include "game/MissionControl.h"

AGameWnd* (*GameScreenMaker)(OWindow* window) = MakeGameScreen;

AGameWnd* MakeGameScreen(OWindow* window) { return new MissionControl(window, 0, 0, 800, 600); }
