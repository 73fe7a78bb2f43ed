// world/near_index.h - a grid over the nodes of one list, so a test of "near this point" looks at the nodes
// of a few cells instead of walking the whole list; it hands the nodes back in list order
#ifndef WORLD_NEAR_INDEX_H
#define WORLD_NEAR_INDEX_H

#include "world/entity_list.h"

#include <math.h>

#include <algorithm>
#include <vector>

// nodes go by their x and y; a node whose position is not finite is left out, since no window holds it.
// The grid stays right while the list gains or loses no node and no node moves: Forget it whenever nodes
// may have moved, and it rebuilds itself when it sees the list changed
template <class T>
struct NearIndex
{
    bool built = false;
    bool usable = false;             // false: the nodes spread too far for a grid; walk the list instead
    const T *head = 0;               // the list as the grid saw it
    int count = 0, nextId = 0;
    double originX = 0, originY = 0;
    int cols = 0, rows = 0;
    std::vector<int> cellStart;      // cell c holds entries cellStart[c] .. cellStart[c + 1] - 1
    std::vector<int> order;          // list position of each entry
    std::vector<T *> nodes;
    std::vector<int> found;          // entries of the last query
};

// with the grids off every near test walks its whole list, the decals' cells included; the results are the
// same (the tests compare)
inline bool nearIndexesOff = false;

const double NEAR_CELL = 128.0;
const double NEAR_SPARE_CELLS = 4096;   // beyond this, at most four cells per node

template <class T>
void NearForget(NearIndex<T> &index)
{
    index.built = false;
}

template <class T>
void NearBuild(NearIndex<T> &index, const EntityList<T> &list)
{
    index.built = true;
    index.usable = false;
    index.head = list.head;
    index.count = list.count;
    index.nextId = list.nextId;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    int placed = 0;
    for (const T *n = list.head; n; n = n->next)
    {
        if (!isfinite(n->x) || !isfinite(n->y))
            continue;
        if (placed == 0 || n->x < minX) minX = n->x;
        if (placed == 0 || n->x > maxX) maxX = n->x;
        if (placed == 0 || n->y < minY) minY = n->y;
        if (placed == 0 || n->y > maxY) maxY = n->y;
        placed++;
    }
    double cols = floor((maxX - minX) / NEAR_CELL) + 1, rows = floor((maxY - minY) / NEAR_CELL) + 1;
    if (cols * rows > NEAR_SPARE_CELLS + 4.0 * placed)
        return;
    index.originX = minX;
    index.originY = minY;
    index.cols = (int)cols;
    index.rows = (int)rows;
    int cells = index.cols * index.rows;
    index.cellStart.assign(cells + 1, 0);
    index.order.resize(placed);
    index.nodes.resize(placed);
    std::vector<int> cellOf;
    cellOf.reserve(placed);
    for (const T *n = list.head; n; n = n->next)
        if (isfinite(n->x) && isfinite(n->y))
        {
            int c = (int)floor((n->x - minX) / NEAR_CELL), r = (int)floor((n->y - minY) / NEAR_CELL);
            cellOf.push_back(r * index.cols + c);
            index.cellStart[r * index.cols + c + 1]++;
        }
    for (int c = 0; c < cells; c++)
        index.cellStart[c + 1] += index.cellStart[c];
    std::vector<int> fill(index.cellStart.begin(), index.cellStart.end() - 1);
    int position = 0, k = 0;
    for (T *n = list.head; n; n = n->next, position++)
        if (isfinite(n->x) && isfinite(n->y))
        {
            int slot = fill[cellOf[k++]]++;
            index.order[slot] = position;
            index.nodes[slot] = n;
        }
    index.usable = true;
}

// fills index.found with the entries of every node whose x lies within window of x and whose y within
// window of y (and maybe a few more), in list order. Returns false when the list must be walked instead
template <class T>
bool NearQuery(NearIndex<T> &index, const EntityList<T> &list, float x, float y, float window)
{
    if (!index.built || index.head != list.head || index.count != list.count || index.nextId != list.nextId)
        NearBuild(index, list);
    index.found.clear();
    if (!index.usable || nearIndexesOff)
        return false;
    if (!isfinite(x) || !isfinite(y) || !isfinite(window))
        return true;   // no node is within a window of such a point
    // one cell more on each side: rounding never hides a node at the window's edge
    double c0 = floor(((double)x - window - index.originX) / NEAR_CELL) - 1;
    double c1 = floor(((double)x + window - index.originX) / NEAR_CELL) + 1;
    double r0 = floor(((double)y - window - index.originY) / NEAR_CELL) - 1;
    double r1 = floor(((double)y + window - index.originY) / NEAR_CELL) + 1;
    if (c1 < 0 || r1 < 0 || c0 >= index.cols || r0 >= index.rows)
        return true;
    int cFirst = c0 < 0 ? 0 : (int)c0, cLast = c1 >= index.cols ? index.cols - 1 : (int)c1;
    int rFirst = r0 < 0 ? 0 : (int)r0, rLast = r1 >= index.rows ? index.rows - 1 : (int)r1;
    for (int r = rFirst; r <= rLast; r++)
        for (int c = cFirst; c <= cLast; c++)
            for (int e = index.cellStart[r * index.cols + c]; e < index.cellStart[r * index.cols + c + 1]; e++)
                index.found.push_back(e);
    std::sort(index.found.begin(), index.found.end(),
              [&index](int a, int b) { return index.order[a] < index.order[b]; });
    return true;
}

#endif
