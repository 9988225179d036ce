#pragma once

class AGameWnd;
class OWindow;

// Builds the game screen of the screen set, 800 x 600 at (0, 0): the one
// place that names the game screen's class. Its constructor reads the
// player's options file and writes it back.
AGameWnd* MakeGameScreen(OWindow* window);

// What OMainWindow::OnCreate calls to build the game screen: MakeGameScreen,
// unless a test puts its own.
extern AGameWnd* (*GameScreenMaker)(OWindow* window);
