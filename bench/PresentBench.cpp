// Cost of showing a back buffer: the whole 800 x 600 frame, and one
// 48 x 48 dirty rectangle, copied to the window and shown; in a window and
// scaled to the desktop while full screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/PlatformPresent.h"
#include "platform/PlatformWindow.h"

namespace {

constexpr int W = 800;
constexpr int H = 600;
constexpr int Stride = ((W * 24 + 31) & ~31) / 8;

intptr_t Proc(PlatformWindow* w, unsigned m, uintptr_t wp, intptr_t lp) { return PlatformDefWindowProc(w, m, wp, lp); }

void Present(benchmark::State& state, int size, int at, bool fullScreen)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!PlatformRegisterClass("PresentBench", Proc, 0)) {
        state.SkipWithError("no video driver");
        return;
    }
    PlatformWindow* window = PlatformCreateWindow("PresentBench", "bench", 0, W, H);
    if (fullScreen) {
        PlatformShowWindow(window, SW_SHOW);  // only a shown window goes full screen
        if (PlatformEnterFullScreen(window) == nullptr) {
            state.SkipWithError("no full screen");
            PlatformDestroyWindow(window);
            return;
        }
    }
    std::vector<uint8_t> pixels((H + 1) * Stride, 0x5A);
    const BgrImage image{pixels.data(), Stride, 0, W, H};
    for (auto _ : state) {
        PlatformDC* dc = PlatformGetDC(window);
        PlatformPresent(dc, image, at, at, size, size, at, at);
        PlatformReleaseDC(window, dc);
    }
    state.SetItemsProcessed(state.iterations() * (size == W ? W * H : size * size));
    PlatformDestroyWindow(window);
}

void BM_PresentWholeFrame(benchmark::State& state) { Present(state, W, 0, false); }
void BM_PresentDirtyTile(benchmark::State& state) { Present(state, 48, 100, false); }
void BM_PresentWholeFrameFullScreen(benchmark::State& state) { Present(state, W, 0, true); }
void BM_PresentDirtyTileFullScreen(benchmark::State& state) { Present(state, 48, 100, true); }

BENCHMARK(BM_PresentWholeFrame);
BENCHMARK(BM_PresentDirtyTile);
BENCHMARK(BM_PresentWholeFrameFullScreen);
BENCHMARK(BM_PresentDirtyTileFullScreen);

}  // namespace
