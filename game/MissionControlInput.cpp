// Input to the world the game screen hosts, before the shell's own keys,
// and the typed words.
#include <climits>

#include "engine/controls/OClipButton.h"
#include "game/BattleField.h"
#include "game/EditorWorld.h"
#include "game/MissionControl.h"

namespace {

constexpr size_t CheatLength = 3;
constexpr int InvulnerableMs = 5000000;
constexpr int SpeedUpMs = 50000;
constexpr int SpeedUpFactor = 2;
constexpr int AmmoGift = 3000;

}  // namespace

// Gives null in any mode but Editor, even if editField is set, so the handlers below fall through
// to battleField.
EditorWorld* MissionControl::InputEditor() const
{
    return mode == MissionMode::Editor ? editField : nullptr;
}

int MissionControl::OnKeyDown(int virtualKey, int modifiers)
{
    // In attract mode a key only opens the main menu.
    if (!attractMode) {
        if (EditorWorld* editor = InputEditor())
            editor->OnKeyDown(virtualKey, modifiers);
        else if (battleField)
            battleField->OnKeyDown(virtualKey, modifiers);
    }
    // The shell gets the key in attract mode too, after the world when there is one to take it.
    return AGameWnd::OnKeyDown(virtualKey, modifiers);
}

int MissionControl::OnKeyUp(int virtualKey, int modifiers)
{
    // Unlike a press, a release is passed on in attract mode as well.
    if (EditorWorld* editor = InputEditor())
        editor->OnKeyUp(virtualKey, modifiers);
    else if (battleField)
        battleField->OnKeyUp(virtualKey, modifiers);
    return 0;
}

OClipControl* MissionControl::OnLButtonDown(int x, int y)
{
    if (EditorWorld* editor = InputEditor())
        editor->OnLButtonDown(x, y);
    else if (battleField)
        battleField->OnLButtonDown(x, y);
    return AGameWnd::OnLButtonDown(x, y);
}

OClipControl* MissionControl::OnLButtonUp(int x, int y)
{
    // The shell goes first here, the reverse of a press, because its result tells the worlds which
    // control was clicked.
    OClipControl* clicked = AGameWnd::OnLButtonUp(x, y);
    if (EditorWorld* editor = InputEditor()) {
        // The editor's zoom and draw boxes are check boxes, not buttons.
        editor->OnButton(clicked);
        // Handling the button may close the editor, as StartTestPlay does when it releases the
        // field, so the pointer is fetched again, not reused.
        if (EditorWorld* still = InputEditor())
            still->OnLButtonUp(x, y);
    } else if (battleField) {
        // The level ends at the next tick, and test play returns to the editor.
        if (clicked && clicked == backButton)
            battleField->levelFinished = 1;
        // The cast yields null when nothing was clicked or the control is not an OClipButton.
        battleField->OnButton(dynamic_cast<OClipButton*>(clicked));
        battleField->OnLButtonUp(x, y);
    }
    return clicked;
}

OClipControl* MissionControl::OnMouseMove(int x, int y)
{
    if (EditorWorld* editor = InputEditor())
        editor->OnMouseMove(x, y);
    else if (battleField)
        battleField->OnMouseMove(x, y);
    return AGameWnd::OnMouseMove(x, y);
}

void MissionControl::OnChar(int ch, int modifiers)
{
    // Only the last three characters stay: with "xwy" held, typing v makes "xwyv", trimmed to
    // "wyv".
    cheatBuffer.push_back(static_cast<char>(ch & 0xFF));
    if (cheatBuffer.size() > CheatLength)
        cheatBuffer.erase(0, cheatBuffer.size() - CheatLength);
    if (battleField)
        ApplyTypedWord();
    OEngine::OnChar(ch, modifiers);
}

// Needs a battleField, which OnChar checks first. The match is exact, so case counts.
void MissionControl::ApplyTypedWord()
{
    PackMan* hero = battleField->hero;
    if (!hero)
        return;
    if (cheatBuffer == "wyv") {
        hero->invulnerable = 1;
        hero->invulnerableTimer = InvulnerableMs;
        battleField->UpdateHeroSprite();
    } else if (cheatBuffer == "qeh") {
        hero->speedUp = 1;
        hero->speedTimer = SpeedUpMs;
        hero->speedFactor = SpeedUpFactor;
        battleField->UpdateHeroSprite();
    } else if (cheatBuffer == "zix") {
        battleField->bloodEffect = 1;
    } else if (cheatBuffer == "pul") {
        // The sum stops at INT_MAX, since signed overflow is undefined: 100 becomes 3100, but
        // anything above INT_MAX - 3000 becomes INT_MAX.
        hero->ammo = hero->ammo > INT_MAX - AmmoGift ? INT_MAX : hero->ammo + AmmoGift;
    }
}
