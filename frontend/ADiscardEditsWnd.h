#pragma once

#include <functional>

#include "frontend/AFramedWnd.h"

// "Lose unsaved changes?", asked when a way out of the level editor (a
// command of the main menu, the window's close) would drop edits not yet
// saved. Yes closes it with 0 and goes on with what was asked; no closes it
// with 1 and changes nothing. It carries out the answer itself, so it may
// ask over any screen: the screen beneath only sees it close. 290 x 170.
class ADiscardEditsWnd : public AFramedWnd {
public:
    OClipButton* yesButton;  // the control list owns both after Init
    OClipButton* noButton;
    // What a yes goes on with; set by the opener, dropped by either answer.
    std::function<void()> onYes;

    ADiscardEditsWnd(OWindow* window, int x, int y, int width, int height);
    ~ADiscardEditsWnd() override;

    bool Init() override;
    void OnOk() override;
    void OnCancel() override;
};
