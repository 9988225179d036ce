#pragma once

#include "frontend/AFramedWnd.h"

// "Start a new game?", asked after the level set was changed: yes closes with
// 0 (the main menu then restarts), no cancels any request and closes with 1.
// 310 x 170.
class ARestartWnd : public AFramedWnd {
public:
    OClipButton* yesButton;  // the control list owns both after Init
    OClipButton* noButton;

    ARestartWnd(OWindow* window, int x, int y, int width, int height);
    ~ARestartWnd() override;

    bool Init() override;
    void OnOk() override;
    void OnCancel() override;
};
