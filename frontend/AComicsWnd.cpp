/*
 * Runs a slide show from the update tick. Update calls BringNextSlide when no slide has come yet
 * or the shown one has had its time; that loads the next file, places it outside an edge and sends
 * it to the centre. OnClipPathDone then removes the covered slide and restarts the timer. The
 * moving flag keeps a further slide from starting before the current one has arrived.
 */
#include "frontend/AComicsWnd.h"

#include <cstdio>

#include "engine/base/GameFiles.h"
#include "engine/base/Random.h"
#include "engine/clip/OClip.h"
#include "game/AGameWnd.h"

namespace {

constexpr int ShowWidth = 800;
constexpr int ShowHeight = 600;
constexpr int32_t SlideMs = 10000;
constexpr double SlideDepth = -10.0;
constexpr double SlideSpeed = 20.0;

}  // namespace

AComicsWnd::AComicsWnd(OWindow* window, int x, int y, int width, int height)
    : AFramedWnd(window, x, y, width, height, nullptr, nullptr, nullptr)
{
}

AComicsWnd::~AComicsWnd() = default;

bool AComicsWnd::Init() { return AFramedWnd::Init(); }

void AComicsWnd::Activate(OEngine** current)
{
    // A negative timer makes the first Update bring slide 0 without waiting.
    timer = -1;
    currentSlide = nullptr;
    previousSlide = nullptr;
    slideNumber = 0;
    moving = 0;
    AFramedWnd::Activate(current);
}

void AComicsWnd::Update(int elapsedMs)
{
    if (GameScreen)
        GameScreen->present = 1;
    // Only a started timer advances, so -1 keeps its meaning until the first slide is loaded.
    if (timer >= 0)
        timer += elapsedMs;
    // When BringNextSlide answers false it has already closed the window, so the base update is
    // skipped.
    if ((timer > SlideMs || timer < 0) && !moving && !BringNextSlide())
        return;
    AFramedWnd::Update(elapsedMs);
}

bool AComicsWnd::BringNextSlide()
{
    char name[32];
    std::snprintf(name, sizeof name, "clp/sld%d.clp", slideNumber);
    if (!GameFiles::IsRegularFile(name)) {
        Close(0);
        return false;
    }
    auto* slide = new OClip();
    if (!slide->Load(name)) {
        // A slide that cannot be shown would never arrive: the show ends
        // here as at a missing one.
        delete slide;
        Close(0);
        return false;
    }
    previousSlide = currentSlide;
    currentSlide = slide;
    ++slideNumber;
    AddClip(slide);

    int r = Random::Next();
    if (r == 32767)
        r = 0;
    // Scales r to 0 to 3: 8191 gives 0, 8192 gives 1 and 32766 gives 3. Since 32767 would give 4,
    // it was turned into 0 above.
    const int edge = r * 4 / 32767;
    const int cx = (ShowWidth - slide->width) / 2;
    const int cy = (ShowHeight - slide->height) / 2;
    switch (edge) {
    case 0:  // bottom
        slide->x = cx;
        slide->y = ShowHeight;
        break;
    case 1:  // top
        slide->x = cx;
        slide->y = -slide->height;
        break;
    case 2:  // left
        slide->x = -slide->width;
        slide->y = cy;
        break;
    default:  // right
        slide->x = ShowWidth;
        slide->y = cy;
        break;
    }
    slide->z = SlideDepth;
    slide->AddWaypoint(cx, cy, SlideDepth, SlideSpeed, true);
    moving = 1;
    timer = 0;
    return true;
}

void AComicsWnd::OnClipPathDone(OClip* clip, PointSpeed)
{
    if (clip != currentSlide)
        return;
    // The old slide goes once the new one has covered it.
    if (previousSlide)
        DeleteClip(previousSlide);
    previousSlide = nullptr;
    timer = 0;
    moving = 0;
}

void AComicsWnd::Close(int)
{
    // Esc runs this twice, once through OnCancel and once from OnKeyDown; clearing both pointers
    // keeps the second run from deleting the slides again.
    if (currentSlide)
        DeleteClip(currentSlide);
    if (previousSlide)
        DeleteClip(previousSlide);
    currentSlide = nullptr;
    previousSlide = nullptr;
    AFramedWnd::Close(0);
}

void AComicsWnd::OnOk() { Close(0); }
void AComicsWnd::OnCancel() { Close(0); }

int AComicsWnd::OnKeyDown(int virtualKey, int modifiers)
{
    AFramedWnd::OnKeyDown(virtualKey, modifiers);  // Esc closes here already
    Close(0);
    return 0;
}

OClipControl* AComicsWnd::OnLButtonUp(int, int)
{
    Close(0);
    return nullptr;
}

OClipControl* AComicsWnd::OnRButtonDown(int, int)
{
    Close(0);
    return nullptr;
}
