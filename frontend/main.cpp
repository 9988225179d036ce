#include "engine/OWindow.h"

namespace {

// Stands in for the main window until the screens exist: an empty frame
// that Esc (or the window manager) closes.
class StartWindow : public OWindow {
public:
    bool OnCreate() override { return true; }
    void OnKeyDown(int key, int) override
    {
        if (key == VK_ESCAPE) {
            Close();
        }
    }
};

}  // namespace

int main()
{
    StartWindow window;
    window.SetTickPeriod(30);
    window.fixedFrame = 1;
    if (!window.Create("Zorblat 2", "OMainWindow", 800, 600, SW_SHOWNORMAL)) {
        return 0;
    }
    int desktopWidth = 0;
    int desktopHeight = 0;
    window.GetDesktopSize(&desktopWidth, &desktopHeight);
    window.Move((desktopWidth - 800) / 2, (desktopHeight - 600) / 2, 800, 600);
    window.Show();
    window.Run();
    return 0;
}
