// world/objects.cpp - the object list: crates, teleporters, the level exit, keys and mines
#include "world/entities.h"

#include "assets/assets.h"

bool ObjectIsCrate(int type)
{
    return (type >= 0 && type <= 2) || (type >= 5 && type <= 10) || (type >= 15 && type <= 20);
}

// the pickup a crate holds: 0..2 hold 0..2, 5..10 hold 3..8, 15..20 hold 9..14
int CratePickup(int type)
{
    if (type <= 2)
        return type;
    if (type <= 10)
        return type - 2;
    return type - 6;
}

void AddObject(int type, int owner, float x, float y, float direction, float baseSpeed, float friction,
               int life, int damage, float pushFactor)
{
    LevelObject *node = NewNodeAt<LevelObject>(x, y);
    if (!node)
        return;
    node->type = type;
    node->owner = owner;
    node->direction = direction;
    node->baseSpeed = baseSpeed;
    node->speed = baseSpeed;
    node->friction = friction;
    node->life = (float)life;
    node->damage = damage;
    node->pushFactor = pushFactor;
    node->glowing = ObjectIsCrate(type) ? 1 : 0;
    node->glow = MakeGlow(PAR1, node->glowing == 1);
    node->radius = SpriteHalfWidth(objectSprites, OBJECT_SPRITES, type);
    node->rect = NewPointRect(x, y);
    ListPush(objects, node);
}

LevelObject *RemoveObject(int id)
{
    return RemoveLeavingWreck(objects, id, DeleteWithGlow<LevelObject>, [](const LevelObject &o, float r) {
        if (ObjectIsCrate(o.type))
        {
            AddDecal(DECAL_SPLINTERS, o.x, o.y, r, 1.0f, 0);
            AddPickup(CratePickup(o.type), o.x, o.y);
            PlayAt(SOUND_CRATE, 60, o.x, o.y);
        }
        else if (o.type == OBJECT_MINE)
        {
            AddDecal(DECAL_MINE_CRATER, o.x, o.y, r, 1.0f, 0);
            PlayAt(SOUND_IMPACT_SMALL, 60, o.x, o.y);
        }
    });
}

// ---- as the level file gives them ----

void AddObjectFromLevel(int type, float x, float y)
{
    if (type < 0 || type >= OBJECT_TYPES)
        return;
    // crates 0..2 and 5..10 can be shot and pushed; exits, teleporters, keys, mines and the crates 15..20
    // hold out
    bool soft = (type >= 0 && type <= 2) || (type >= 5 && type <= 10);
    AddObject(type, 0, x, y, 0, 0, 0.95f, soft ? 30 : 100, 0, soft ? 1.0f : 0);
}

// ---- per frame ----

void UpdateObjects()
{
}
