#pragma once

#include <cstdint>
#include <vector>

#include "engine/screen/OEngine.h"

class OClip;
class OClipButton;
class OClipControl;
class OWindow;

// The base of every dialog: a screen opened over the current one that shows
// a snapshot of the screen beneath as its backdrop (darkened when its opener
// asks), a title picture, its controls and pictures. It moves a keyboard
// selection among its controls (Up, Down; Enter clicks, and Space unless an
// edit field is present; Esc cancels), selects by hovering, plays the
// interface sounds, and on closing hands its result to the screen beneath:
// 0 for OK or yes, 1 for cancel or no.
class AFramedWnd : public OEngine {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    OClip* backdrop = nullptr;          // made by each Activate; in the display list until Close
    OClip* title = nullptr;             // in the display list once set
    OClipButton* okButton = nullptr;    // its click means OK; null: none
    OClipButton* cancelButton = nullptr;
    int selected = 0;                   // the keyboard-selected control's place in controls
    Rect initialRect;                   // the rectangle given to the constructor
    uint8_t dim = 0;                    // darken the backdrop; set by the opener

    AFramedWnd(OWindow* window, int x, int y, int width, int height, OClip* title, OClipButton* ok,
               OClipButton* cancel);
    ~AFramedWnd() override;

    void Update(int elapsedMs) override;
    // The visible button or check box under a pointer that moved (or just
    // opened the dialog) becomes the selection.
    OClipControl* OnMouseMove(int x, int y) override;
    // The control pressed becomes the selection.
    OClipControl* OnLButtonDown(int x, int y) override;
    OClipControl* OnLButtonUp(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;
    void OnButton(OClipButton* button) override;
    // Shows again what HideAll hid, and nothing the dialog hid itself.
    void OnChildClosed(OEngine* child, int result) override;
    // A dialog keeps what it hid itself from one opening to the next: it
    // sets its own rules before this runs, so that the first picture, the
    // first selection and the hover refresh see only what is shown.
    void Activate(OEngine** current) override;
    // Safe to run twice: the second run finds no backdrop and no screen below.
    void Close(int result) override;

    // Builds the dialog once, right after construction: adds the OK and the
    // cancel button and places the title, each when given.
    virtual bool Init();
    // Centres the picture at the top (z 0) and adds it; null sets none.
    virtual void SetTitle(OClip* clip);
    virtual void OnOk();
    virtual void OnCancel();
    virtual void DeleteClip(OClip* clip);
    // Also moves the selection back to the first control.
    virtual void DeleteControl(OClipControl* control);

    void ShowAll();
    // Everything but the backdrop goes invisible: a child dialog's snapshot
    // then shows the screen beneath and this backdrop only. What was shown
    // is remembered for the child's close.
    void HideAll();

    // Still on the screen stack.
    bool IsOpen() const { return backBuffer != nullptr; }

protected:
    // The selection moves off a control that has gone hidden, and exactly
    // one control, the selected one, shows the hover look. Every tick runs
    // it; a dialog that changes what is shown runs it at once.
    void RefreshSelection();

private:
    OClipControl* SelectedControl() const;
    bool HasEditField() const;
    void ShowHoverLook(OClipControl* control);
    void ShowRestingLook(OClipControl* control);
    void ClickSelected();
    void MoveSelection(int direction);
    void SelectControl(const OClipControl* control);
    // Off a hidden control, onto the first shown button or check box.
    void KeepSelectionShown();
    void RestUnselectedControls();
    void ShowHiddenAgain();

    std::vector<OClip*> hiddenForChild;  // what HideAll hid
    bool pointerKnown = false;           // since this opening
    int pointerX = 0;
    int pointerY = 0;
};
