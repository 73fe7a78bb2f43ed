// world/decals.cpp - the decal list: marks on the ground, ordered for drawing and capped at maxDecals
#include "world/entities.h"

#include "assets/assets.h"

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
    if (longWreck || !decals.head)
        ListPush(decals, node);
    else
        ListAppend(decals, node);
    if (decals.count >= maxDecals)
        RemoveDecal(decals.head->id);
}

Decal *RemoveDecal(int id)
{
    return ListRemoveById(decals, id, [](Decal *node) { delete node; });
}
