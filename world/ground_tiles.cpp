// world/ground_tiles.cpp - the ground list: up to three layers of 64-pixel tiles per cell
#include "world/entities.h"

#include "assets/assets.h"

NearIndex<GroundTile> groundGrid(64);   // one cell per ground cell

GroundTile *AddGroundTile(int layer, int set, int tile, int reserved, float x, float y, float friction,
                          float life, float damage, float damageMult)
{
    (void)reserved;
    (void)life;
    (void)damageMult;
    GroundTile *node = NewNodeAt<GroundTile>(x, y);
    if (!node)
        return 0;
    node->layer = layer;
    node->set = set;
    node->tile = tile;
    node->friction = friction;
    node->damage = damage;
    node->rect = NewPointRect(x, y);
    ListPush(grounds, node);
    return node;
}

GroundTile *RemoveGroundTile(int id)
{
    return ListRemoveById(grounds, id, DeleteWithRect<GroundTile>);
}

// ---- as the level file gives them ----

struct GroundKind
{
    float friction;
    float damage;
    DWORD minimapColor;
};

static const GroundKind groundKinds[GROUND_SETS] = {
    { 0.93f, 0, ARGB(255, 0, 255, 0) },
    { 0.97f, 0, ARGB(255, 195, 80, 30) },
    { 1.0f, 0, ARGB(255, 190, 190, 190) },
    { 1.1f, 0, ARGB(255, 235, 235, 235) },
    { 1.1f, 0, ARGB(255, 235, 235, 235) },
    { 0.93f, 0, ARGB(255, 0, 255, 0) },
    { 0.97f, 0, ARGB(255, 195, 80, 30) },
    { 0.73f, 0.02f, ARGB(255, 0, 0, 255) },
    { 1.0f, 0, ARGB(255, 190, 190, 190) },
    { 1.0f, 0, ARGB(255, 190, 190, 190) },
    { 0.85f, 0, ARGB(255, 255, 255, 0) },
    { 1.0f, 0, ARGB(255, 190, 190, 190) },
};

DWORD GroundMinimapColor(int set)
{
    return set >= 0 && set < GROUND_SETS ? groundKinds[set].minimapColor : 0;
}

void AddGroundTileFromLevel(int layers, int set, int tile, float x, float y)
{
    if (set < 0 || set >= GROUND_SETS || tile < 0 || tile >= GROUND_SHAPES)
        return;
    const GroundKind &g = groundKinds[set];
    AddGroundTile(layers, set, tile, 0, x, y, g.friction, 100, g.damage, 0);
}
