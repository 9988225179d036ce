// A small window for the end-to-end tests: prints every key and character
// that reaches it, closes on Esc, and gives up after 20 seconds.
#include <cstdio>

#include "engine/screen/OWindow.h"

namespace {

class KeyProbe : public OWindow {
public:
    int exitCode = 0;

    bool OnCreate() override { return true; }
    void OnKeyDown(int key, int modifiers) override
    {
        std::printf("keydown %d %d\n", key, modifiers);
        std::fflush(stdout);
        if (key == VK_ESCAPE) {
            Close();
        }
    }
    void OnChar(int ch, int modifiers) override
    {
        std::printf("char %d %d\n", ch, modifiers);
        std::fflush(stdout);
    }
    void OnTick(int elapsedMs) override
    {
        waitedMs += elapsedMs;
        if (waitedMs > 20000) {
            exitCode = 2;
            Close();
        }
    }

private:
    int waitedMs = 0;
};

}  // namespace

int main()
{
    KeyProbe probe;
    probe.SetTickPeriod(30);
    if (!probe.Create("Key probe", "KeyProbe", 200, 150, SW_SHOWNORMAL)) {
        return 1;
    }
    probe.Show();
    probe.Run();
    return probe.exitCode;
}
