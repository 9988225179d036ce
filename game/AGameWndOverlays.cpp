// Pause and attract mode: their picture pairs, the blinking, and the options
// kept aside while the demos play.
#include "engine/clip/OClip.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/BackgroundClips.h"
#include "game/AGameWnd.h"

namespace {

constexpr int PairGap = 10;
constexpr int PairBottomMargin = 5;
constexpr double PairDepth = -10000.0;  // in front of the play field
constexpr int BlinkPeriodMs = 600;

// A copy of a shared picture that the screen will own; null when the table
// does not hold the entry.
OClip* CopyOfBackground(int index)
{
    if (index < 0 || index >= static_cast<int>(BackgroundClips.size()) || !BackgroundClips[index])
        return nullptr;
    return new OClip(BackgroundClips[index]);
}

}  // namespace

void AGameWnd::PlacePair(OClip* left, OClip* right)
{
    if (!left || !right)
        return;
    left->y = right->y = height - left->height - PairBottomMargin;
    // An 800 wide screen with pictures of 200 and 150 leaves 440, so the pair starts at 220 and
    // the right picture at 430.
    const int leftX = (width - left->width - PairGap - right->width) / 2;
    left->x = leftX;
    right->x = leftX + left->width + PairGap;
    left->z = right->z = PairDepth;
}

void AGameWnd::DeleteOverlay(OClip*& overlay)
{
    if (!overlay)
        return;
    RemoveClip(overlay, true);
    // BlinkOverlays and a second call here test for null, so the pointer must not outlive the
    // clip.
    overlay = nullptr;
}

// Must not run while already paused: new copies would overwrite the pointers, and the first pair
// would stay on the screen with nothing left to remove it.
void AGameWnd::Pause()
{
    if (editMode)
        return;
    paused = 1;
    pauseOverlay = CopyOfBackground(BackgroundClipIndex::PauseOverlay);
    sideOverlay = CopyOfBackground(BackgroundClipIndex::PauseSideOverlay);
    PlacePair(pauseOverlay, sideOverlay);
    AddClip(pauseOverlay);
    AddClip(sideOverlay);
}

void AGameWnd::Resume()
{
    paused = 0;
    DeleteOverlay(pauseOverlay);
    DeleteOverlay(sideOverlay);
}

void AGameWnd::EnterAttractMode(bool store)
{
    // Both modes keep their right picture in sideOverlay, so the pause pair has to go before the
    // attract pair takes the pointer.
    if (paused)
        Resume();
    if (attractMode)
        return;
    editMode = 0;
    attractOverlay = CopyOfBackground(BackgroundClipIndex::AttractOverlay);
    AddClip(attractOverlay);
    sideOverlay = CopyOfBackground(BackgroundClipIndex::AttractSideOverlay);
    PlacePair(attractOverlay, sideOverlay);
    AddClip(sideOverlay);
    if (store)
        StoreSnapshot();  // so it always records "EditMode" 0
    attractMode = 1;
}

void AGameWnd::LeaveAttractMode(bool restore)
{
    attractMode = 0;
    if (restore)
        RestoreSnapshot();
    DeleteOverlay(attractOverlay);
    DeleteOverlay(sideOverlay);
    RedrawAll();
}

void AGameWnd::BlinkOverlays(int elapsedMs)
{
    OverlayBlinkTimer += elapsedMs;
    // With 25 ms updates, 24 of them reach exactly 600, which is not enough; the 25th flips the
    // pictures, and the 25 ms in excess are dropped.
    if (OverlayBlinkTimer <= BlinkPeriodMs)
        return;
    OverlayBlinkTimer = 0;
    for (OClip* overlay : {pauseOverlay, attractOverlay, sideOverlay}) {
        if (overlay)
            SetClipVisible(overlay, !overlay->visible);
    }
}

void AGameWnd::StoreSnapshot()
{
    snapshot = OConfig();
    snapshot.SetInt("Sound", soundOn);
    snapshot.SetInt("Score", score);
    snapshot.SetInt("EditMode", editMode);
    snapshot.SetInt("CustomMode", customMode);
    snapshotValid = 1;
}

void AGameWnd::RestoreSnapshot()
{
    if (!snapshotValid)
        return;
    // The present value serves as the default, so a key absent from the snapshot changes nothing.
    soundOn = snapshot.GetInt("Sound", soundOn) != 0;
    score = snapshot.GetInt("Score", score);
    editMode = snapshot.GetInt("EditMode", editMode) != 0;
    customMode = snapshot.GetInt("CustomMode", customMode) != 0;
    RedrawAll();
    // A request still set would make the next Update start a new game and wipe the score just
    // restored.
    NewGameNeeded = 0;
}
