#pragma once

#include "frontend/AFramedWnd.h"

class AFileView;

// The help dialog: the help text "help.dat" in a file view that scrolls by
// pixels, 15 per step, and an OK button that closes it with 0. Every key but
// Enter, Space and the arrows goes to the text view, so Esc does not close it.
class AHelpPageWnd : public AFramedWnd {
public:
    OClipButton* okControl;          // the OK button; the control list owns it after Init
    AFileView* fileView = nullptr;   // owned

    // Reads the help text (the shared button clips must be loaded).
    AHelpPageWnd(OWindow* window, int x, int y, int width, int height, OClip* title);
    ~AHelpPageWnd() override;

    void Update(int elapsedMs) override;
    OClipControl* OnLButtonDown(int x, int y) override;
    OClipControl* OnLButtonUp(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;
    int OnKeyUp(int virtualKey, int modifiers) override;
    void OnButton(OClipButton* button) override;
    void OnChildClosed(OEngine* child, int result) override;
    // The text starts at its top on every opening, with OK selected.
    void Activate(OEngine** current) override;
    void Close(int result) override;
    bool Init() override;
    void OnOk() override;
    void OnCancel() override;
};
