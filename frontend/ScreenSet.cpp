// The screens the main window builds when it is created and deletes when it
// is destroyed, and the shared clips and sounds loaded in between. Until the
// program's screens exist, one plain screen stands in for them: it shows the
// background colour.
#include "engine/screen/OEngine.h"
#include "frontend/shared/BackgroundClips.h"
#include "frontend/shared/ButtonClips.h"
#include "frontend/OMainWindow.h"
#include "frontend/shared/UiSounds.h"

namespace {

OEngine* BlankScreen = nullptr;

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

}  // namespace

bool OMainWindow::OnCreate()
{
    int desktopWidth = 0;
    int desktopHeight = 0;
    GetDesktopSize(&desktopWidth, &desktopHeight);
    Move((desktopWidth - ScreenWidth) / 2, (desktopHeight - ScreenHeight) / 2, ScreenWidth, ScreenHeight);

    BlankScreen = new OEngine(this, 0, 0, ScreenWidth, ScreenHeight);
    BlankScreen->backgroundColour = 0;
    BlankScreen->renderMode = RenderMode::DirtyRects;
    CurrentScreen = nullptr;
    BlankScreen->Activate(&CurrentScreen);

    // With the first screen shown: a missing clip file ends the program here.
    LoadBackgroundClips();
    LoadButtonClips();
    LoadUiSounds(this);
    return true;
}

void OMainWindow::OnDestroy()
{
    CurrentScreen = nullptr;
    ButtonDownScreen = nullptr;
    delete BlankScreen;
    BlankScreen = nullptr;
    FreeButtonClips();
    FreeBackgroundClips();
}
