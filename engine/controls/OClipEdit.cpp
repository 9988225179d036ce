/*
 * Edits one line of text behind a caret: keys and characters change text, caret and firstVisible,
 * then RenderText and PlaceCaret redraw two images owned here. Drawing starts at firstVisible, so
 * the field scrolls by whole characters. The images sit in drawList behind the background, the
 * caret last and just while focused, and AttachOverlays puts them back after a load or copy. The
 * global CurrentTextStyle is set from style before text is measured or drawn.
 */
#include "engine/controls/OClipEdit.h"

#include <algorithm>

#include "engine/image/OBitmap.h"
#include "platform/VirtualKeys.h"

// One timer for all fields, advanced by any field whose caret image has pixels.
int CaretBlinkTimer = 0;

namespace {

// Longest text a field holds whatever its maxLength.
constexpr int TextLimit = 999;
constexpr int BlinkMs = 300;

}  // namespace

OClipEdit::OClipEdit()
    : style(CurrentTextStyle)
{
    textImage = new OBitmap();
    caretImage = new OBitmap();
    Init();
}

OClipEdit::~OClipEdit()
{
    delete textImage;
    delete caretImage;
}

void OClipEdit::Init()
{
    caret = 0;
    firstVisible = 0;
    caretShown = 0;
    maxLength = 255;
    text.clear();
    marginX = 0;
    marginY = 0;
    boxWidth = 1;
    boxHeight = 1;
    // Taken off first, so that a repeated Init does not list an image twice.
    std::erase(drawList, caretImage);
    std::erase(drawList, textImage);
    drawList.push_back(textImage);
}

void OClipEdit::AttachOverlays()
{
    std::erase(drawList, textImage);
    std::erase(drawList, caretImage);
    // A null holds the first slot, which IsTransparentAt reads as the shown image, so that
    // textImage does not land there.
    if (drawList.empty())
        drawList.push_back(nullptr);
    drawList.push_back(textImage);
    // A field rebuilt while focused keeps its caret, so that losing focus
    // later takes the caret and not the text off the list.
    if (caretShown)
        drawList.push_back(caretImage);
    boxWidth = width;
    boxHeight = height;
}

bool OClipEdit::Load(const char* path)
{
    const bool loaded = OClip::Load(path);
    AttachOverlays();
    return loaded;
}

void OClipEdit::CopyFrom(const OClip* source)
{
    OClip::CopyFrom(source);
    AttachOverlays();
}

void OClipEdit::Tick(int elapsedMs)
{
    if (!caretImage->HasPixels())
        return;
    CaretBlinkTimer += elapsedMs;
    // Exactly 300 still waits: with ticks of 100 the caret changes on the fourth. The excess is
    // dropped by the reset.
    if (CaretBlinkTimer <= BlinkMs)
        return;
    CaretBlinkTimer = 0;
    // PlaceCaret makes the background colour the caret's colour key, so filling with it hides the
    // caret.
    caretImage->fillColour =
        caretImage->fillColour == style.textColour ? style.backgroundColour : style.textColour;
    caretImage->Fill(nullptr);
    drawnVisible = 0;
}

bool OClipEdit::OnMouseMove(int px, int py, bool buttonHeld)
{
    if (!buttonHeld && FieldHit(px, py)) {
        if (sequenceCount > 2)
            ShowLook(ButtonState::Hover);
        return true;
    }
    ShowLook(ButtonState::Normal);
    return false;
}

bool OClipEdit::OnMouseDown(int px, int py)
{
    if (!FieldHit(px, py)) {
        SetFocus(false);
        SetFrame(0, -1);
        return false;
    }
    SetFocus(true);
    if (sequenceCount < 2)
        SetFrame(0, -1);
    else
        SetFrame(0, ButtonState::Pressed);
    return true;
}

void OClipEdit::SetFocus(bool on)
{
    focused = on ? 1 : 0;
    if (on) {
        if (!caretShown)
            drawList.push_back(caretImage);
        caret = 0;
        firstVisible = 0;
        caretShown = 1;
        PlaceCaret();
    } else if (caretShown) {
        if (!drawList.empty() && drawList.back() == caretImage)
            drawList.pop_back();
        else
            std::erase(drawList, caretImage);
        caretShown = 0;
    }
}

bool OClipEdit::FieldHit(int px, int py) const
{
    // No pixel-exact test: the whole box is the field.
    return InBox(px, py) && visible == 1;
}

int OClipEdit::TextWidth(int from, int to) const
{
    const int length = static_cast<int>(text.size());
    // Callers may have shortened the text, leaving caret or firstVisible beyond its end.
    from = std::clamp(from, 0, length);
    to = std::clamp(to, 0, length);
    if (to <= from)
        return 0;
    // Measuring needs an image with pixels, not a particular one.
    OBitmap probe(1, 1, nullptr);
    // Not restored afterwards: measuring leaves the global at this field's style.
    CurrentTextStyle = style;
    int w = 0;
    int h = 0;
    const std::string part = text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    if (!probe.TextExtent(part.c_str(), &w, &h))
        return 0;
    return w;
}

int OClipEdit::TextWidthToCaret() const
{
    return TextWidth(firstVisible, caret);
}

bool OClipEdit::Fits() const
{
    return TextWidthToCaret() <= boxWidth - marginX;
}

// The smallest start from which the text up to the caret fits. With room 50, letters 10 wide and
// caret 8, the widths run 80, 70, 60, 50 and the result is 3. If not even one letter fits, it is
// the caret itself.
int OClipEdit::FirstFitting() const
{
    const int room = boxWidth - marginX;
    for (int i = 0; i < caret; ++i) {
        if (TextWidth(i, caret) <= room)
            return i;
    }
    return caret;
}

int OClipEdit::OnKeyDown(int key, int)
{
    const int length = static_cast<int>(text.size());
    caret = std::clamp(caret, 0, length);  // callers may set the text directly
    switch (key) {
    case VK_LEFT:
        if (caret > 0) {
            // At the left edge the view scrolls along, so the caret never falls before
            // firstVisible.
            if (caret == firstVisible) {
                --firstVisible;
                RenderText();
            }
            --caret;
            PlaceCaret();
        }
        break;
    case VK_RIGHT:
        if (caret < length) {
            ++caret;
            if (!Fits()) {
                ++firstVisible;
                RenderText();
            }
            PlaceCaret();
        }
        break;
    case VK_DELETE:
        if (caret < length) {
            // The text before the caret is unchanged, so the caret image need not be placed again.
            text.erase(static_cast<size_t>(caret), 1);
            RenderText();
        }
        break;
    case VK_HOME:
        caret = 0;
        firstVisible = 0;
        RenderText();
        PlaceCaret();
        break;
    case VK_END:
        // Set before FirstFitting, which measures up to the caret.
        caret = length;
        firstVisible = FirstFitting();
        RenderText();
        PlaceCaret();
        break;
    default:
        break;
    }
    return 0;
}

void OClipEdit::OnChar(int ch, int)
{
    const int c = ch & 0xFF;
    const int length = static_cast<int>(text.size());
    caret = std::clamp(caret, 0, length);
    if (c == 8) {
        if (length > 0 && caret > 0) {
            text.erase(static_cast<size_t>(caret - 1), 1);
            --caret;
            // Recomputed from the start, so a scrolled field brings back text on the left as it
            // gets shorter.
            firstVisible = FirstFitting();
        }
    } else if (c >= 32 && c <= 127 && length < std::min(maxLength, TextLimit)) {
        // At the limit the character is dropped: with maxLength 255 it still goes in at length
        // 254, but not at 255.
        text.insert(text.begin() + caret, static_cast<char>(c));
        ++caret;
        if (!Fits())
            ++firstVisible;
    }
    RenderText();
    PlaceCaret();
}

void OClipEdit::RenderText()
{
    // Margins as large as the box would give zero or less; the image stays at least 1 by 1.
    const int w = std::max(1, boxWidth - marginX);
    const int h = std::max(1, boxHeight - marginY);
    textImage->Create(w, h, -1, nullptr);
    textImage->offsetX = marginX;
    textImage->offsetY = marginY;
    CurrentTextStyle = style;
    // Just the global gets this background; style keeps its own, which the caret needs for
    // blinking.
    CurrentTextStyle.backgroundColour = textImage->fillColour;
    const size_t from = std::min(static_cast<size_t>(std::max(firstVisible, 0)), text.size());
    textImage->TextOut(text.c_str() + from, 0, 0);
    textImage->SetColourKey(-1);
    drawnVisible = 0;
}

void OClipEdit::PlaceCaret()
{
    // Made anew in the text colour, so the caret is visible right after each move, whatever its
    // blink phase was.
    caretImage->Create(2, std::max(1, style.pointSize), style.textColour, nullptr);
    caretImage->SetColourKey(style.backgroundColour);
    caretImage->offsetX = marginX + (text.empty() ? 0 : TextWidthToCaret());
    caretImage->offsetY = marginY + 3;
    drawnVisible = 0;
}
