#include "frontend/GameScreenMaker.h"

#include "game/AGameWnd.h"

AGameWnd* (*GameScreenMaker)(OWindow* window) = MakeGameScreen;

AGameWnd* MakeGameScreen(OWindow* window) { return new AGameWnd(window, 0, 0, 800, 600); }
