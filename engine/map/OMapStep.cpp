// The movement and contact step of the tile map.
#include <cstdlib>

#include "engine/clip/OClip.h"
#include "engine/screen/OEngine.h"
#include "engine/map/OMap.h"

namespace {

struct Side {
    int dc;
    int dr;
};

// The neighbours in the order their contacts are reported.
constexpr Side Neighbours[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};  // right, left, below, above

bool IsHorizontal(MotionAxis axis) { return axis == MotionAxis::Horizontal; }

// The neighbour a motion heads for; none for velocity 0.
Side Ahead(MotionAxis axis, double velocity)
{
    const int sign = velocity > 0 ? 1 : velocity < 0 ? -1 : 0;
    return IsHorizontal(axis) ? Side{sign, 0} : Side{0, sign};
}

bool OppositeSigns(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

}  // namespace

void OMap::Step(int ms)
{
    // Callbacks must not change the list; its size is read anew all the same.
    for (size_t i = 0; i < movers.size(); ++i)
        StepMover(i, ms);
    for (size_t i = 0; i < cells.size(); ++i) {
        OMapObject* object = cells[i];
        if (object && object->timer >= 0)
            UpdateObject(object, ms);
    }
    FlushPending();
}

bool OMap::MayEnterFixed(OMapObject* mover, int column, int row)
{
    OMapObject* object = CellAt(column, row);
    if (!object)
        return true;
    // Past the grid's edge nothing may go, whatever the rules say of walls.
    if (IsOuterWall(object))
        return false;
    return IsPassable(mover, object);
}

OMapObject* OMap::OverlappedFixed(const OMapObject* mover, int column, int row)
{
    if (!Contains(column, row))
        return nullptr;
    OMapObject* object = CellAt(column, row);
    return object && Overlaps(mover, object) ? object : nullptr;
}

void OMap::StepMover(size_t index, int ms)
{
    OMapObject* m = movers[index];

    // Request: a reversal or a start from standing is taken at once; a turn
    // onto the other axis, or a stop, waits for the centre.
    {
        const double v = m->motion.velocity;
        const Motion wanted = m->request;
        if (wanted.velocity != v && wanted.velocity != 0 && (wanted.axis == m->motion.axis || v == 0)) {
            m->motion.axis = wanted.axis;
            m->motion.velocity = wanted.velocity;
            m->request.offset = m->motion.offset;
            OnTurn(m);
        }
    }

    // Every neighbour test of this turn uses the start cell.
    const int c = m->column;
    const int r = m->row;
    OMapObject* before[4];
    for (int k = 0; k < 4; ++k)
        before[k] = OverlappedFixed(m, c + Neighbours[k].dc, r + Neighbours[k].dr);

    // Advance; passing the centre is where turns, stops and blocks happen.
    const double v = m->motion.velocity;
    const double old = m->motion.offset;
    const double now = old + v;
    m->motion.offset = now;
    const bool passed = (old < 0 && 0 < now) || (old > 0 && 0 > now) || (old == 0 && v != 0);
    if (passed) {
        const Motion wanted = m->request;
        if (wanted.axis != m->motion.axis) {
            bool freeNew = true;
            if (wanted.velocity != 0) {
                const Side side = Ahead(wanted.axis, wanted.velocity);
                freeNew = MayEnterFixed(m, c + side.dc, r + side.dr);
            }
            bool freeCurrent = true;
            if (v != 0) {
                const Side side = Ahead(m->motion.axis, v);
                freeCurrent = MayEnterFixed(m, c + side.dc, r + side.dr);
            }
            if (freeNew || !freeCurrent) {
                // The distance run past the centre is carried into the new direction.
                double offset = m->motion.offset;
                if (OppositeSigns(wanted.velocity, v))
                    offset = -offset;
                m->motion = Motion{wanted.axis, wanted.velocity, offset};
                m->request.offset = offset;
                OnTurn(m);
            }
        } else if (wanted.velocity == 0) {
            m->motion = Motion{m->motion.axis, 0, 0};
            m->request = Motion{m->motion.axis, 0, 0};
        }

        if (m->motion.velocity != 0) {
            const bool up = CanMoveTo(m, 0, -1);
            const bool down = CanMoveTo(m, 0, 1);
            const bool left = CanMoveTo(m, -1, 0);
            const bool right = CanMoveTo(m, 1, 0);
            const MotionAxis axis = m->motion.axis;
            const double speed = m->motion.velocity;
            const Side side = Ahead(axis, speed);
            const bool clear = IsHorizontal(axis) ? (speed < 0 ? left : right) : (speed < 0 ? up : down);
            if (!clear || !MayEnterFixed(m, c + side.dc, r + side.dr)) {
                // Held on the centre with its velocity: tested again next step.
                m->motion = Motion{axis, speed, 0};
                m->request = Motion{axis, speed, 0};
                OnBlocked(m);
            }
        }
    }

    // Cell change beyond half a cell; exactly half keeps the cell.
    const bool wasInView = InViewWithMargin(m);
    Motion& motion = m->motion;
    if (IsHorizontal(motion.axis)) {
        const int half = cellWidth / 2;
        if (motion.offset < -half) {
            --m->column;
            motion.offset += cellWidth;
        }
        if (motion.offset > half) {
            ++m->column;
            motion.offset -= cellWidth;
        }
    } else {
        const int half = cellHeight / 2;
        if (motion.offset < -half) {
            --m->row;
            motion.offset += cellHeight;
        } else if (motion.offset > half) {
            ++m->row;
            motion.offset -= cellHeight;
        }
    }

    const bool nowInView = InViewWithMargin(m);
    if (wasInView && !nowInView) {
        DropClip(m);
    } else if (!wasInView && nowInView) {
        if (!m->clip)
            AttachClip(m);
        if (m->clip && engine)
            engine->AddClip(m->clip);
    }

    // Contacts with fixed objects, around the start cell.
    OMapObject* after[4];
    for (int k = 0; k < 4; ++k)
        after[k] = OverlappedFixed(m, c + Neighbours[k].dc, r + Neighbours[k].dr);
    OMapObject* own = Contains(c, r) ? CellAt(c, r) : nullptr;
    const bool ownOverlap = own && Overlaps(m, own);
    if (passed && own)
        OnReachCenter(m, own);
    for (int k = 0; k < 4; ++k) {
        if (!before[k] && after[k])
            OnTouch(m, after[k]);
        else if (before[k] && !after[k])
            OnUntouch(m, before[k]);
    }
    // Every fixed object the mover overlaps now, once per step, the step
    // the overlap begins included: its own cell's first, then the neighbours.
    if (ownOverlap)
        OnOverlap(m, own);
    for (int k = 0; k < 4; ++k) {
        if (after[k])
            OnOverlap(m, after[k]);
    }

    // Contacts with later movers, each pair once per step.
    for (size_t j = index + 1; j < movers.size(); ++j) {
        OMapObject* n = movers[j];
        if (std::llabs(static_cast<long long>(m->column) - n->column) <= 1 &&
            std::llabs(static_cast<long long>(m->row) - n->row) <= 1 && Overlaps(m, n))
            OnOverlap(m, n);
    }

    UpdateObject(m, ms);
}
