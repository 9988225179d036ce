#pragma once

#include <functional>

#include "frontend/AClearTop10Wnd.h"

// The level editor's "Are you sure?" box, asked when a way out of the editor
// (a command of the main menu, the window's close) would drop unsaved edits.
// Yes closes it with 0 and goes on with what was asked; no closes it with 1
// and changes nothing. It carries out the answer itself, so it may ask over
// any screen: the screen beneath only sees it close. 290 x 170.
class ADiscardEditsWnd : public AClearTop10Wnd {
public:
    // What a yes goes on with; set by the opener, dropped by either answer.
    std::function<void()> onYes;

    using AClearTop10Wnd::AClearTop10Wnd;
    ~ADiscardEditsWnd() override;

    bool Init() override;
    void OnOk() override;
    void OnCancel() override;
};
