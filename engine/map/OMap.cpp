/*
 * Holds a tile map as a grid with at most one fixed object per cell plus a list of movers, and
 * shows a window of it through engine clips. Load builds the objects and the background, SetView
 * or ShowPage picks the window, and the Scroll methods move it by one cell. Clips exist for
 * display and are dropped and remade as cells leave and enter the window, while the objects stay
 * until Clear or FlushPending deletes them. viewLeft and viewTop are shared by all the placing and
 * visibility tests, so their update is ordered carefully against dropping and showing.
 */
#include "engine/map/OMap.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/clip/OClip.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"

namespace {

bool IsHorizontal(const Motion& motion) { return motion.axis == MotionAxis::Horizontal; }

// Page and cell products are computed in long long and narrowed here, so a huge page number
// saturates instead of wrapping.
int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Toward zero, held inside int's range (positions set by rules can be anything).
int TruncToInt(double value)
{
    // NaN is the one value unequal to itself; it would pass through the clamp, and its conversion
    // to int is undefined.
    if (!(value == value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Pixel centre on the map, not the screen. Column 3 with 32-pixel cells gives 112, and a
// horizontal offset of -5 makes it 107; a vertical mover's offset leaves x alone.
double CentreX(const OMapObject* o, int cellWidth)
{
    double x = (o->column + 0.5) * cellWidth;
    return IsHorizontal(o->motion) ? x + o->motion.offset : x;
}

double CentreY(const OMapObject* o, int cellHeight)
{
    double y = (o->row + 0.5) * cellHeight;
    return IsHorizontal(o->motion) ? y : y + o->motion.offset;
}

// Both ends count as inside. The long long parameters let callers add margins to int coordinates
// without overflow.
bool Between(long long low, long long value, long long high) { return low <= value && value <= high; }

// Calls fn with the fixed object of every cell of the block (edges
// included) that lies in the grid and holds one, row by row.
template <class Fn>
void ForEachFixed(OMap& map, int firstColumn, int lastColumn, int firstRow, int lastRow, Fn fn)
{
    for (int y = firstRow; y <= lastRow; ++y) {
        for (int x = firstColumn; x <= lastColumn; ++x) {
            // Lets callers pass a window that reaches past the grid, as happens when the map is
            // smaller than the view.
            if (!map.Contains(x, y))
                continue;
            if (OMapObject* object = map.CellAt(x, y))
                fn(object);
        }
    }
}

}  // namespace

OMap::~OMap()
{
    Clear();
}

bool OMap::Loaded() const
{
    // Queued objects count as well, so a Load on a map with nothing but a queue still clears and
    // deletes them.
    return !cells.empty() || !movers.empty() || !background.empty() || !pendingAdditions.empty() ||
           !pendingRemovals.empty();
}

bool OMap::Load(OConfig* cfg, const char* prefix)
{
    // Runs before the checks, so a refused load leaves an empty map rather than the previous one.
    if (Loaded())
        Clear();
    if (!cfg || !prefix || innerColumns < 0 || innerRows < 0 || cellWidth < 1 || cellHeight < 1)
        return false;
    const std::string base(prefix);
    // The width first: a grid too wide is refused before its codes are read.
    const int w = cfg->GetInt((base + ".width").c_str(), 0);
    if (w > MaxWidth)
        return false;
    const std::vector<int> codes = cfg->GetIntList((base + ".map").c_str(), ',');

    // At least one room must fit: that also keeps every page formula away
    // from a division by zero. Ragged grids are refused rather than cut.
    const long long roomStepX = (roomColumns > 0 ? roomColumns : innerColumns) + 1LL;
    const long long roomStepY = (roomRows > 0 ? roomRows : innerRows) + 1LL;
    // The width test comes first and guarantees w is at least 2 before it is used as a divisor. An
    // empty code list passes here but gives a height of 0, which the height test refuses.
    if (w < roomStepX + 1 || codes.size() % static_cast<size_t>(w) != 0 || codes.size() > INT_MAX)
        return false;
    if (codes.size() / static_cast<size_t>(w) > static_cast<size_t>(MaxHeight))
        return false;
    const int h = static_cast<int>(codes.size() / static_cast<size_t>(w));
    if (h < roomStepY + 1)
        return false;
    // Anything but whole rooms leaves cells that no room shows, where a
    // mover would walk off the view.
    if ((w - 1) % roomStepX != 0 || (h - 1) % roomStepY != 0)
        return false;

    // From here on nothing is refused, so the members change only once the whole grid has been
    // accepted. With a room step of 11, for instance, the accepted widths are 12, 23, 34 and so
    // on, because neighbouring rooms share a border column.
    width = w;
    height = h;
    outerWall.hitWidth = cellWidth;
    outerWall.hitHeight = cellHeight;
    cells.assign(codes.size(), nullptr);
    const int floorCode = BackgroundCode();
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const size_t i = static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c);
            int code = codes[i];
            // Unknown codes turn into floor, which also keeps them inside the code range for the
            // tests below.
            if (code < 0 || code >= CodeCount)
                code = floorCode;
            if (IsFixedCode(code)) {
                if (OMapObject* object = CreateObject(code)) {
                    object->column = c;
                    object->row = r;
                    cells[i] = object;
                }
            } else if (IsMovingCode(code)) {
                if (OMapObject* object = CreateObject(code)) {
                    object->column = c;
                    object->row = r;
                    // Movers live outside the grid; their cell in it stays null, so a fixed object
                    // may later be added there.
                    movers.push_back(object);
                }
            }
        }
    }
    BuildBackground();
    return true;
}

void OMap::Clear()
{
    // Must come first: it finds the clips through the objects and the current window, both of
    // which are gone further down.
    HideView();
    for (OMapObject*& object : cells) {
        delete object;
        object = nullptr;
    }
    cells.clear();
    FreeBackground();
    for (OMapObject* object : movers)
        delete object;
    movers.clear();
    // Removals name objects just deleted; a later flush must not match
    // their addresses against new objects.
    pendingRemovals.clear();
    for (OMapObject* object : pendingAdditions)
        delete object;
    pendingAdditions.clear();
    width = 0;
    height = 0;
    viewLeft = 0;
    viewTop = 0;
    page = 0;
}

// Makes one floor clip for each cell of the window, border included. These clips sit at fixed
// screen positions and do not move when the map scrolls.
void OMap::BuildBackground()
{
    FreeBackground();
    const int columns = innerColumns + 2;
    const int rows = innerRows + 2;
    background.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), nullptr);
    const int code = BackgroundCode();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // The object serves only to obtain a clip and its depth, and is deleted at the end of
            // the pass. If no clip results, the slot stays null.
            OMapObject* object = CreateObject(code);
            if (!object)
                continue;
            AttachClip(object);
            if (OClip* clip = object->clip) {
                // Centres the clip in its cell: with 32-pixel cells, a 24-pixel clip in column 2
                // lies at 2 * 32 + 4 = 68, plus the origin.
                clip->x = j * cellWidth + (cellWidth - clip->width) / 2 + originX;
                clip->y = i * cellHeight + (cellHeight - clip->height) / 2 + originY;
                clip->z = object->depth;
                background[static_cast<size_t>(i) * static_cast<size_t>(columns) + static_cast<size_t>(j)] = clip;
                if (engine)
                    engine->AddClip(clip);
            }
            delete object;
        }
    }
}

void OMap::FreeBackground()
{
    for (OClip* clip : background) {
        // The clips are marked as dead and not deleted here, since the engine holds them too; its
        // sweep of dead clips takes them out.
        if (clip)
            clip->lifetime = 0;
    }
    background.clear();
}

// Reuses a clip the object already has and sets its depth but not its position. ShowCells places
// fixed objects right afterwards; movers get their position from RefreshMovers.
void OMap::ShowObject(OMapObject* object)
{
    if (!object->clip)
        AttachClip(object);
    if (!object->clip)
        return;
    object->clip->z = object->depth;
    if (engine)
        engine->AddClip(object->clip);
}

void OMap::DropClip(OMapObject* object)
{
    if (!object->clip)
        return;
    if (engine)
        engine->RemoveClip(object->clip, true);
    // The engine has been told to remove the clip, so the pointer must not survive; a null here
    // makes ShowObject attach a new one.
    object->clip = nullptr;
}

void OMap::ShowCells(int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    ForEachFixed(*this, firstColumn, lastColumn, firstRow, lastRow, [this](OMapObject* object) {
        ShowObject(object);
        PlaceClip(object);
    });
}

void OMap::DropCells(int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    ForEachFixed(*this, firstColumn, lastColumn, firstRow, lastRow, [this](OMapObject* object) { DropClip(object); });
}

// Both arguments are in and out: they return the corner really used. Clips of an earlier window
// are not dropped here, so HideView has to run before, while viewLeft and viewTop still describe
// that window.
void OMap::SetView(int* column, int* row)
{
    long long c = *column;
    long long r = *row;
    // The far edge is limited first and zero last, so a map smaller than the window starts at 0.
    // With width 23 and innerColumns 10, column 15 becomes 11.
    if (c + innerColumns + 2 > width)
        c = static_cast<long long>(width) - innerColumns - 2;
    if (r + innerRows + 2 > height)
        r = static_cast<long long>(height) - innerRows - 2;
    if (c < 0)
        c = 0;
    if (r < 0)
        r = 0;
    *column = static_cast<int>(c);
    *row = static_cast<int>(r);
    // Set before anything is shown, because PlaceClip and the visibility tests read them.
    viewLeft = *column;
    viewTop = *row;

    ShowCells(viewLeft, LastViewColumn(), viewTop, LastViewRow());
    for (size_t i = 0; i < movers.size(); ++i) {
        if (InViewWithMargin(movers[i]))
            ShowObject(movers[i]);
    }
    RefreshMovers();
}

// Pages overlap by their border column, hence the minus one: width 23 with innerColumns 10 gives
// 22 / 11 = 2. The minimum of 1 protects the callers that divide by it, even on an empty map.
int OMap::PagesPerRow() const
{
    const int p = (width - 1) / (innerColumns + 1);
    return p < 1 ? 1 : p;
}

// Pages count row by row. With 2 pages per row and an inner size of 10 by 8, page 3 starts at
// column 11, row 9. The page member keeps n as given, even where SetView limits the corner.
void OMap::ShowPage(int n)
{
    const int p = PagesPerRow();
    page = n;
    int column = ClampToInt(static_cast<long long>(innerColumns + 1) * (n % p));
    int row = ClampToInt(static_cast<long long>(innerRows + 1) * (n / p));
    SetView(&column, &row);  // which places the movers too
}

void OMap::ShowPageOf(OMapObject* object)
{
    ShowPage(PageOf(object));
}

// Fixed objects are looked up in the current window alone, but all movers are checked, since one
// may have walked out of the window with its clip. The dead clips are then swept in one go.
void OMap::HideView()
{
    ForEachFixed(*this, viewLeft, LastViewColumn(), viewTop, LastViewRow(), [](OMapObject* object) {
        if (object->clip) {
            object->clip->lifetime = 0;
            object->clip = nullptr;
        }
    });
    for (OMapObject* object : movers)
        DropClip(object);
    if (engine)
        engine->RemoveDeadClips(true);
}

void OMap::HidePage()
{
    HideView();
}

// Works from the pixel position, so the offset can decide the page. With 32-pixel cells and
// innerColumns 10 a page is 352 pixels wide: a mover at column 11 with offset -4 is at 348 and
// still belongs to page column 0.
int OMap::PageOf(const OMapObject* object) const
{
    double x = static_cast<double>(object->column) * cellWidth;
    double y = static_cast<double>(object->row) * cellHeight;
    if (IsHorizontal(object->motion))
        x += object->motion.offset;
    else
        y += object->motion.offset;
    const int pageRow = TruncToInt(y / (static_cast<double>(innerRows + 1) * cellHeight));
    const int pageColumn = TruncToInt(x / (static_cast<double>(innerColumns + 1) * cellWidth));
    return ClampToInt(static_cast<long long>(pageRow) * PagesPerRow() + pageColumn);
}

// Screen position is the centring inset plus offset, distance from the window's corner and origin.
// A 24-pixel clip in a 32-pixel cell at column 12, with viewLeft 10 and a horizontal offset of 5,
// lies at 4 + 5 + 64 = 73 plus originX.
void OMap::PlaceClip(OMapObject* object)
{
    OClip* clip = object->clip;
    if (!clip)
        return;
    double dx = (cellWidth - clip->width) / 2;
    double dy = (cellHeight - clip->height) / 2;
    if (IsHorizontal(object->motion))
        dx += object->motion.offset;
    else
        dy += object->motion.offset;
    clip->x = dx + (static_cast<double>(object->column) - viewLeft) * cellWidth + originX;
    clip->y = dy + (static_cast<double>(object->row) - viewTop) * cellHeight + originY;
    clip->z = object->depth;
}

void OMap::RefreshMovers()
{
    for (OMapObject* object : movers) {
        if (InViewWithMargin(object))
            PlaceClip(object);
    }
}

// Moves clips that stay visible by a whole cell instead of placing them anew. Movers are not
// touched, so after a scroll they need RefreshMovers.
void OMap::ShiftClips(int firstColumn, int lastColumn, int firstRow, int lastRow, double dx, double dy)
{
    ForEachFixed(*this, firstColumn, lastColumn, firstRow, lastRow, [dx, dy](OMapObject* object) {
        if (object->clip) {
            object->clip->x += dx;
            object->clip->y += dy;
        }
    });
}

// Returns the top row after the step; an unchanged value means the map's edge was reached. With
// height 19 and innerRows 8 the last top row is 9.
int OMap::ScrollDown()
{
    if (viewTop + innerRows + 2 >= height)
        return viewTop;
    // The leaving row is dropped and the others shifted while viewTop still has its old value; the
    // entering row is shown after the change, so that PlaceClip uses the new corner.
    DropCells(viewLeft, LastViewColumn(), viewTop, viewTop);
    ShiftClips(viewLeft, LastViewColumn(), viewTop + 1, LastViewRow(), 0, -cellHeight);
    ++viewTop;
    ShowCells(viewLeft, LastViewColumn(), LastViewRow(), LastViewRow());
    return viewTop;
}

int OMap::ScrollUp()
{
    if (viewTop < 1)
        return viewTop;
    // Mirror of ScrollDown: the bottom row leaves, the rest move down, and the new top row appears
    // once viewTop has changed.
    DropCells(viewLeft, LastViewColumn(), LastViewRow(), LastViewRow());
    ShiftClips(viewLeft, LastViewColumn(), viewTop, LastViewRow() - 1, 0, cellHeight);
    --viewTop;
    ShowCells(viewLeft, LastViewColumn(), viewTop, viewTop);
    return viewTop;
}

int OMap::ScrollRight()
{
    if (viewLeft + innerColumns + 2 >= width)
        return viewLeft;
    // The same order applies sideways: drop and shift with the old viewLeft, then step, then show
    // the entering column.
    DropCells(viewLeft, viewLeft, viewTop, LastViewRow());
    ShiftClips(viewLeft + 1, LastViewColumn(), viewTop, LastViewRow(), -cellWidth, 0);
    ++viewLeft;
    ShowCells(LastViewColumn(), LastViewColumn(), viewTop, LastViewRow());
    return viewLeft;
}

int OMap::ScrollLeft()
{
    if (viewLeft < 1)
        return viewLeft;
    DropCells(LastViewColumn(), LastViewColumn(), viewTop, LastViewRow());
    ShiftClips(viewLeft, LastViewColumn() - 1, viewTop, LastViewRow(), cellWidth, 0);
    --viewLeft;
    ShowCells(viewLeft, viewLeft, viewTop, LastViewRow());
    return viewLeft;
}

// Takes effect at once and hands the object to the map, which deletes it in Clear. It goes to the
// front of the list, whereas queued movers are appended by FlushPending.
void OMap::AddMoving(OMapObject* object)
{
    if (!object)
        return;
    if (InViewWithMargin(object))
        ShowObject(object);
    movers.insert(movers.begin(), object);
}

void OMap::FlushPending()
{
    // Taken first: anything queued while the lists are applied waits for
    // the next flush.
    std::vector<OMapObject*> removals;
    removals.swap(pendingRemovals);
    std::vector<OMapObject*> additions;
    additions.swap(pendingAdditions);

    if (!removals.empty()) {
        // Sorted for the binary search; duplicates go so that the size can be compared with the
        // number of objects deleted.
        std::sort(removals.begin(), removals.end());
        removals.erase(std::unique(removals.begin(), removals.end()), removals.end());
        // Queued pointers are compared, never followed: one may name an
        // object that is already gone.
        std::vector<OMapObject*> deleted;
        auto listed = [&removals](OMapObject* o) { return std::binary_search(removals.begin(), removals.end(), o); };
        auto dispose = [&deleted](OMapObject* o) {
            // Guards against a second delete when the same object is met again, for example both
            // as a mover and in a cell.
            if (std::find(deleted.begin(), deleted.end(), o) != deleted.end())
                return;
            if (o->clip)
                o->clip->lifetime = 0;
            deleted.push_back(o);
            delete o;
        };
        // Closes the gaps in place and keeps the remaining movers in their order.
        size_t kept = 0;
        for (size_t i = 0; i < movers.size(); ++i) {
            OMapObject* o = movers[i];
            if (listed(o))
                dispose(o);
            else
                movers[kept++] = o;
        }
        movers.resize(kept);
        // The grid is scanned only if some queued pointer was not found among the movers. A stale
        // pointer causes the scan too, but matches nothing.
        if (deleted.size() < removals.size()) {
            for (OMapObject*& o : cells) {
                if (o && listed(o)) {
                    dispose(o);
                    o = nullptr;
                }
            }
        }
    }

    // Additions come after removals, so an object can take a cell freed in the same flush. The set
    // is asked before the object is read: a repeated pointer may name one that this loop has just
    // deleted.
    std::unordered_set<OMapObject*> seen;
    for (OMapObject* o : additions) {
        if (!o || !seen.insert(o).second)
            continue;
        if (IsFixedCode(o->code)) {
            if (!Contains(o->column, o->row)) {
                delete o;  // no cell to hold it
                continue;
            }
            OMapObject*& cell = cells[static_cast<size_t>(o->row) * static_cast<size_t>(width) +
                                      static_cast<size_t>(o->column)];
            // Already in its cell, so it must be kept; the next test would delete it as a rival.
            if (cell == o)
                continue;
            if (cell) {
                delete o;  // the cell is taken: the map keeps one object per cell
                continue;
            }
            if (CellInView(o->column, o->row)) {
                ShowObject(o);
                PlaceClip(o);
            }
            cell = o;
        } else {
            // Shown but not placed here; RefreshMovers gives it its position.
            if (InViewWithMargin(o))
                ShowObject(o);
            movers.push_back(o);
        }
    }

    // Takes out the clips that dispose marked, after both lists have been applied.
    if (!removals.empty() && engine)
        engine->RemoveDeadClips(true);
}

// dx and dy are in cells. Only movers registered in the target cell are considered, so fixed
// objects there have to be tested elsewhere, and offsets play no part.
bool OMap::CanMoveTo(OMapObject* object, int dx, int dy)
{
    const long long column = static_cast<long long>(object->column) + dx;
    const long long row = static_cast<long long>(object->row) + dy;
    for (size_t i = 0; i < movers.size(); ++i) {
        OMapObject* other = movers[i];
        if (other->column == column && other->row == row && !IsPassable(object, other))
            return false;
    }
    return true;
}

// Compares the distance between centres with half the summed hit sizes on both axes; squaring
// removes the sign. The test is strict: two 32-pixel boxes with centres 32 pixels apart merely
// touch and do not overlap.
bool OMap::Overlaps(const OMapObject* a, const OMapObject* b) const
{
    const double limitX = (static_cast<long long>(a->hitWidth) + b->hitWidth) / 2;
    const double limitY = (static_cast<long long>(a->hitHeight) + b->hitHeight) / 2;
    const double dx = CentreX(a, cellWidth) - CentreX(b, cellWidth);
    const double dy = CentreY(a, cellHeight) - CentreY(b, cellHeight);
    return dx * dx < limitX * limitX && dy * dy < limitY * limitY;
}

// The window spans innerColumns + 2 by innerRows + 2 cells, border included.
bool OMap::CellInView(int c, int r) const
{
    return Between(viewLeft, c, static_cast<long long>(viewLeft) + innerColumns + 1) &&
           Between(viewTop, r, static_cast<long long>(viewTop) + innerRows + 1);
}

// One cell wider on all four sides, so a mover gets its clip before it slides into the window.
bool OMap::CellInViewWithMargin(int c, int r) const
{
    return Between(static_cast<long long>(viewLeft) - 1, c, static_cast<long long>(viewLeft) + innerColumns + 2) &&
           Between(static_cast<long long>(viewTop) - 1, r, static_cast<long long>(viewTop) + innerRows + 2);
}

// Border cells belong to both neighbours: with innerColumns 10, page 0 covers columns 0 to 11 and
// page 1 covers 11 to 22. The object's cell decides and its offset is ignored, unlike in PageOf.
bool OMap::InPage(const OMapObject* object, int n) const
{
    const int p = PagesPerRow();
    const long long pc = n % p;
    const long long pr = n / p;
    const long long c = innerColumns + 1;
    const long long r = innerRows + 1;
    return Between(pc * c, object->column, (pc + 1) * c) && Between(pr * r, object->row, (pr + 1) * r);
}

// Widens the page by one cell on each side, so page 0 in that example accepts columns -1 to 12.
bool OMap::CellInPageWithMargin(int column, int row, int n) const
{
    const int p = PagesPerRow();
    const long long pc = n % p;
    const long long pr = n / p;
    const long long c = innerColumns + 1;
    const long long r = innerRows + 1;
    return Between(pc * c - 1, column, (pc + 1) * c + 1) && Between(pr * r - 1, row, (pr + 1) * r + 1);
}

bool OMap::InView(const OMapObject* object) const
{
    return CellInView(object->column, object->row);
}

bool OMap::InViewWithMargin(const OMapObject* object) const
{
    return CellInViewWithMargin(object->column, object->row);
}

bool OMap::InPageWithMargin(const OMapObject* object, int n) const
{
    return CellInPageWithMargin(object->column, object->row, n);
}
