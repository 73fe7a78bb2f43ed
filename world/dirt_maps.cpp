// world/dirt_maps.cpp - the dirt-map list: overlays of mud, scorch, grass and gravel on the 16-pixel grid
#include "world/entities.h"

void AddDirtMap(int p, int q, int scale, float x, float y)
{
    DirtMap *node = NewNodeAt<DirtMap>(x, y);
    if (!node)
        return;
    node->p = p;
    node->q = q;
    node->scale = scale;
    ListPush(dirtMaps, node);
}

DirtMap *RemoveDirtMap(int id)
{
    return ListRemoveById(dirtMaps, id, [](DirtMap *node) { delete node; });
}
