#include "frontend/AFramedWnd.h"

#include <algorithm>
#include <typeinfo>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipCheckBox.h"
#include "engine/controls/OClipEdit.h"
#include "engine/image/OBitmap.h"
#include "engine/screen/OWindow.h"
#include "uikit/UiSoundId.h"
#include "uikit/UiSounds.h"
#include "platform/VirtualKeys.h"

namespace {

constexpr int OutsideColour = 0xFF0000;  // where the screen beneath does not reach
constexpr int ShadeAlpha = 100;
constexpr double BackdropDepth = 100.0;  // behind every other picture

// The dialog keys act on exact types: a class derived from a button is
// neither a button nor a check box here.
bool IsButton(const OClipControl* c) { return c && typeid(*c) == typeid(OClipButton); }
bool IsCheckBox(const OClipControl* c) { return c && typeid(*c) == typeid(OClipCheckBox); }
bool IsEdit(const OClipControl* c) { return c && typeid(*c) == typeid(OClipEdit); }

bool Ticked(const OClipControl* c) { return static_cast<const OClipCheckBox*>(c)->checked != 0; }

// What the selection may rest on: a shown button or check box.
bool Selectable(const OClipControl* c) { return c && c->visible && (IsButton(c) || IsCheckBox(c)); }

bool ShowsHoverLook(const OClipControl* c)
{
    if (IsButton(c))
        return c->sequence == ButtonState::Hover;
    if (IsCheckBox(c))
        return c->sequence == CheckBoxState::HoverChecked || c->sequence == CheckBoxState::HoverUnchecked;
    return false;
}

}  // namespace

AFramedWnd::AFramedWnd(OWindow* window, int x, int y, int width, int height, OClip* titleClip, OClipButton* ok,
                       OClipButton* cancel)
    : OEngine(window, x, y, width, height),
      title(titleClip),
      okButton(ok),
      cancelButton(cancel),
      initialRect{x, y, width, height}
{
}

AFramedWnd::~AFramedWnd() = default;

bool AFramedWnd::Init()
{
    if (okButton)
        AddControl(okButton);
    if (cancelButton)
        AddControl(cancelButton);
    if (title)
        SetTitle(title);
    return true;
}

void AFramedWnd::SetTitle(OClip* clip)
{
    title = clip;
    if (!clip)
        return;
    clip->x = (initialRect.width - clip->width) / 2;
    clip->y = 0;
    clip->z = 0;
    AddClip(clip);
}

void AFramedWnd::OnOk() {}
void AFramedWnd::OnCancel() {}

void AFramedWnd::DeleteClip(OClip* clip) { RemoveClip(clip, true); }

void AFramedWnd::DeleteControl(OClipControl* control)
{
    RemoveControl(control, true);
    selected = 0;
}

void AFramedWnd::ShowAll()
{
    for (OClipControl* control : controls)
        SetClipVisible(control, true);
    for (OClip* clip : clips)
        SetClipVisible(clip, true);
}

void AFramedWnd::HideAll()
{
    // Controls are clips too: each shown one is remembered once.
    for (OClipControl* control : controls) {
        if (control->visible)
            hiddenForChild.push_back(control);
        SetClipVisible(control, false);
    }
    for (OClip* clip : clips) {
        if (clip->visible && clip != backdrop)
            hiddenForChild.push_back(clip);
        SetClipVisible(clip, false);
    }
    SetClipVisible(backdrop, true);
}

void AFramedWnd::ShowHiddenAgain()
{
    // A clip removed meanwhile is no longer on the list and stays alone.
    for (OClip* clip : hiddenForChild) {
        if (std::find(clips.begin(), clips.end(), clip) != clips.end())
            SetClipVisible(clip, true);
    }
    hiddenForChild.clear();
}

OClipControl* AFramedWnd::SelectedControl() const
{
    if (selected < 0 || selected >= static_cast<int>(controls.size()))
        return nullptr;
    return controls[static_cast<size_t>(selected)];
}

bool AFramedWnd::HasEditField() const
{
    for (const OClipControl* control : controls) {
        if (IsEdit(control))
            return true;
    }
    return false;
}

void AFramedWnd::ShowHoverLook(OClipControl* control)
{
    if (IsButton(control))
        control->SetFrame(0, ButtonState::Hover);
    else if (IsCheckBox(control))
        control->SetFrame(0, Ticked(control) ? CheckBoxState::HoverChecked : CheckBoxState::HoverUnchecked);
}

void AFramedWnd::ShowRestingLook(OClipControl* control)
{
    if (IsButton(control))
        control->SetFrame(0, ButtonState::Normal);
    else if (IsCheckBox(control))
        control->SetFrame(0, Ticked(control) ? CheckBoxState::Checked : CheckBoxState::Unchecked);
}

void AFramedWnd::Activate(OEngine** current)
{
    auto* snapshot = new OBitmap(width, height, nullptr);
    snapshot->fillColour = OutsideColour;
    snapshot->Fill(nullptr);
    OEngine* lower = current ? *current : nullptr;
    if (lower && lower->backBuffer)
        snapshot->Draw(lower->backBuffer, lower->originX - originX, lower->originY - originY, nullptr);
    if (dim) {
        OBitmap shade(width, height, nullptr);
        shade.fillColour = 0;
        shade.Fill(nullptr);
        shade.alphaLevel = ShadeAlpha;
        snapshot->Draw(&shade, 0, 0, nullptr);
    }
    backdrop = new OClip();
    backdrop->AddFrame(snapshot);
    backdrop->x = 0;
    backdrop->y = 0;
    backdrop->z = BackdropDepth;
    AddClip(backdrop);

    // Only what a child's opening hid comes back: what the dialog hid
    // itself is never drawn.
    ShowHiddenAgain();
    selected = 0;
    KeepSelectionShown();
    // A pointer resting on a shown control selects it, also when it is the
    // control the last dialog left hovered.
    pointerKnown = false;
    int x = 0;
    int y = 0;
    if (window)
        window->GetCursorClientPos(&x, &y);
    OnMouseMove(x, y);
    OEngine::Activate(current);
}

void AFramedWnd::Close(int result)
{
    if (backdrop) {
        RemoveClip(backdrop, true);
        backdrop = nullptr;
    }
    OEngine::Close(result);
}

void AFramedWnd::Update(int elapsedMs)
{
    if (!controls.empty())
        RefreshSelection();
    OEngine::Update(elapsedMs);
}

void AFramedWnd::SelectControl(const OClipControl* control)
{
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == control)
            selected = static_cast<int>(i);
    }
}

void AFramedWnd::KeepSelectionShown()
{
    const OClipControl* shown = SelectedControl();
    if (shown && shown->visible)
        return;
    for (size_t i = 0; i < controls.size(); ++i) {
        if (Selectable(controls[i])) {
            selected = static_cast<int>(i);
            return;
        }
    }
}

void AFramedWnd::RestUnselectedControls()
{
    // A control's own mouse handling may have given it the hover look; the
    // look of a control that is not selected is left alone otherwise.
    const OClipControl* chosen = SelectedControl();
    for (OClipControl* control : controls) {
        if (control != chosen && ShowsHoverLook(control))
            ShowRestingLook(control);
    }
}

void AFramedWnd::RefreshSelection()
{
    KeepSelectionShown();
    RestUnselectedControls();
    OClipControl* chosen = SelectedControl();
    if (chosen && chosen->visible)
        ShowHoverLook(chosen);
}

OClipControl* AFramedWnd::OnMouseMove(int x, int y)
{
    OClipControl* hovered = OEngine::OnMouseMove(x, y);
    if (controls.empty())
        return nullptr;
    // A pointer that did not move (a refresh after an opening or a close)
    // leaves a selection made with the keys where it is.
    const bool moved = !pointerKnown || x != pointerX || y != pointerY;
    pointerKnown = true;
    pointerX = x;
    pointerY = y;
    const int before = selected;
    if (moved && Selectable(hovered))
        SelectControl(hovered);  // an edit field is hovered, not selected
    if ((hovered && hovered != LastHoveredControl) || selected != before)
        UiSounds.Play(UiSoundId::SelectionMoved, false);
    LastHoveredControl = hovered;
    RefreshSelection();
    return hovered;
}

OClipControl* AFramedWnd::OnLButtonDown(int x, int y)
{
    OClipControl* pressed = OEngine::OnLButtonDown(x, y);
    if (Selectable(pressed)) {
        SelectControl(pressed);
        RestUnselectedControls();  // the pressed control keeps its pressed look
    }
    return pressed;
}

OClipControl* AFramedWnd::OnLButtonUp(int x, int y)
{
    OClipControl* clicked = OEngine::OnLButtonUp(x, y);
    if (clicked)
        UiSounds.Play(UiSoundId::Click, false);
    return clicked;
}

void AFramedWnd::OnButton(OClipButton* button)
{
    if (!button)
        return;
    if (button == okButton)
        OnOk();
    else if (button == cancelButton)
        OnCancel();
}

void AFramedWnd::OnChildClosed(OEngine*, int)
{
    ShowHiddenAgain();
    RedrawAll();
}

int AFramedWnd::OnKeyDown(int key, int modifiers)
{
    if (key == VK_SPACE && HasEditField()) {
        OEngine::OnKeyDown(key, modifiers);  // the space is typed as a character
        return 0;
    }
    if (key == VK_LEFT || key == VK_RIGHT) {
        OEngine::OnKeyDown(key, modifiers);
        return 0;
    }
    if (key == VK_RETURN || key == VK_SPACE) {
        if (!controls.empty()) {
            UiSounds.Play(UiSoundId::Click, false);
            KeepSelectionShown();
            ClickSelected();
        }
        return 0;
    }
    if (key == VK_ESCAPE) {
        OnCancel();
        return 0;
    }
    if (key == VK_UP || key == VK_DOWN) {
        if (!controls.empty())
            MoveSelection(key == VK_UP ? -1 : 1);
        return 0;
    }
    return OEngine::OnKeyDown(key, modifiers);
}

void AFramedWnd::ClickSelected()
{
    OClipControl* control = SelectedControl();
    if (!control || !control->visible)
        return;  // nothing is shown selected: nothing is pressed
    if (IsButton(control)) {
        OnButton(static_cast<OClipButton*>(control));
    } else if (IsCheckBox(control)) {
        // A click just inside its corner, in window coordinates, so the box
        // toggles exactly as under the mouse.
        const int x = static_cast<int>(control->x + 1) + originX;
        const int y = static_cast<int>(control->y + 1) + originY;
        OnLButtonDown(x, y);
        OnLButtonUp(x, y);
    }
}

void AFramedWnd::MoveSelection(int direction)
{
    ShowRestingLook(SelectedControl());
    const int count = static_cast<int>(controls.size());
    const int from = SelectedControl() ? selected : 0;
    for (int step = 1; step <= count; ++step) {
        const int i = ((from + direction * step) % count + count) % count;
        const OClipControl* control = controls[static_cast<size_t>(i)];
        if (control->visible && !IsEdit(control)) {
            selected = i;
            UiSounds.Play(UiSoundId::SelectionMoved, false);
            RefreshSelection();
            return;
        }
    }
}
