#pragma once

#include <cstdint>
#include <string>

#include "engine/controls/OClipButton.h"
#include "engine/image/OTextStyle.h"

class OBitmap;

// The blink clock of every edit field's caret: one for the program, so
// fields ticking on the same screen share it.
extern int CaretBlinkTimer;

// A one-line text field on a button clip: the look is the button's, the
// text and the caret are overlays in the draw list (text right after the
// look, the caret last while focused). The text scrolls sideways so that
// the caret stays inside the box.
class OClipEdit : public OClipButton {
public:
    std::string text;
    int caret = 0;            // 0 .. text length
    int maxLength = 255;
    int marginX = 0;          // where the text image sits inside the field
    int marginY = 0;
    int boxWidth = 1;
    int boxHeight = 1;
    OTextStyle style;         // its own, copied from CurrentTextStyle at construction
    OBitmap* textImage = nullptr;   // owned
    OBitmap* caretImage = nullptr;  // owned; 2 pixels wide, point size high
    uint8_t caretShown = 0;   // the caret image is in the draw list
    int firstVisible = 0;     // index of the first character shown

    OClipEdit();
    ~OClipEdit() override;

    bool Load(const char* path) override;
    void CopyFrom(const OClip* source) override;
    // Only the caret's blink: no frame animation, no lifetime countdown.
    void Tick(int elapsedMs) override;
    bool OnMouseMove(int x, int y, bool buttonHeld) override;
    bool OnMouseDown(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;
    void OnChar(int ch, int modifiers) override;
    void SetFocus(bool on) override;

    void Init();
    // Redraws the text image; call after changing text or margins directly.
    void RenderText();
    void PlaceCaret();
    // Width, in the field's style, of the characters from firstVisible up
    // to the caret.
    int TextWidthToCaret() const;

private:
    bool FieldHit(int x, int y) const;
    int TextWidth(int from, int to) const;
    bool Fits() const;
    // The smallest first character from which the text up to the caret fits.
    int FirstFitting() const;
    // After the clip rebuilt its draw list: the overlays go back on it.
    void AttachOverlays();
};
