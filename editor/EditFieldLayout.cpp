// The editor's controls on the game screen, the palettes and the theme selector.
#include "editor/EditField.h"

#include "editor/AProgressBar.h"
#include "editor/ImageList.h"
#include "editor/ScreenClips.h"
#include "engine/clip/MakeZoomClip.h"
#include "engine/clip/OClip.h"
#include "engine/config/OConfig.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipCheckBox.h"
#include "engine/controls/OClipEdit.h"
#include "engine/image/OBitmap.h"
#include "engine/screen/OEngine.h"
#include "game/AClipNum.h"
#include "game/ThemeNames.h"

namespace {

// Interface clips of the controls.
struct Looks {
    // Each value is an index into the interface clip set, handed to Look, so it must follow the
    // order of that set and not the order of this list. The numbers have gaps; closing them would
    // give the later controls other pictures.
    enum : int {
        PalettePrevious = 0,
        PaletteNext = 1,
        PaletteMarker = 2,
        Zoom2 = 3,
        Zoom4 = 4,
        Draw = 5,
        Save = 6,
        New = 7,
        First = 8,
        Previous = 9,
        Next = 10,
        Last = 11,
        Delete = 12,
        Digits = 13,
        NameBox = 14,
        Segment = 15,
        Background = 16,
        ThemePrevious = 17,
        ThemeNext = 18,
        Erase = 19,
        GrowTop = 20,
        GrowRight = 21,
        GrowBottom = 22,
        GrowLeft = 23,
        SaveAndTest = 26,
        ShrinkTop = 28,
        ShrinkRight = 29,
        ShrinkBottom = 30,
        ShrinkLeft = 31,
        ScrollDown = 40,
        ScrollLeft = 41,
        ScrollRight = 42,
        ScrollUp = 43,
    };
};

// An upper limit, not a fixed size: BuildThumbnails leaves narrower tiles at their own width.
constexpr int ThumbnailSize = 30;
constexpr double BackgroundDepth = 1000.0;

// Where BuildPalettes puts one palette. Only the top differs between them, as the left edge is the
// same for all three; the two points are for the previous and next buttons.
struct PalettePlace {
    int top;
    int prevX, prevY, nextX, nextY;
    bool buttons;
};

// Paired by index with layers below: BuildPalettes reads both with the same i, so a change of
// order in one needs the same change in the other. The button points of a palette whose last value
// is false are still set, but its buttons are then hidden.
constexpr PalettePlace palettePlaces[3] = {
    {44, 756, 42, 756, 104, false},   // landscape
    {138, 756, 136, 756, 198, true},  // goodies
    {233, 756, 231, 756, 293, false}, // enemies
};

constexpr PaletteLayer layers[3] = {PaletteLayer::Landscape, PaletteLayer::Goodies, PaletteLayer::Enemies};

// Creates a control, gives it a look and hands it to the screen. Position and pixelExact are set
// after CopyFrom, so they hold whatever the look brings along. A null look (an index beyond the
// clip set) skips the copy, and the control is still made, so the caller's field is never null.
template <class Control>
Control* MakeControl(OEngine* screen, const OClip* look, int x, int y, bool pixelExact)
{
    auto* control = new Control();
    if (look)
        control->CopyFrom(look);
    control->x = x;
    control->y = y;
    control->pixelExact = pixelExact ? 1 : 0;
    if (screen)
        screen->AddControl(control);
    return control;
}

// The theme selector never shows its marker: an image keyed on its own colour.
OClip* InvisibleMarker()
{
    // The cast chooses the constructor: a bare nullptr would fit the one taking a clip, used for
    // the background, just as well.
    auto* marker = new OClip(static_cast<DibSection*>(nullptr));
    auto* image = new OBitmap(10, 10, nullptr);
    image->SetColourKey(-1);
    marker->AddFrame(image);
    return marker;
}

}  // namespace

OClip* EditField::Look(int index) const
{
    if (!interfaceClips || index < 0 || static_cast<size_t>(index) >= interfaceClips->size())
        return nullptr;
    return (*interfaceClips)[static_cast<size_t>(index)];
}

// Adds one entry per editor tile, in the same order, so that an index from TileIndexOf fits both
// lists. A null tile gets an entry too, with size 0; leaving it out would shift every later
// thumbnail.
void EditField::BuildThumbnails()
{
    for (const OClip* tile : *editorTileClips) {
        const int w = tile ? tile->width : 0;
        // The width alone sets both sides, so the thumbnail is square: a tile 40 wide becomes 30
        // by 30, one 24 wide stays at 24 by 24.
        const int size = w > ThumbnailSize ? ThumbnailSize : w;
        thumbnails.push_back(MakeZoomClip(tile, size, size, 1));
    }
}

// The order of the codes here becomes the order of the images in each palette. Without a
// configuration the lists stay as they are, and palettes built from empty lists have no images.
void EditField::ReadPaletteCodes()
{
    if (!mainConfig)
        return;
    landscapeCodes = mainConfig->GetIntList("landscape", ' ');
    goodiesCodes = mainConfig->GetIntList("goodies", ' ');
    enemiesCodes = mainConfig->GetIntList("enemies", ' ');
}

// Overwrites the control fields without releasing what they held, so they must be null or already
// dropped by DeleteControls. The scroll buttons are not made here but in BuildScrollButtons.
void EditField::BuildControls(const ThemeClips& themeClips)
{
    backgroundClip = new OClip(Look(Looks::Background));
    backgroundClip->z = BackgroundDepth;
    if (engine)
        engine->AddClip(backgroundClip);

    zoom2Box = MakeControl<OClipCheckBox>(engine, Look(Looks::Zoom2), 711, 385, false);
    zoom4Box = MakeControl<OClipCheckBox>(engine, Look(Looks::Zoom4), 756, 385, false);
    // Matches the initial zoom of 2. Checking the box only sets its look; the zoom itself changes
    // through ChangeZoom.
    zoom2Box->Check();
    drawBox = MakeControl<OClipCheckBox>(engine, Look(Looks::Draw), 711, 420, false);
    eraseBox = MakeControl<OClipCheckBox>(engine, Look(Looks::Erase), 756, 420, false);
    drawBox->Check();
    // The mode and the checked box are set together, as OnButton does, because neither follows
    // from the other.
    drawMode = 1;

    saveButton = MakeControl<OClipButton>(engine, Look(Looks::Save), 635, 562, true);
    newButton = MakeControl<OClipButton>(engine, Look(Looks::New), 675, 562, true);
    deleteButton = MakeControl<OClipButton>(engine, Look(Looks::Delete), 715, 562, true);
    firstButton = MakeControl<OClipButton>(engine, Look(Looks::First), 647, 540, false);
    previousButton = MakeControl<OClipButton>(engine, Look(Looks::Previous), 681, 540, false);
    nextButton = MakeControl<OClipButton>(engine, Look(Looks::Next), 716, 540, false);
    lastButton = MakeControl<OClipButton>(engine, Look(Looks::Last), 751, 540, false);
    growTopButton = MakeControl<OClipButton>(engine, Look(Looks::GrowTop), 660, 380, true);
    growRightButton = MakeControl<OClipButton>(engine, Look(Looks::GrowRight), 687, 407, true);
    growBottomButton = MakeControl<OClipButton>(engine, Look(Looks::GrowBottom), 660, 435, true);
    growLeftButton = MakeControl<OClipButton>(engine, Look(Looks::GrowLeft), 633, 407, true);
    shrinkTopButton = MakeControl<OClipButton>(engine, Look(Looks::ShrinkTop), 660, 397, true);
    shrinkRightButton = MakeControl<OClipButton>(engine, Look(Looks::ShrinkRight), 670, 407, true);
    shrinkBottomButton = MakeControl<OClipButton>(engine, Look(Looks::ShrinkBottom), 660, 418, true);
    shrinkLeftButton = MakeControl<OClipButton>(engine, Look(Looks::ShrinkLeft), 650, 407, true);
    saveAndTestButton = MakeControl<OClipButton>(engine, Look(Looks::SaveAndTest), 755, 562, true);

    // Made without MakeControl: pixelExact keeps its default, and the text style and box are
    // complete before the screen receives the control.
    nameBox = new OClipEdit();
    if (const OClip* look = Look(Looks::NameBox))
        nameBox->CopyFrom(look);
    nameBox->x = 650;
    nameBox->y = 457;
    nameBox->style.textColour = 0xFEFEFE;
    nameBox->style.pointSize = 13;
    nameBox->marginX = 5;
    nameBox->marginY = 3;
    // The margins come off the full 195 by 30 field, which leaves 190 by 27 for the text, so that
    // margin and box together end at the edge of the field.
    nameBox->boxWidth = 195 - 5;
    nameBox->boxHeight = 30 - 3;
    if (engine)
        engine->AddControl(nameBox);

    levelNumber = new AClipNum(engine, Look(Looks::Digits), 0, 4, 725.0, 502.0, 5, 0);
    // The 5 here and the 10 of the next bar agree with the ranges of the monster settings, 0..4
    // and 0..9.
    aggressivenessBar = new AProgressBar(engine, 5, 638, 337, 0, 13, Look(Looks::Segment));
    aggressivenessBar->SetValue(0);
    intellectBar = new AProgressBar(engine, 10, 635, 361, 0, 1, Look(Looks::Segment));
    intellectBar->SetValue(0);

    OClip* marker = InvisibleMarker();
    // The visible area and a single entry are both 100 by 20, so one theme shows at a time and the
    // list's first entry is the chosen one. The marker is deleted right after construction, so the
    // list must not keep the pointer.
    themeList = new ImageList(engine, themeClips, Look(Looks::ThemePrevious), Look(Looks::ThemeNext), marker, 667,
                              16, 100, 20, 100, 20);
    delete marker;
    themeList->SetButtonPositions(636, 13, 767, 13);
    // ThemeName uses the selector's position as an index into these names, so they must stand in
    // the same order as themeClips.
    themeNames.assign(ThemeNames::All.begin(), ThemeNames::All.end());
}

// The four buttons form a cross around (660, 500), each 20 pixels from its centre.
void EditField::BuildScrollButtons()
{
    scrollUpButton = MakeControl<OClipButton>(engine, Look(Looks::ScrollUp), 660, 480, true);
    scrollDownButton = MakeControl<OClipButton>(engine, Look(Looks::ScrollDown), 660, 520, true);
    scrollLeftButton = MakeControl<OClipButton>(engine, Look(Looks::ScrollLeft), 640, 500, true);
    scrollRightButton = MakeControl<OClipButton>(engine, Look(Looks::ScrollRight), 680, 500, true);
}

void EditField::DeleteControls()
{
    // The array holds copies of the pointers, so dropping the controls through it leaves the
    // fields dangling until they are set to null below. A new control needs a place both here and
    // in those assignments.
    OClipControl* controls[] = {zoom2Box, zoom4Box, drawBox, eraseBox, saveButton, newButton, deleteButton,
                                firstButton, previousButton, nextButton, lastButton, growTopButton,
                                growRightButton, growBottomButton, growLeftButton, shrinkTopButton,
                                shrinkRightButton, shrinkBottomButton, shrinkLeftButton, saveAndTestButton,
                                nameBox, scrollUpButton, scrollDownButton, scrollLeftButton, scrollRightButton};
    for (OClipControl* control : controls)
        DropScreenControl(engine, control);
    zoom2Box = zoom4Box = drawBox = eraseBox = nullptr;
    saveButton = newButton = deleteButton = firstButton = previousButton = nextButton = lastButton = nullptr;
    growTopButton = growRightButton = growBottomButton = growLeftButton = nullptr;
    shrinkTopButton = shrinkRightButton = shrinkBottomButton = shrinkLeftButton = saveAndTestButton = nullptr;
    scrollUpButton = scrollDownButton = scrollLeftButton = scrollRightButton = nullptr;
    nameBox = nullptr;
    DropScreenClip(engine, backgroundClip);
    backgroundClip = nullptr;
    // The number display, the bars and the selector received the screen in their constructors and
    // were not added with AddControl here, so they are deleted directly.
    delete levelNumber;
    levelNumber = nullptr;
    delete aggressivenessBar;
    aggressivenessBar = nullptr;
    delete intellectBar;
    intellectBar = nullptr;
    // The theme names stay; with the selector gone, ThemeName falls back to entry 0.
    delete themeList;
    themeList = nullptr;
}

// Needs the thumbnails, the code lists and a clipOfCode already filled for the current theme,
// which is why ChangeTheme calls FillClipOfCode first. The palettes use the shared thumbnails,
// which outlast them and serve the next rebuild.
void EditField::BuildPalettes()
{
    DeletePalettes();
    for (int i = 0; i < 3; ++i) {
        std::vector<OClip*> images;
        for (int code : CodesOf(layers[i])) {
            const size_t tile = TileIndexOf(code);
            // A code without a thumbnail still gets a null entry. That keeps image k on code k of
            // the list; skipping it would make every later image stand for the wrong code.
            images.push_back(tile < thumbnails.size() ? thumbnails[tile] : nullptr);
        }
        const PalettePlace& place = palettePlaces[i];
        // An area of 90 by 90 with entries of 30 by 30 has room for three rows of three
        // thumbnails.
        auto* palette = new ImageList(engine, images, Look(Looks::PalettePrevious), Look(Looks::PaletteNext),
                                      Look(Looks::PaletteMarker), 664, place.top, 90, 90, 30, 30);
        palette->SetButtonPositions(place.prevX, place.prevY, place.nextX, place.nextY);
        if (!place.buttons)
            palette->HideButtons();
        if (layers[i] == PaletteLayer::Landscape)
            landscapePalette = palette;
        else if (layers[i] == PaletteLayer::Goodies)
            goodiesPalette = palette;
        else
            enemiesPalette = palette;
    }
    // activePalette is not touched by the rebuild, so the marker comes back on the palette that
    // was in use before.
    if (ImageList* active = PaletteOf(activePalette))
        active->ShowMarker();
}

// May be called repeatedly, as ChangeTheme does when BuildPalettes follows: the pointers are null
// after the first call, and deleting null does nothing. Until the rebuild PaletteOf returns null,
// so callers must check its result.
void EditField::DeletePalettes()
{
    delete landscapePalette;
    delete goodiesPalette;
    delete enemiesPalette;
    landscapePalette = goodiesPalette = enemiesPalette = nullptr;
}

ImageList* EditField::PaletteOf(PaletteLayer layer) const
{
    switch (layer) {
    case PaletteLayer::Landscape:
        return landscapePalette;
    case PaletteLayer::Goodies:
        return goodiesPalette;
    case PaletteLayer::Enemies:
        return enemiesPalette;
    }
    return nullptr;
}

const std::vector<int>& EditField::CodesOf(PaletteLayer layer) const
{
    switch (layer) {
    case PaletteLayer::Goodies:
        return goodiesCodes;
    case PaletteLayer::Enemies:
        return enemiesCodes;
    case PaletteLayer::Landscape:
        // Landscape shares the return after the switch with any value outside the enumeration, so
        // there is a list to refer to in every case.
        break;
    }
    return landscapeCodes;
}

const std::string& EditField::ThemeName() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    // Has to come before the fallback to entry 0, which an empty list does not have.
    if (themeNames.empty())
        return none;
    const int index = themeList ? themeList->first : 0;
    // With 5 names, positions 0 to 4 are taken as they are, while 5 or -1 gives the first name.
    if (index < 0 || static_cast<size_t>(index) >= themeNames.size())
        return themeNames[0];
    return themeNames[static_cast<size_t>(index)];
}
