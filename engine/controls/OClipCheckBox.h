#pragma once

#include <cstdint>
#include <string>

#include "engine/controls/OClipControl.h"

class OBitmap;

// The look sequences of a check box; the last four only with 6 or more.
struct CheckBoxState {
    enum : int {
        Unchecked = 0,
        Checked = 1,
        PressedUnchecked = 2,
        PressedChecked = 3,
        HoverUnchecked = 4,
        HoverChecked = 5,
    };
};

// A toggle: a release over it or any key flips it. It takes no focus and
// sets no pressed byte, so its screen never reports it as a click.
class OClipCheckBox : public OClipControl {
public:
    std::string captionText;          // stays empty
    uint8_t checked = 0;
    OBitmap* captionImage = nullptr;  // owned; stays empty

    OClipCheckBox();
    ~OClipCheckBox() override;

    bool OnMouseMove(int x, int y, bool buttonHeld) override;
    bool OnMouseDown(int x, int y) override;
    bool OnMouseUp(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;

    void Init();
    void Check();
    void Uncheck();

private:
    bool Hit(int x, int y) const;
    bool HasAllLooks() const { return sequenceCount >= 6; }
    int StateLook() const { return checked ? CheckBoxState::Checked : CheckBoxState::Unchecked; }
    int PressedLook() const { return checked ? CheckBoxState::PressedChecked : CheckBoxState::PressedUnchecked; }
    int HoverLook() const { return checked ? CheckBoxState::HoverChecked : CheckBoxState::HoverUnchecked; }
};
