#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor/PaletteLayer.h"
#include "engine/base/LevelSetNames.h"
#include "game/ClipSets.h"
#include "game/EditorWorld.h"

class AClipNum;
class AProgressBar;
class ImageList;
class OClip;
class OClipButton;
class OClipCheckBox;
class OClipControl;
class OClipEdit;
class OConfig;
class OEngine;

// The level editor: a tile map whose cells hold the board being edited,
// every code but Floor as a fixed object in its cell and Floor as an empty
// cell, drawn with zoomed copies of the editor's tiles. It lives on the game
// screen (engine) together with its controls, receives that screen's ticks
// and input and never moves anything.
//
// Boards are built from whole rooms: 16 + 15k columns by 12 + 11m rows whose
// room border lines are walls, with a solid outer ring that painting never
// touches. Monster settings are kept by the CellKey of their cell.
//
// The game screen drives it as an EditorWorld: the forwarded input, the
// control each release clicked (OnButton), the answer of the yes/no box that
// delete and shrink ask (ApplyConfirmedAction), and testPlayRequested, set by
// a save-and-test whose save succeeded. A change over unsaved edits asks
// "Lose unsaved changes?", whose yes makes the change.
class EditField : public EditorWorld {
public:
    // Commands waiting for the yes/no box.
    uint8_t pendingDelete = 0;
    uint8_t pendingShrinkTop = 0;
    uint8_t pendingShrinkBottom = 0;
    uint8_t pendingShrinkLeft = 0;
    uint8_t pendingShrinkRight = 0;
    // A new board standing in for the custom level it names, one that could
    // not be opened now (the disk failed to read it, or a change cut short
    // has still to move it): Next tries that level again, Previous steps to
    // the one before it. "" for any other board.
    std::string standsFor;
    uint8_t painting = 0;            // the left button went down on the board and is not yet released
    // The board cell under the stroke's last point, on the board or off it.
    int strokeColumn = 0;
    int strokeRow = 0;
    // The board's cells, theme or size changed since it was loaded, made or
    // saved; the name box's text is compared with storedOwnerName instead.
    uint8_t changed = 0;
    std::string storedOwnerName;
    OConfig* mainConfig = nullptr;   // palettes' code lists and themes' clip lists; not owned
    PaletteLayer activePalette = PaletteLayer::Landscape;
    ImageList* landscapePalette = nullptr;  // owned, as every palette and the theme selector
    std::vector<int> landscapeCodes;
    ImageList* goodiesPalette = nullptr;
    std::vector<int> goodiesCodes;
    ImageList* enemiesPalette = nullptr;
    std::vector<int> enemiesCodes;
    ImageList* themeList = nullptr;  // its first is the board's theme
    std::vector<std::string> themeNames;
    const EditorTileClips* editorTileClips = nullptr;  // the source tiles; not owned
    std::vector<OClip*>* zoomTiles = nullptr;          // halfTiles or quarterTiles
    std::vector<OClip*> halfTiles;                     // owned
    std::vector<OClip*> quarterTiles;                  // owned
    std::vector<OClip*> thumbnails;                    // the palettes' 30-pixel tiles; owned
    const InterfaceClips* interfaceClips = nullptr;    // looks of the controls; not owned
    std::map<int, int> clipOfCode;   // CellCode -> index into the editor tiles, by theme
    OClip* backgroundClip = nullptr;
    OClipCheckBox* zoom2Box = nullptr;
    OClipCheckBox* zoom4Box = nullptr;
    OClipCheckBox* drawBox = nullptr;
    OClipCheckBox* eraseBox = nullptr;
    uint8_t drawMode = 1;            // 1 paints the selected code, 0 erases
    OClipButton* growTopButton = nullptr;
    OClipButton* growRightButton = nullptr;
    OClipButton* growBottomButton = nullptr;
    OClipButton* growLeftButton = nullptr;
    OClipButton* shrinkTopButton = nullptr;
    OClipButton* shrinkRightButton = nullptr;
    OClipButton* shrinkBottomButton = nullptr;
    OClipButton* shrinkLeftButton = nullptr;
    OClipButton* scrollUpButton = nullptr;   // scroll while held
    OClipButton* scrollDownButton = nullptr;
    OClipButton* scrollLeftButton = nullptr;
    OClipButton* scrollRightButton = nullptr;
    OClipButton* saveButton = nullptr;
    OClipButton* newButton = nullptr;
    OClipButton* nextButton = nullptr;
    OClipButton* previousButton = nullptr;
    OClipButton* firstButton = nullptr;
    OClipButton* lastButton = nullptr;
    OClipButton* deleteButton = nullptr;
    OClipButton* saveAndTestButton = nullptr;
    AClipNum* levelNumber = nullptr;
    OClipEdit* nameBox = nullptr;    // the author's name
    AProgressBar* aggressivenessBar = nullptr;  // given to monsters painted next
    AProgressBar* intellectBar = nullptr;
    std::map<std::string, int> aggressiveness;  // 0..4 by CellKey; the same keys as intellect
    std::map<std::string, int> intellect;       // 0..9
    int viewColumn = 0;              // the view's first cell, as SetView wrote it back
    int viewRow = 0;
    int zoom = 2;                    // 2 or 4

    // Ticks counted by Step, shared by every editor for the whole run.
    static unsigned scrollTickCounter;

    // The game screen's configuration and clip sets stay the screen's. A
    // fileName of "" opens the first custom level, or a new board when the
    // custom set is empty.
    EditField(OConfig* mainConfig, OEngine* screen, const EditorTileClips& editorTileClips,
              const InterfaceClips& interfaceClips, const ThemeClips& themeClips, const std::string& fileName);
    ~EditField() override;

    // Tile-map overrides.
    // Reads a level file's tree into the board (the editor passes "level").
    // A file that does not name itself (CheckLevelSet) or whose grid the map
    // refuses is refused (RefuseLevel): false, and should the program go
    // on, the board starts anew.
    bool Load(OConfig* level, const char* prefix) override;
    OMapObject* CreateObject(int code) override;
    void AttachClip(OMapObject* object) override;
    bool IsPassable(OMapObject* mover, OMapObject* other) override;
    // Scrolls one cell every third tick while a scroll button is held.
    void Step(int ms) override;
    void OnTurn(OMapObject* mover) override;
    void OnReachCenter(OMapObject* mover, OMapObject* cellObject) override;
    void OnTouch(OMapObject* mover, OMapObject* neighbour) override;
    void OnUntouch(OMapObject* mover, OMapObject* neighbour) override;
    void OnOverlap(OMapObject* mover, OMapObject* other) override;
    void UpdateObject(OMapObject* object, int ms) override;
    void OnBlocked(OMapObject* mover) override;
    bool IsFixedCode(int code) override;
    bool IsMovingCode(int code) override;
    int BackgroundCode() override;

    // What the game screen forwards, in the play field's order.
    void OnKeyDown(int virtualKey, int modifiers) override;
    void OnKeyUp(int virtualKey, int modifiers) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    // The command of the control a release clicked (or null), before the
    // release itself; any other control goes to the palettes, the bars and
    // the theme selector.
    void OnButton(OClipControl* clicked) override;
    // Runs the first pending command (delete, then shrink top, bottom,
    // left, right) and clears its flag.
    void ApplyConfirmedAction() override;

    // The commands behind the controls.
    // The view redrawn at zoom 2 or 4, its first cell kept (clamped).
    void ChangeZoom(int zoom);
    // The board's cells drawn with the theme the selector shows, the
    // palettes rebuilt for it.
    void ChangeTheme();
    // Replaces the board by a custom level file.
    void LoadName(const std::string& name);
    // Replaces the board by a custom level file, or by a new board for "".
    void ReplaceBoard(const std::string& name);
    // ReplaceBoard, when that would lose unsaved edits only on a yes to
    // "Lose unsaved changes?".
    void ReplaceBoardAsking(const std::string& name);
    // Edits since the board was loaded, made or saved (the author's name too).
    bool HasUnsavedChanges() const override;
    // The board as it is now counts as stored.
    void MarkStored();
    // Records the command, clearing every other.
    void RecordPending(uint8_t& pending);
    // RecordPending, then opens the yes/no box.
    void AskToConfirm(uint8_t& pending);
    // Deletes the board's level (CustomLevelSet::Delete), renumbers the set
    // and shows the level that took its number, else the one before, else a
    // new board. A file that cannot be deleted is said so and changes
    // nothing; the board's number follows an older change finished first.
    // A renumbering that cannot be finished leaves its levels for the next
    // opening: the level below them is shown, else a new board.
    void DeleteLevel();

    // Board operations. Those that change cells or the view (PlaceCode
    // aside) expect the view hidden and are followed by SetView (&viewColumn,
    // &viewRow); Load and NewBoard expect the palettes deleted and the map
    // cleared, and build the palettes anew.
    void BuildZoomTiles();
    void SetZoom(int zoom);
    // A new one-room board in the selected theme.
    void NewBoard();
    // Reads, checks and loads a level file onto the board; a file that
    // does not read or load is refused (RefuseLevel). False then. A level
    // that a renumbering cut short has still to move is neither read nor
    // refused: the renumbering is finished first, name following its level,
    // and where it cannot be, a new board stands in its place (StandIn).
    // So does one the disk fails to read, with a message naming it and why.
    bool OpenLevel(const std::string& name);
    // A new board in place of the level name names, which stays as it is.
    void StandIn(const std::string& name);
    void BuildPalettes();
    void DeletePalettes();
    // Paints the active palette's code (or erases) at a screen point of the view.
    void PaintAt(int x, int y);
    // Paints every cell on the straight line from the stroke's last point to
    // the screen point (that one excluded, the new one included), as far as
    // the line crosses the board in view; the point becomes the last one.
    void PaintStrokeTo(int x, int y);
    // Paints or erases one cell of the view; border and off-board cells are refused.
    void PaintCell(int column, int row);
    // Paints or erases one cell; the board keeps one hero.
    void PlaceCode(int column, int row, int code);
    // Each adds one line of rooms; nothing happens when the board would
    // then be larger than the tile map takes (OMap::MaxWidth, MaxHeight).
    void GrowTop();
    void GrowRight();
    void GrowBottom();
    void GrowLeft();
    // Each removes one line of rooms; nothing happens to a board one room
    // wide (high) or one that is not made of whole rooms.
    void ShrinkTop();
    void ShrinkRight();
    void ShrinkBottom();
    void ShrinkLeft();
    // Moves both monster maps by whole cells; keys that leave the board go.
    void ShiftMonsterKeys(int dx, int dy);

    // The theme the selector shows (its first, or entry 0 beyond the names).
    const std::string& ThemeName() const;
    // The palette of a layer and its code list.
    ImageList* PaletteOf(PaletteLayer layer) const;
    const std::vector<int>& CodesOf(PaletteLayer layer) const;
    // The code of a cell: its object's, or Floor for an empty one.
    int CodeAt(int column, int row);

    // The custom level set, numbered from 0000 without gaps in "custom".
    // At most 9999 levels, 0000 to 9998.
    static constexpr int LastCustomNumber = LevelSetNames::HighestNumber - 1;
    // "custom/lev%04d.cfg" of the number.
    static std::string CustomLevelName(int number);
    // Exactly a name of that form.
    static bool IsCustomLevelName(const std::string& name);
    // The number a level path carries at characters 10 to 13 (both set
    // names are six characters), or -1 when they are no four digits.
    static int LevelNumberOf(const std::string& name);
    // The number in fileName, or -1 for none.
    int FileNumber() const;
    // The first custom level numbered above after's number ("": from
    // 0000), or "" when there is none up to 9999. Whatever stands under a
    // level's name is a level: a folder or a FIFO there is one that cannot
    // be read, refused when it is opened.
    static std::string NextCustomLevel(const std::string& after);
    // The first custom level numbered below before's number ("": from
    // 9999 down), or "" when there is none down to 0000.
    static std::string PreviousCustomLevel(const std::string& before);
    // Renumbers the custom set to 0000, 0001, ... in the order of the
    // numbers, each gap closed as one recorded change
    // (CustomLevelSet::CloseGaps); returns the new name of the last level
    // moved, or "" when none moved. Nothing replaces another file. A move
    // that fails stops the renumbering, which the next opening takes up
    // again. When follow names a level that moves, it is set to the level's
    // new name.
    static std::string CompactCustomSet(std::string* follow = nullptr);
    // Writes the board into its level file, whole or not at all. A board
    // without a custom file of its own takes the next number at the end of
    // the compacted set. False, with a message and every file as it was,
    // when the write fails or the set is full.
    bool Save();
    // The level-number display shows FileNumber, or 0 without one.
    void ShowLevelNumber();

    // The level set check: true when the level's "editor.set" and
    // "editor.num" name fileName; otherwise the level is refused.
    bool CheckLevelSet(OConfig* level);
    // What happens to a level file the editor cannot open: the message
    // "Corrupted levels set was found.", the custom file set aside
    // ("custom/levNNNN.cfg.bad") so that the next start does not stop on it
    // again, with a note naming both on standard error, as in play, and the
    // end of the program through levelRefusedExit.
    void RefuseLevel();
    // Ends the program after a refused level; the game screen installs one
    // that saves the options first. The default exits with code 255.
    static void (*levelRefusedExit)();

private:
    void BuildThumbnails();
    void ReadPaletteCodes();
    void BuildControls(const ThemeClips& themeClips);
    void BuildScrollButtons();
    void DeleteControls();
    // The board the editor opens with: fileName, else the first custom
    // level, else a new board; a new board too where that level waits for
    // a renumbering that cannot be finished now.
    void OpenFirstBoard();
    // An interface clip, or null beyond the set.
    OClip* Look(int index) const;
    // The index into the editor tiles of a code in the current theme.
    size_t TileIndexOf(int code) const;
    void FillClipOfCode(const std::string& theme);
    // Empties a cell: its clip leaves the screen, the object and the
    // monster settings of the cell go.
    void EmptyCell(int column, int row);
    // A new object of the code in an empty cell, with the bars' settings
    // from the enemies palette; the board keeps one hero.
    void PutObject(int column, int row, int code);
    // The board cell under a screen point of the view; false off the board.
    bool CellOfPoint(int x, int y, int& column, int& row) const;
    // The cell under any screen point, as the view's grid runs on beyond it.
    void CellUnder(int x, int y, int& column, int& row) const;
    // Replaces the grid by one of the new size whose cell (c, r) is the old
    // cell (c - dx, r - dy); old cells outside it are deleted with their settings.
    void Regrid(int newWidth, int newHeight, int dx, int dy);
    void WallCell(int column, int row);
    // The board as a level file's tree, without the two editor keys.
    void StoreBoard(OConfig& level);
    bool WholeRoomsWide() const;
    bool WholeRoomsHigh() const;
};
