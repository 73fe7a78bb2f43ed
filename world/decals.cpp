// world/decals.cpp - the decal list: marks on the ground, ordered for drawing and capped at maxDecals
#include "world/entities.h"

#include "assets/assets.h"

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
        delete node;
    });
    // the removed tail's predecessor is the new tail: the node returned, unless the list is now empty
    if (tailGone)
        decalTail = decals.head ? at : 0;
    return at;
}
