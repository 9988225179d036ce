#pragma once

#include <cstddef>
#include <vector>

#include "engine/map/OMapObject.h"

class OClip;
class OConfig;
class OEngine;

// The abstract tile map: a grid of cells each empty or holding one fixed
// object, a list of moving objects that travel from cell to cell, and a view
// of one page (room) of the grid on a screen. Objects in view get clips from
// the subclass; the subclass supplies every rule through the pure virtuals.
//
// A page is innerColumns + 2 by innerRows + 2 cells; neighbouring pages share
// their border column or row, so pages start every innerColumns + 1 columns
// and innerRows + 1 rows. The view is one page large.
//
// Rules never add or delete objects during a step: they queue them in
// pendingAdditions and pendingRemovals, applied by FlushPending at the end of
// the step; a queued object keeps receiving callbacks until then.
//
// Levels carry a blocking outer ring, but a level file is outside input:
// every neighbour read goes through CellAt, which answers outerWall outside
// the grid, and the step never lets a mover enter a cell outside the grid.
class OMap {
public:
    // Level files hold the cell codes 0..CodeCount - 1.
    static constexpr int CodeCount = 47;
    // The largest grid Load takes, in cells: 25 x 25 rooms of 15 x 11 cell
    // steps. Every tick visits every cell and the monsters' distance map
    // covers the grid twice a second: a tick of a level this large, the
    // distance map included, stays under 2 ms (bench/LargestLevelTickBench).
    static constexpr int MaxWidth = 25 * 15 + 1;
    static constexpr int MaxHeight = 25 * 11 + 1;

    OEngine* engine = nullptr;   // shows the clips; not owned
    int originY = 0;             // screen position of the view's top-left corner
    int originX = 0;
    int width = 0;               // in cells
    int height = 0;
    int innerColumns = 0;
    int innerRows = 0;
    // The inner size of the rooms a grid is made of; 0 takes the page's
    // (innerColumns, innerRows). A map whose view is not one room (the
    // editor's) sets them apart.
    int roomColumns = 0;
    int roomRows = 0;
    int page = 0;                // last shown by ShowPage
    int viewLeft = 0;            // the view's first cell
    int viewTop = 0;
    int cellWidth = 0;           // in pixels
    int cellHeight = 0;
    std::vector<OMapObject*> cells;       // row-major, null = empty; owned
    std::vector<OClip*> background;       // one tile per view cell, row-major; the screen owns the clips
    std::vector<OMapObject*> movers;      // stepped in this order; owned
    std::vector<OMapObject*> pendingRemovals;
    std::vector<OMapObject*> pendingAdditions;  // owned until flushed
    // What CellAt answers outside the grid: code 0, the level's solid wall,
    // with a hit box of one cell. The step treats it as blocking every mover.
    OMapObject outerWall;

    // The subclass sets engine, origin, cell size and the inner size before Load.
    OMap() = default;
    OMap(const OMap&) = delete;
    OMap& operator=(const OMap&) = delete;

    // Clear; objects still queued for addition are deleted with the map.
    virtual ~OMap();
    // Builds the grid, the movers and the background from prefix + ".map"
    // (codes separated by ',') and prefix + ".width". Refuses (false, map
    // left empty) a grid narrower or shorter than one room (the view's size
    // unless roomColumns and roomRows say otherwise), a code count that
    // is not a whole number of rows, a grid that is not made of whole rooms
    // (k * (room columns + 1) + 1 wide, m * (room rows + 1) + 1 high: rooms
    // share their border lines), a grid wider than MaxWidth or higher than
    // MaxHeight, or a geometry without pages. A code
    // outside 0..CodeCount - 1 counts as the background (floor) code.
    // Shows nothing of the grid: the caller then shows a page or a view.
    virtual bool Load(OConfig* cfg, const char* prefix);
    // A new object of the code with hit box, depth, state and timer set;
    // the map sets column and row.
    virtual OMapObject* CreateObject(int code) = 0;
    // Makes the object's clip (clip field); the map adds and places it.
    virtual void AttachClip(OMapObject* object) = 0;
    // May the mover enter the cell of other (a fixed neighbour or a mover
    // standing there)? May have side effects.
    virtual bool IsPassable(OMapObject* mover, OMapObject* other) = 0;
    // The movement and contact step: every mover once, then the timed fixed
    // objects, then FlushPending. Velocities count per call; ms only reaches
    // UpdateObject.
    virtual void Step(int ms);
    // The mover's motion was just replaced by its request.
    virtual void OnTurn(OMapObject* mover) = 0;
    // The mover passed its cell's centre this step and that cell holds cellObject.
    virtual void OnReachCenter(OMapObject* mover, OMapObject* cellObject) = 0;
    // The mover's hit box began / ceased to overlap a fixed neighbour.
    virtual void OnTouch(OMapObject* mover, OMapObject* neighbour) = 0;
    virtual void OnUntouch(OMapObject* mover, OMapObject* neighbour) = 0;
    // Once per step while the mover overlaps a fixed object of its cell or a
    // neighbour cell, and for a mover later in the list that it overlaps.
    virtual void OnOverlap(OMapObject* mover, OMapObject* other) = 0;
    // Once per step for every mover and every fixed object whose timer is 0 or more.
    virtual void UpdateObject(OMapObject* object, int ms) = 0;
    // The mover was stopped at its centre by an obstacle ahead; every step
    // while it stays.
    virtual void OnBlocked(OMapObject* mover) = 0;
    virtual bool IsFixedCode(int code) = 0;
    virtual bool IsMovingCode(int code) = 0;
    // The code whose clip lies under every view cell.
    virtual int BackgroundCode() = 0;

    // Back to the state before Load, geometry kept: hides the view, deletes
    // every object (queued additions too) and the background.
    void Clear();
    void BuildBackground();
    // Marks the background clips dead (the screen drops them) and forgets them.
    void FreeBackground();
    // Keeps the view inside the map, writes the clamped first cell back and
    // shows what comes into view. Removes nothing: hide a shown view first.
    void SetView(int* column, int* row);
    void ShowPage(int n);
    void ShowPageOf(OMapObject* object);
    // Takes every clip of the view off the screen; the background stays.
    void HideView();
    void HidePage();
    // The page holding the object's position (its cell's top-left corner
    // plus its offset).
    int PageOf(const OMapObject* object) const;
    // Pages per map row, at least 1.
    int PagesPerRow() const;
    void PlaceClip(OMapObject* object);
    void RefreshMovers();
    // Move the view by one cell (fixed objects only); return the new
    // viewTop (down, up) or viewLeft (right, left).
    int ScrollDown();
    int ScrollUp();
    int ScrollRight();
    int ScrollLeft();
    // Adds a mover at once, in front of all others; only between steps.
    void AddMoving(OMapObject* object);
    // Applies the queued removals, then the queued additions.
    void FlushPending();
    // False when a mover standing in the cell (dx, dy) away is not passable for the object.
    bool CanMoveTo(OMapObject* object, int dx, int dy);
    // Hit boxes overlap (strictly), centres with offsets.
    bool Overlaps(const OMapObject* a, const OMapObject* b) const;

    // The one cell accessor for neighbour reads: the cell's fixed object or
    // null inside the grid, &outerWall outside it.
    OMapObject* CellAt(int column, int row)
    {
        return Contains(column, row) ? cells[static_cast<size_t>(row) * static_cast<size_t>(width) +
                                             static_cast<size_t>(column)]
                                     : &outerWall;
    }
    bool Contains(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < width && row < height &&
               cells.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    }
    bool IsOuterWall(const OMapObject* object) const { return object == &outerWall; }

    bool CellInView(int c, int r) const;
    bool CellInViewWithMargin(int c, int r) const;
    bool InPage(const OMapObject* object, int n) const;
    bool CellInPageWithMargin(int c, int r, int n) const;
    bool InView(const OMapObject* object) const;
    bool InViewWithMargin(const OMapObject* object) const;
    bool InPageWithMargin(const OMapObject* object, int n) const;

private:
    void StepMover(size_t index, int ms);
    // The mover may go into the cell: empty, or its fixed object passable.
    bool MayEnterFixed(OMapObject* mover, int column, int row);
    // The fixed object of a cell inside the grid that the mover overlaps, or null.
    OMapObject* OverlappedFixed(const OMapObject* mover, int column, int row);
    // Gives a newly visible object its clip on the screen.
    void ShowObject(OMapObject* object);
    // Takes the object's clip off the screen, which deletes it.
    void DropClip(OMapObject* object);
    // For the fixed objects of a block of cells (edges included).
    void ShowCells(int firstColumn, int lastColumn, int firstRow, int lastRow);
    void DropCells(int firstColumn, int lastColumn, int firstRow, int lastRow);
    void ShiftClips(int firstColumn, int lastColumn, int firstRow, int lastRow, double dx, double dy);
    int LastViewColumn() const { return viewLeft + innerColumns + 1; }
    int LastViewRow() const { return viewTop + innerRows + 1; }
    bool Loaded() const;
};
