// world/pickups.cpp - the pickup list: bonuses that destroyed crates release
#include "world/entities.h"

#include "assets/assets.h"
#include "net/raknet.h"

void AddPickup(int type, float x, float y)
{
    Pickup *node = NewNodeAt<Pickup>(x, y);
    if (!node)
        return;
    node->type = type;
    node->radius = SpriteHalfWidth(pickupSprites, PICKUP_SPRITES, type);
    node->glow = MakeGlow(PAR9, true);
    node->rect = NewPointRect(x, y);
    node->appearTime = RakNet::GetTime() - 1000;      // available at once
    ListPush(pickups, node);
}

Pickup *RemovePickup(int id)
{
    return ListRemoveById(pickups, id, DeleteWithGlow<Pickup>);
}

// ---- per frame ----

void UpdatePickups()
{
}
