// world/decals.cpp - the decal list: marks on the ground, ordered for drawing and capped at maxDecals
#include "world/entities.h"

#include "assets/assets.h"
#include "world/near_index.h"

#include <math.h>
#include <stdint.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

// the decals by 8-pixel cells of their position, kept by AddDecal and RemoveDecal (decals never move), so
// "is there a decal within a pixel" looks at a cell or four; decals too far out for a cell number, or at no
// finite position, stand apart and are always looked at
const double DECAL_CELL = 8.0;
const double DECAL_CELL_LIMIT = 1e9;
static std::unordered_map<int64_t, std::vector<const Decal *>> decalCells;
static std::vector<const Decal *> decalsApart;

static bool DecalCell(double c, double r, int64_t &key)
{
    if (!(fabs(c) <= DECAL_CELL_LIMIT && fabs(r) <= DECAL_CELL_LIMIT))
        return false;
    key = (int64_t)c * 4000000000LL + (int64_t)r;
    return true;
}

static std::vector<const Decal *> &DecalBin(const Decal *d, int64_t &key, bool &apart)
{
    apart = !DecalCell(floor(d->x / DECAL_CELL), floor(d->y / DECAL_CELL), key);
    return apart ? decalsApart : decalCells[key];
}

static void IndexDecal(const Decal *d)
{
    int64_t key;
    bool apart;
    DecalBin(d, key, apart).push_back(d);
}

static void UnindexDecal(const Decal *d)
{
    int64_t key;
    bool apart;
    std::vector<const Decal *> &bin = DecalBin(d, key, apart);
    bin.erase(std::remove(bin.begin(), bin.end(), d), bin.end());
    if (!apart && bin.empty())
        decalCells.erase(key);
}

static bool WithinAPixel(const Decal *d, float left, float right, float top, float bottom)
{
    return left <= d->x && d->x <= right && top <= d->y && d->y <= bottom;
}

bool DecalWithinAPixel(float x, float y)
{
    // the same sums as a walk of the list would make, so the cells hold every decal it would find
    float left = x - 1, right = x + 1, top = y - 1, bottom = y + 1;
    for (const Decal *d : decalsApart)
        if (!nearIndexesOff && WithinAPixel(d, left, right, top, bottom))
            return true;
    double c0 = floor(left / DECAL_CELL), c1 = floor(right / DECAL_CELL);
    double r0 = floor(top / DECAL_CELL), r1 = floor(bottom / DECAL_CELL);
    int64_t key;
    if (nearIndexesOff || !DecalCell(c0, r0, key) || !DecalCell(c1, r1, key))
    {
        for (const Decal *d = decals.head; d; d = d->next)   // a point far out: every decal is asked
            if (WithinAPixel(d, left, right, top, bottom))
                return true;
        return false;
    }
    for (double c = c0; c <= c1; c++)
        for (double r = r0; r <= r1; r++)
        {
            DecalCell(c, r, key);
            auto cell = decalCells.find(key);
            if (cell == decalCells.end())
                continue;
            for (const Decal *d : cell->second)
                if (WithinAPixel(d, left, right, top, bottom))
                    return true;
        }
    return false;
}

// the last decal, so an append need not walk the list; only AddDecal and RemoveDecal change the list,
// and they keep it (null for an empty list)
static Decal *decalTail;

static void AppendDecal(Decal *node)
{
    if (!decalTail || decalTail->next)
    {
        decalTail = decals.head;
        while (decalTail && decalTail->next)
            decalTail = decalTail->next;
    }
    ListNumber(decals, node);
    node->next = 0;
    if (decalTail)
        decalTail->next = node;
    else
        decals.head = node;
    decalTail = node;
}

void AddDecal(int type, float x, float y, float angle, float scale, int reserved)
{
    (void)scale;                                  // decals are always drawn at scale 1
    (void)reserved;
    Decal *node = NewNodeAt<Decal>(x, y);
    if (!node)
        return;
    node->type = type;
    node->angle = angle;
    node->radius = SpriteHalfWidth(decalSprites, DECAL_SPRITES, type);
    // wrecks of the long vehicles go first (drawn under the rest, dropped first); the others keep their
    // order of arrival
    bool longWreck = type == DECAL_TRAIN_WRECK || type == DECAL_TRAILER_LORRY_WRECK || type == DECAL_LORRY_WRECK;
    IndexDecal(node);
    if (longWreck || !decals.head)
    {
        if (!decals.head)
            decalTail = node;
        ListPush(decals, node);
    }
    else
        AppendDecal(node);
    if (decals.count >= maxDecals)
        RemoveDecal(decals.head->id);
}

Decal *RemoveDecal(int id)
{
    bool tailGone = false;
    Decal *at = ListRemoveById(decals, id, [&tailGone](Decal *node) {
        tailGone = node == decalTail;
        UnindexDecal(node);
        delete node;
    });
    // the removed tail's predecessor is the new tail: the node returned, unless the list is now empty
    if (tailGone)
        decalTail = decals.head ? at : 0;
    return at;
}
