// Cost of the level editor's work within one 30 ms tick, on the large level
// of 10 x 10 rooms (151 x 111 cells, a hundred monsters with settings):
// painting one cell and redrawing the zoomed view (the tick's update, copy
// to the window included) at both zoom levels, and growing and shrinking the
// board by one line of rooms as the editor's commands do (view hidden, board
// changed, view shown again). Aim: well under the tick.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/LevelText.h"
#include "editor/EditField.h"
#include "engine/base/GameFiles.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "engine/screen/OWindow.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/ScratchDir.h"

namespace {

class BenchWindow : public OWindow {
public:
    bool OnCreate() override { return true; }
};

class EditorScreen {
public:
    EditorScreen(benchmark::State& state, int zoom)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!window.Create("Editor bench", "EditFieldBench", 800, 600, SW_SHOWNORMAL)) {
            state.SkipWithError("no window");
            return;
        }
        GameFiles::SetPlayerDirectory(playerDir.Path());
        screen.renderMode = RenderMode::DirtyRects;
        field = std::make_unique<EditField>(&sets.mainConfig, &screen, sets.editorTiles, sets.interfaceLooks,
                                            sets.themeThumbs, "");
        OConfig level;
        level.LoadFromText(LargeLevelText().c_str());
        field->Clear();
        field->DeletePalettes();
        field->fileName = "custom/lev0012.cfg";
        if (!field->Load(&level, "level")) {
            state.SkipWithError("level not loaded");
            return;
        }
        field->SetView(&field->viewColumn, &field->viewRow);
        if (zoom != field->zoom) {
            field->HideView();
            field->FreeBackground();
            screen.RemoveDeadClips(true);
            field->SetZoom(zoom);
            field->BuildBackground();
            field->SetView(&field->viewColumn, &field->viewRow);
        }
        screen.Activate(&current);
        screen.Update(30);
    }
    ~EditorScreen() { field.reset(); }

    ScratchDir playerDir;
    BenchWindow window;
    OEngine screen{&window, 0, 0, 800, 600};
    OEngine* current = nullptr;
    EditorClipSets sets;
    std::unique_ptr<EditField> field;
};

void PaintAndRedraw(benchmark::State& state, int zoom)
{
    EditorScreen editor(state, zoom);
    EditField& field = *editor.field;
    const int x = field.originX + 5 * (48 / zoom) + 2;
    const int y = field.originY + 4 * (48 / zoom) + 2;
    bool erase = false;
    for (auto _ : state) {
        // A click on the board: the cell changes between a goodie and nothing.
        field.drawMode = erase ? 0 : 1;
        erase = !erase;
        field.OnLButtonDown(x, y);
        field.OnLButtonUp(x, y);
        field.Step(30);
        editor.screen.Update(30);
    }
    state.counters["clips"] = static_cast<double>(editor.screen.clips.size());
}

void BM_EditFieldPaintAndRedrawZoom2(benchmark::State& state) { PaintAndRedraw(state, 2); }
void BM_EditFieldPaintAndRedrawZoom4(benchmark::State& state) { PaintAndRedraw(state, 4); }

void Regrow(EditField& field, OEngine& screen, void (EditField::*change)())
{
    field.HideView();
    screen.RemoveDeadClips(true);
    (field.*change)();
    field.SetView(&field.viewColumn, &field.viewRow);
}

// Growing on the left moves every cell and every monster's settings.
void BM_EditFieldGrowLeft(benchmark::State& state)
{
    EditorScreen editor(state, 2);
    for (auto _ : state) {
        Regrow(*editor.field, editor.screen, &EditField::GrowLeft);
        state.PauseTiming();
        Regrow(*editor.field, editor.screen, &EditField::ShrinkLeft);
        state.ResumeTiming();
    }
}

void BM_EditFieldShrinkLeft(benchmark::State& state)
{
    EditorScreen editor(state, 2);
    for (auto _ : state) {
        state.PauseTiming();
        Regrow(*editor.field, editor.screen, &EditField::GrowLeft);
        state.ResumeTiming();
        Regrow(*editor.field, editor.screen, &EditField::ShrinkLeft);
    }
}

BENCHMARK(BM_EditFieldPaintAndRedrawZoom2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditFieldPaintAndRedrawZoom4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditFieldGrowLeft)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditFieldShrinkLeft)->Unit(benchmark::kMicrosecond);

}  // namespace
