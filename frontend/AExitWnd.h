#pragma once

#include "frontend/AFramedWnd.h"

// "Exit the game?": yes closes with 0 (the screen beneath ends the program),
// no with 1. 290 x 170.
class AExitWnd : public AFramedWnd {
public:
    OClipButton* yesButton;  // the control list owns both after Init
    OClipButton* noButton;

    AExitWnd(OWindow* window, int x, int y, int width, int height);
    ~AExitWnd() override;

    bool Init() override;
    void OnOk() override;
    void OnCancel() override;
};
