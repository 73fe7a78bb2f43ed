// world/coronas.cpp - the corona list: growing rings of heat around impacts
#include "world/entities.h"

#include "assets/assets.h"
#include "engine/hgesprite.h"
#include "world/contact.h"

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

// a corona grows every frame, hurts this program's own tank while they overlap and ends past its largest size
void UpdateCoronas()
{
    ListWalk(coronas, [](Corona *c) {
        c->scale += 0.05f;
        float width = 0;
        if (c->sprite >= 0 && c->sprite < CORONA_SPRITES && coronaSprites[c->sprite])
            width = coronaSprites[c->sprite]->GetWidth();
        c->radius = (int)(width * c->scale) / 2;
        if (c->rect)
            c->rect->SetRadius(c->x, c->y, (float)c->radius);
        // armour, spawn protection, god mode and a wreck do not count; other programs hurt their own tanks
        if (IsPlayerSlot(localPlayer))
        {
            Player &p = players[localPlayer];
            if (InContact(c->x, c->y, c->rect, p.x, p.y, p.tankRect, 500))
                p.life -= c->damage;
        }
        if (c->scale > c->maxScale)
            c = RemoveCorona(c->id);
        return c;
    });
}
