/*
 * Runs the level editor's board on top of the tile map: it builds palettes and controls, scrolls
 * the view and paints cells. A press on the board starts a stroke, moves extend it and the release
 * ends it; a release over a palette picks what to paint instead. Scrolling comes from arrow keys
 * or from buttons polled in Step. The map's movement hooks are empty, because objects only lie on
 * the board here.
 */
#include "editor/EditField.h"

#include "editor/AProgressBar.h"
#include "editor/ImageList.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipCheckBox.h"
#include "engine/controls/OClipEdit.h"
#include "engine/screen/OEngine.h"
#include "game/CellCode.h"
#include "platform/VirtualKeys.h"

unsigned EditField::scrollTickCounter = 0;

namespace {

constexpr unsigned ScrollEveryTicks = 3;
constexpr int TileSize = 48;

}  // namespace

EditField::EditField(OConfig* mainConfigIn, OEngine* screen, const EditorTileClips& editorTiles,
                     const InterfaceClips& interfaceLooks, const ThemeClips& themeClips,
                     const std::string& fileNameIn)
{
    engine = screen;
    mainConfig = mainConfigIn;
    // The clip sets are kept by address, not copied, so the caller must keep them alive as long as
    // the field uses them.
    editorTileClips = &editorTiles;
    interfaceClips = &interfaceLooks;
    fileName = fileNameIn;
    originY = 19;
    originX = 4;
    roomColumns = 14;
    roomRows = 10;
    outerWall.hitWidth = TileSize;
    outerWall.hitHeight = TileSize;

    BuildThumbnails();
    ReadPaletteCodes();
    BuildControls(themeClips);
    BuildZoomTiles();
    SetZoom(2);
    BuildScrollButtons();
    OpenFirstBoard();
    SetView(&viewColumn, &viewRow);
}

EditField::~EditField()
{
    OMap::Clear();
    DeletePalettes();
    DeleteControls();
    for (std::vector<OClip*>* tiles : {&halfTiles, &quarterTiles, &thumbnails}) {
        for (OClip* clip : *tiles)
            delete clip;
        tiles->clear();
    }
    // Not deleted here, only cleared, so that it can't point at tiles just freed.
    zoomTiles = nullptr;
}

// Every object gets a full 48 x 48 hit box, whatever its code.
OMapObject* EditField::CreateObject(int code)
{
    auto* object = new OMapObject();
    object->code = code;
    object->hitWidth = TileSize;
    object->hitHeight = TileSize;
    return object;
}

bool EditField::IsPassable(OMapObject*, OMapObject*) { return true; }
void EditField::OnTurn(OMapObject*) {}
void EditField::OnReachCenter(OMapObject*, OMapObject*) {}
void EditField::OnTouch(OMapObject*, OMapObject*) {}
void EditField::OnUntouch(OMapObject*, OMapObject*) {}
void EditField::OnOverlap(OMapObject*, OMapObject*) {}
void EditField::UpdateObject(OMapObject*, int) {}
void EditField::OnBlocked(OMapObject*) {}
bool EditField::IsFixedCode(int code) { return code != CellCode::Floor; }
// With IsFixedCode true for everything but floor, this is false for every code: monsters too count
// as fixed, so they stay where they are painted.
bool EditField::IsMovingCode(int code) { return code != CellCode::Floor && !IsFixedCode(code); }
int EditField::BackgroundCode() { return CellCode::Floor; }

namespace {

// A button that doesn't exist counts as not pressed, so Step needs no null checks of its own.
bool Pressed(const OClipButton* button)
{
    return button && button->sequence == ButtonState::Pressed;
}

}  // namespace

void EditField::Step(int)
{
    ++scrollTickCounter;
    // A held button scrolls on every third tick only, at counts 3, 6, 9 and so on. The elapsed
    // time is ignored, so the speed follows the tick rate.
    if (scrollTickCounter % ScrollEveryTicks != 0)
        return;
    if (Pressed(scrollRightButton))
        viewColumn = ScrollRight();
    if (Pressed(scrollLeftButton))
        viewColumn = ScrollLeft();
    if (Pressed(scrollUpButton))
        viewRow = ScrollUp();
    if (Pressed(scrollDownButton))
        viewRow = ScrollDown();
}

void EditField::OnKeyDown(int virtualKey, int)
{
    // The game screen opens the main menu on Esc and the help on F1 after
    // this; the button's release then reaches that dialog, not the board.
    if (virtualKey == VK_ESCAPE || virtualKey == VK_F1)
        painting = 0;
    // While a name is being typed, the arrow keys must not scroll the board. The check comes after
    // the one above, so Esc and F1 end a stroke even then.
    if (nameBox && nameBox->focused)
        return;
    switch (virtualKey) {
    case VK_LEFT:
        viewColumn = ScrollLeft();
        break;
    case VK_RIGHT:
        viewColumn = ScrollRight();
        break;
    case VK_UP:
        viewRow = ScrollUp();
        break;
    case VK_DOWN:
        viewRow = ScrollDown();
        break;
    default:
        break;
    }
}

void EditField::OnKeyUp(int, int) {}

void EditField::OnLButtonDown(int x, int y)
{
    // Only a press on the board paints, and its own cell at once: a fast
    // drag may leave that cell before the first move is seen.
    int column = 0;
    int row = 0;
    painting = CellOfPoint(x, y, column, row) ? 1 : 0;
    if (!painting)
        return;
    PaintAt(x, y);
    // The stroke's first cell, valid only because CellOfPoint succeeded above.
    strokeColumn = column;
    strokeRow = row;
}

void EditField::OnLButtonUp(int x, int y)
{
    // Paints up to the release point before the flag is cleared, so the last stretch isn't lost
    // when no move was reported there.
    if (painting)
        PaintStrokeTo(x, y);
    painting = 0;
    // Choosing a thumbnail always switches to painting.
    for (PaletteLayer layer : {PaletteLayer::Landscape, PaletteLayer::Goodies, PaletteLayer::Enemies}) {
        ImageList* palette = PaletteOf(layer);
        // Palettes are tried in a fixed order and the first one hit wins; a release outside all of
        // them leaves the choice and the mode unchanged.
        if (!palette || !palette->HitTest(x, y))
            continue;
        activePalette = layer;
        if (drawBox)
            drawBox->Check();
        if (eraseBox)
            eraseBox->Uncheck();
        // Set along with the two boxes, and even when they don't exist, so the mode and what the
        // boxes show agree.
        drawMode = 1;
        // Leaves one marker at most: picking from Goodies hides those of Landscape and Enemies.
        for (PaletteLayer other : {PaletteLayer::Landscape, PaletteLayer::Goodies, PaletteLayer::Enemies}) {
            if (other != layer && PaletteOf(other))
                PaletteOf(other)->HideMarker();
        }
        return;
    }
}

void EditField::OnMouseMove(int x, int y)
{
    // A fast pointer is seen at places far apart: the line between two
    // seen points stands for the path between them.
    if (painting)
        PaintStrokeTo(x, y);
}
