// world/near_index.h - a grid over the nodes of one list, so a test of "near this point" looks at the nodes
// of a few cells instead of walking the whole list; it hands the nodes back in list order
#ifndef WORLD_NEAR_INDEX_H
#define WORLD_NEAR_INDEX_H

#include "engine/hgerect.h"
#include "world/entity_list.h"

#include <math.h>

#include <algorithm>
#include <utility>
#include <vector>

// where a node stands for the grid, and how far its box reaches from there on either axis
struct NearAtPlace
{
    template <class T>
    static float X(const T *n) { return n->x; }
    template <class T>
    static float Y(const T *n) { return n->y; }
    template <class T>
    static float Reach(const T *n);
};

// turrets and vehicles by the id of the vehicle that carries them, on a line
struct NearAtCarrier
{
    template <class T>
    static float X(const T *n) { return (float)n->vid; }
    template <class T>
    static float Y(const T *) { return 0; }
    template <class T>
    static float Reach(const T *) { return 0; }
};

// the larger of two reaches; NaN when either is not a number, since no window bounds such a box
inline float NearLarger(float a, float b)
{
    if (a != a || b != b)
        return NAN;
    return a > b ? a : b;
}

// how far a box reaches from (x, y) on either axis: any point it shares with another box lies that close
inline float NearReachOf(float x, float y, const hgeRect *box)
{
    if (!box)
        return 0;   // a missing box meets nothing
    float r = NearLarger(fabsf(box->x1 - x), fabsf(box->x2 - x));
    return NearLarger(r, NearLarger(fabsf(box->y1 - y), fabsf(box->y2 - y)));
}

template <class T>
float NearAtPlace::Reach(const T *n)
{
    return NearReachOf(n->x, n->y, n->rect);
}

template <class T>
struct NearEntry
{
    T *node;                     // 0 once the node left the list
    float x, y;                  // its place, as the node has it: a query reads the cells, not the nodes
    int order;                   // its place in the list when the grid was built: smaller is nearer the head
    int cell;                    // the cell it is filed in; the cell after the last holds the nodes outside
    int prev, next;              // the other entries of its cell, -1 at the ends
};

// A node goes by its place; one whose place lies outside the cells (not finite, or moved beyond where the
// nodes stood when the grid was built) is asked by every query. The grid rebuilds itself when it sees that
// the list gained or lost a node nobody told it of (NearDropped). A node that moves while the grid is in
// use is reported (NearMoved); wherever nodes may have moved unreported, the grid is forgotten (NearForget)
template <class T, class Place = NearAtPlace>
struct NearIndex
{
    double preferredCell;        // pixels; doubled until the nodes' spread takes few enough cells
    bool built = false;
    bool usable = false;         // false: the nodes spread too far for a grid; walk the list instead
    const T *head = 0;           // the list as the grid saw it
    int count = 0, nextId = 0;
    double originX = 0, originY = 0, cell = 0, perPixel = 0;   // perPixel: cells per pixel
    int cols = 0, rows = 0;
    int outside = 0;             // entries filed outside the cells
    float reach = 0;             // how far any node's box reaches from its place, on either axis
    std::vector<int> cellHead;   // first entry of each cell, -1 for none; the last is the outside one
    std::vector<NearEntry<T>> entries;
    std::vector<int> cellOf, cellStart, fill;   // scratch of a build
    std::vector<std::pair<int, T *>> hits;   // the last query's (order, node)
    std::vector<T *> found;      // the last query's nodes, in list order

    explicit NearIndex(double cellPixels = 128) : preferredCell(cellPixels) {}
};

// with the grids off every near test walks its whole list, the decals' cells included; the results are the
// same (the tests compare)
inline bool nearIndexesOff = false;

const double NEAR_SPARE_CELLS = 4096;   // beyond this, at most four cells per node
const int NEAR_SPARE_RING = 4;          // cells around where the nodes stood when the grid was built
const double NEAR_LARGEST_CELL = 65536; // a grid whose nodes need larger cells is no use
const double NEAR_MARGIN = 1;           // pixels every query adds to its window: rounding never hides a node
const int NEAR_WALK_BELOW = 32;         // a shorter list is walked: a grid would cost more than it saves
const int NEAR_OUTSIDE_LIMIT = 64;      // more nodes outside the cells than this, and the grid is built anew

template <class T, class P>
void NearForget(NearIndex<T, P> &index)
{
    index.built = false;
}

template <class T, class P>
bool NearSeesList(const NearIndex<T, P> &index, const EntityList<T> &list)
{
    return index.built && index.head == list.head && index.count == list.count && index.nextId == list.nextId;
}

// the column or row of a coordinate, not yet bounded: every place and every window goes through these sums,
// so a place within a window always lies in one of the window's cells
inline double NearCellCoordinate(double v, double origin, double perPixel)
{
    return (v - origin) * perPixel;
}

// true when the grid stands built over the list as it is, so a query costs no build
template <class T, class P>
bool NearReady(const NearIndex<T, P> &index, const EntityList<T> &list)
{
    return NearSeesList(index, list) && index.usable && !nearIndexesOff && list.count >= NEAR_WALK_BELOW;
}

// the cell of a place, or the outside one
template <class T, class P>
int NearCellAt(const NearIndex<T, P> &index, double x, double y)
{
    double c = NearCellCoordinate(x, index.originX, index.perPixel);
    double r = NearCellCoordinate(y, index.originY, index.perPixel);
    if (!(c >= 0 && c < index.cols && r >= 0 && r < index.rows))   // also a place that is not a number
        return index.cols * index.rows;
    return (int)r * index.cols + (int)c;
}

template <class T, class P>
void NearLink(NearIndex<T, P> &index, int e, int cell)
{
    NearEntry<T> &entry = index.entries[e];
    entry.cell = cell;
    entry.prev = -1;
    entry.next = index.cellHead[cell];
    if (entry.next >= 0)
        index.entries[entry.next].prev = e;
    index.cellHead[cell] = e;
    if (cell == index.cols * index.rows)
        index.outside++;
}

template <class T, class P>
void NearUnlink(NearIndex<T, P> &index, int e)
{
    NearEntry<T> &entry = index.entries[e];
    if (entry.prev >= 0)
        index.entries[entry.prev].next = entry.next;
    else
        index.cellHead[entry.cell] = entry.next;
    if (entry.next >= 0)
        index.entries[entry.next].prev = entry.prev;
    if (entry.cell == index.cols * index.rows)
        index.outside--;
}

// the entry of node in the cell of its place; -1 when it is not there
template <class T, class P>
int NearFind(const NearIndex<T, P> &index, const T *node, double x, double y)
{
    for (int e = index.cellHead[NearCellAt(index, x, y)]; e >= 0; e = index.entries[e].next)
        if (index.entries[e].node == node)
            return e;
    return -1;
}

template <class T, class P>
void NearBuild(NearIndex<T, P> &index, const EntityList<T> &list)
{
    index.built = true;
    index.usable = false;
    index.head = list.head;
    index.count = list.count;
    index.nextId = list.nextId;
    index.reach = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    int nodes = 0, placed = 0;
    for (const T *n = list.head; n; n = n->next, nodes++)
    {
        index.reach = NearLarger(index.reach, P::Reach(n));
        double x = P::X(n), y = P::Y(n);
        if (!isfinite(x) || !isfinite(y))
            continue;
        if (placed == 0 || x < minX) minX = x;
        if (placed == 0 || x > maxX) maxX = x;
        if (placed == 0 || y < minY) minY = y;
        if (placed == 0 || y > maxY) maxY = y;
        placed++;
    }
    // spare cells on every side, so nodes pushed beyond the others stay in the cells
    double cell = index.preferredCell, cols, rows;
    for (;; cell *= 2)
    {
        if (cell > NEAR_LARGEST_CELL)
            return;
        cols = floor((maxX - minX) / cell) + 1 + 2 * NEAR_SPARE_RING;
        rows = floor((maxY - minY) / cell) + 1 + 2 * NEAR_SPARE_RING;
        if (cols * rows <= NEAR_SPARE_CELLS + 4.0 * placed)
            break;
    }
    index.originX = minX - NEAR_SPARE_RING * cell;
    index.originY = minY - NEAR_SPARE_RING * cell;
    index.cell = cell;
    index.perPixel = 1 / cell;
    index.cols = (int)cols;
    index.rows = (int)rows;
    // the entries go cell by cell, in list order within each cell, so a cell is read in one stretch
    int cells = index.cols * index.rows + 1;
    index.cellOf.resize(nodes);
    index.cellStart.assign(cells + 1, 0);
    int k = 0;
    for (const T *n = list.head; n; n = n->next, k++)
    {
        index.cellOf[k] = NearCellAt(index, P::X(n), P::Y(n));
        index.cellStart[index.cellOf[k] + 1]++;
    }
    for (int c = 0; c < cells; c++)
        index.cellStart[c + 1] += index.cellStart[c];
    index.fill.assign(index.cellStart.begin(), index.cellStart.end() - 1);
    index.entries.resize(nodes);
    k = 0;
    for (T *n = list.head; n; n = n->next, k++)
    {
        int c = index.cellOf[k], e = index.fill[c]++;
        index.entries[e] = NearEntry<T>{ n, P::X(n), P::Y(n), k, c, e > index.cellStart[c] ? e - 1 : -1,
                                         e + 1 < index.cellStart[c + 1] ? e + 1 : -1 };
    }
    index.cellHead.resize(cells);
    for (int c = 0; c < cells; c++)
        index.cellHead[c] = index.cellStart[c] < index.cellStart[c + 1] ? index.cellStart[c] : -1;
    index.outside = index.cellStart[cells] - index.cellStart[cells - 1];
    index.usable = true;
}

// fills index.found with every node whose place lies within window of (x, y) on both axes (and maybe a few
// more), in list order unless inListOrder is false. box, when given, is the asking body's own box around
// (x, y): for a pair whose boxes must also meet, the grid looks no farther on each axis than the two boxes
// reach. Returns false when the list must be walked instead
template <class T, class P>
bool NearQuery(NearIndex<T, P> &index, const EntityList<T> &list, float x, float y, float window,
               const hgeRect *box = 0, bool inListOrder = true)
{
    index.found.clear();
    if (nearIndexesOff || list.count < NEAR_WALK_BELOW)
        return false;
    if (!NearSeesList(index, list))
        NearBuild(index, list);
    if (!index.usable)
        return false;
    float windowX = window, windowY = window;
    if (box)
    {
        // NaN reaches keep the pair's own window
        float reachX = NearLarger(fabsf(box->x1 - x), fabsf(box->x2 - x)) + index.reach;
        float reachY = NearLarger(fabsf(box->y1 - y), fabsf(box->y2 - y)) + index.reach;
        if (reachX < windowX)
            windowX = reachX;
        if (reachY < windowY)
            windowY = reachY;
    }
    if (!isfinite(windowX) || !isfinite(windowY))
        return false;
    if (!isfinite(x) || !isfinite(y))
        return true;   // no node is within a window of such a point
    double wx = (double)windowX + NEAR_MARGIN, wy = (double)windowY + NEAR_MARGIN;
    double c0 = NearCellCoordinate(x - wx, index.originX, index.perPixel);
    double c1 = NearCellCoordinate(x + wx, index.originX, index.perPixel);
    double r0 = NearCellCoordinate(y - wy, index.originY, index.perPixel);
    double r1 = NearCellCoordinate(y + wy, index.originY, index.perPixel);
    if (c1 < 0 || r1 < 0 || c0 >= index.cols || r0 >= index.rows)
        c0 = r0 = 1, c1 = r1 = 0;   // no cell: only the nodes outside are asked
    int cFirst = c0 < 0 ? 0 : (int)c0, cLast = c1 >= index.cols ? index.cols - 1 : (int)c1;
    int rFirst = r0 < 0 ? 0 : (int)r0, rLast = r1 >= index.rows ? index.rows - 1 : (int)r1;
    index.hits.clear();
    auto take = [&index, x, y, wx, wy](int e) {
        const NearEntry<T> &entry = index.entries[e];
        if (fabs((double)entry.x - x) <= wx && fabs((double)entry.y - y) <= wy)
            index.hits.push_back({ entry.order, entry.node });
    };
    for (int r = rFirst; r <= rLast; r++)
        for (int c = cFirst; c <= cLast; c++)
            for (int e = index.cellHead[r * index.cols + c]; e >= 0; e = index.entries[e].next)
                take(e);
    for (int e = index.cellHead[index.cols * index.rows]; e >= 0; e = index.entries[e].next)
        take(e);
    if (inListOrder)
        std::sort(index.hits.begin(), index.hits.end(),
                  [](const std::pair<int, T *> &a, const std::pair<int, T *> &b) { return a.first < b.first; });
    for (const std::pair<int, T *> &hit : index.hits)
        index.found.push_back(hit.second);
    return true;
}

// node moved from (oldX, oldY), or its box changed there: the grid follows. Nothing happens to a grid
// that is not in use; one that cannot find the node is built anew at its next query
template <class T, class P>
void NearMoved(NearIndex<T, P> &index, const EntityList<T> &list, T *node, float oldX, float oldY)
{
    if (!NearSeesList(index, list) || !index.usable)
        return;
    index.reach = NearLarger(index.reach, P::Reach(node));
    float x = P::X(node), y = P::Y(node);
    if (x == oldX && y == oldY)
        return;
    int e = NearFind(index, node, oldX, oldY);
    if (e < 0)
    {
        index.built = false;
        return;
    }
    NearEntry<T> &entry = index.entries[e];
    entry.x = x;
    entry.y = y;
    int to = NearCellAt(index, x, y);
    if (to == entry.cell)
        return;
    NearUnlink(index, e);
    NearLink(index, e, to);
    if (index.outside > NEAR_OUTSIDE_LIMIT)
        index.built = false;   // where the nodes stand now makes a grid of its own
}

// node has just left the list, which says so already, and is about to be freed: the grid lets go of it.
// A grid that did not see the list as it was before is built anew at its next query
template <class T, class P>
void NearDropped(NearIndex<T, P> &index, const EntityList<T> &list, const T *node)
{
    if (!index.built)
        return;
    bool sawList = index.usable && index.count == list.count + 1 && index.nextId == list.nextId &&
                   (index.head == list.head || index.head == node);
    int e = sawList ? NearFind(index, node, P::X(node), P::Y(node)) : -1;
    if (e < 0)
    {
        index.built = false;
        return;
    }
    NearUnlink(index, e);
    index.entries[e].node = 0;
    index.head = list.head;
    index.count = list.count;
}

// NearEach and NearEachInAnyOrder below
template <class T, class P, class Visit>
void NearVisit(NearIndex<T, P> &index, EntityList<T> &list, float x, float y, float window, const hgeRect *box,
               bool inListOrder, Visit visit)
{
    if (!NearQuery(index, list, x, y, window, box, inListOrder))
    {
        for (T *n = list.head; n; n = n->next)
            if (!visit(n))
                return;
        return;
    }
    for (size_t k = 0; k < index.found.size(); k++)
        if (!visit(index.found[k]))
            return;
}

// visit(node) for every node of list that NearQuery names, in list order, or for every node when there is
// no grid; visit tests the pair itself and returns false to end the walk. It may move nodes that it reports,
// but must neither add nor remove nodes, nor ask the same grid
template <class T, class P, class Visit>
void NearEach(NearIndex<T, P> &index, EntityList<T> &list, float x, float y, float window, const hgeRect *box,
              Visit visit)
{
    NearVisit(index, list, x, y, window, box, true, visit);
}

// the same in whatever order the cells give, for a visit whose every node meets the asker alone: what it
// does to one node changes nothing another one's visit reads
template <class T, class P, class Visit>
void NearEachInAnyOrder(NearIndex<T, P> &index, EntityList<T> &list, float x, float y, float window,
                        const hgeRect *box, Visit visit)
{
    NearVisit(index, list, x, y, window, box, false, visit);
}

#endif
