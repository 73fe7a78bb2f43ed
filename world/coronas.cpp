// world/coronas.cpp - the corona list: growing rings of heat around impacts
#include "world/entities.h"

#include "assets/assets.h"

void AddCorona(int sprite, float x, float y, float damage, float scale, float maxScale)
{
    Corona *node = NewNodeAt<Corona>(x, y);
    if (!node)
        return;
    node->sprite = sprite;
    node->damage = damage;
    node->scale = scale;
    node->maxScale = maxScale;
    node->radius = SpriteHalfWidth(coronaSprites, CORONA_SPRITES, sprite);
    node->rect = NewPointRect(x, y);
    ListPush(coronas, node);
}

Corona *RemoveCorona(int id)
{
    return ListRemoveById(coronas, id, DeleteWithRect<Corona>);
}

// ---- per frame ----

void UpdateCoronas()
{
}
