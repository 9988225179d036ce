/*
 * Shows a picture with a version text until a time limit, a key or a mouse release ends it. All
 * three lead to Close, which moves the window to the game screen's size and activates that screen.
 * The intro object is still used after Close returns, so closing must not destroy it.
 */
#include "frontend/AIntroWnd.h"

#include <cstdio>
#include <cstdlib>

#include "engine/clip/OClip.h"
#include "engine/image/OTextStyle.h"
#include "engine/screen/OWindow.h"
#include "engine/screen/ShowMessage.h"
#include "frontend/AScrollText.h"
#include "frontend/OMainWindow.h"
#include "game/AGameWnd.h"

namespace {

constexpr char PictureFile[] = "clp/i1.clp";
constexpr int MissingDataExitCode = 255;
constexpr int PictureKey = 0x004129;  // transparent pixels of the picture
constexpr uint32_t ShowMs = 7000;

OTextStyle VersionStyle()
{
    OTextStyle style;
    style.textColour = 0xEDC608;
    style.backgroundColour = 0xE5C60F;
    style.bits = 0;
    style.charset = 1;
    style.pointSize = 9;
    std::snprintf(style.faceName, sizeof style.faceName, "%s", "arial");
    return style;
}

}  // namespace

AIntroWnd::AIntroWnd(OWindow* owner, int x, int y, int w, int h) : OEngine(owner, x, y, w, h)
{
    picture = new OClip();
    if (!picture->Load(PictureFile)) {
        delete picture;
        picture = nullptr;
        ShowMessage("File i1.clp not found!!!");
        // Does not return, so the code below can use picture without a null test.
        std::exit(MissingDataExitCode);
    }
    picture->SetColourKey(PictureKey);

    const OTextStyle style = VersionStyle();
    // At x 13 this width leaves 20 free on the right.
    auto* version = new AScrollText(&style, 0, 0, width - 33, 50, "", TextAlignMode::Left, false, 0);
    version->shadow = 1;
    version->ClearAll();
    version->x = 13;
    version->y = 362;
    version->z = -1000.0;
    version->SetText("Version 2.1 \n", TextAlignMode::Left, false);
    version->Render(0, false);

    AddClip(picture);
    AddClip(version);
    SetClipVisible(version, true);
}

AIntroWnd::~AIntroWnd() = default;

bool AIntroWnd::Init() { return true; }

void AIntroWnd::Activate(OEngine** current)
{
    elapsed = 0;
    OEngine::Activate(current);
}

void AIntroWnd::Update(int elapsedMs)
{
    elapsed += static_cast<uint32_t>(elapsedMs);
    // The limit itself still counts as showing: with steps of 16 ms the sum is 6992 after 437
    // updates, and the 438th, at 7008, closes.
    if (elapsed <= ShowMs) {
        OEngine::Update(elapsedMs);
        return;
    }
    Close(0);
    elapsed = 0;
}

int AIntroWnd::OnKeyDown(int virtualKey, int modifiers)
{
    Close(0);
    return OEngine::OnKeyDown(virtualKey, modifiers);
}

OClipControl* AIntroWnd::OnLButtonUp(int, int)
{
    Close(0);
    return nullptr;
}

void AIntroWnd::Close(int result)
{
    // Emptied first, so that the game screen activated below finds no screen beneath it.
    CurrentScreen = nullptr;
    OEngine::Close(result);
    if (!GameScreen)
        return;
    if (window) {
        int desktopWidth = 0;
        int desktopHeight = 0;
        window->GetDesktopSize(&desktopWidth, &desktopHeight);
        // On a desktop of 1920 by 1080, a game screen of 800 by 600 is put at 560, 240.
        window->Move((desktopWidth - GameScreen->width) / 2, (desktopHeight - GameScreen->height) / 2,
                     GameScreen->width, GameScreen->height);
    }
    GameScreen->Activate(&CurrentScreen);
}
