// world/objects.cpp - the object list: crates, teleporters, the level exit, keys and mines
#include "world/entities.h"

#include "assets/assets.h"
#include "world/contact.h"
#include "world/level.h"

#include <math.h>

NearIndex<LevelObject> objectGrid(32);   // crates are 32 pixels wide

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
    node->glow = node->glowing ? MakeGlow(PAR1, true) : 0;   // an idle glow is never drawn: none is made
    node->radius = SpriteHalfWidth(objectSprites, OBJECT_SPRITES, type);
    node->rect = NewPointRect(x, y);
    ListPush(objects, node);
}

static void ReleaseObject(LevelObject *node)
{
    NearDropped(objectGrid, objects, node);
    DeleteWithGlow(node);
}

LevelObject *RemoveObject(int id)
{
    return RemoveLeavingWreck(objects, id, ReleaseObject, [](const LevelObject &o, float r) {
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

void StepObject(LevelObject &ob, float distance)
{
    float fromX = ob.x, fromY = ob.y;
    ob.x += cosf(ob.direction) * distance;
    ob.y += sinf(ob.direction) * distance;
    if (ob.rect)
        ob.rect->SetRadius(ob.x, ob.y, (float)ob.radius);
    NearMoved(objectGrid, objects, &ob, fromX, fromY);
}

static bool ObjectTypeKnown(int type)
{
    return type >= 0 && type < OBJECT_TYPES;
}

// o2 moves on pixel by pixel, each pixel as StepObject(o2, 1) moves it, until the boxes part; the bound is
// more than a straight line needs to leave a box, so a position too large to move by one pixel cannot hang
// the frame. Both boxes exist: the two met
static void NudgeApart(const LevelObject &ob, LevelObject &o2)
{
    float stepX = cosf(o2.direction), stepY = sinf(o2.direction), fromX = o2.x, fromY = o2.y;
    float x = o2.x, y = o2.y, r = (float)o2.radius;
    hgeRect box = *o2.rect;                    // kept here while it moves: the other box is another object's
    int nudges = 3 * (ob.radius + o2.radius) + 2;
    while (nudges-- > 0 && ob.rect->Intersect(&box))
    {
        x += stepX;
        y += stepY;
        box.SetRadius(x, y, r);
    }
    o2.x = x;
    o2.y = y;
    *o2.rect = box;
    NearMoved(objectGrid, objects, &o2, fromX, fromY);
}

// a moving object bounces off the objects it runs into and hands them its heading and speed. Only the
// object it pushes moves, after its own test, so the objects near ob when the push begins are all it meets
static void PushOthers(LevelObject *ob)
{
    NearEach(objectGrid, objects, ob->x, ob->y, 100, ob->rect, [ob](LevelObject *o2) {
        if (o2->id == ob->id || !ObjectTypeKnown(o2->type) ||
            !InContact(ob->x, ob->y, ob->rect, o2->x, o2->y, o2->rect, 100))
            return true;
        float heading = ob->direction;
        ContactAxisKind axis = ContactAxis(heading, ContactSlope(ob->y - o2->y, ob->x - o2->x));
        ob->direction = ReflectedDirection(heading, axis);
        o2->direction = PushedDirection(axis, heading, o2->direction);
        o2->baseSpeed = ob->baseSpeed;
        o2->speed = ob->speed;
        StepObject(*o2, o2->speed);
        NudgeApart(*ob, *o2);
        return true;
    });
}

// the teleporters of level 1: where each stands, where it sends a tank (less twice the tank's radius) and
// where the camera glides to
struct Teleporter
{
    float x, y;
    int toX, toY;
    int panX, panY;
};

static const Teleporter teleporters[] = {
    { 1800, 552, 2944, 960, -2207, -417 },
    { 2920, 1000, 1856, 512, -1184, 0 },
    { 1960, 3112, 256, 1472, 0, -1015 },
    { 216, 1512, 1984, 3072, -1177, -2615 },
};
const int TELEPORTER_LEVEL = 1;

// a teleporter pushed off its place no longer works; only this program's own tank moves the camera
static void Teleport(const LevelObject *ob, Player &p, int slot)
{
    if (levelNumber != TELEPORTER_LEVEL)
        return;
    for (const Teleporter &t : teleporters)
    {
        if (ob->x != t.x || ob->y != t.y)
            continue;
        // in floats: a remote tank's radius comes from its state message
        p.x = t.toX - 2.0f * p.radius;
        p.y = t.toY - 2.0f * p.radius;
        p.angle = DIRECTION_UP;
        if (slot == localPlayer)
        {
            cameraPanActive = 1;
            cameraPanX = t.panX;
            cameraPanY = t.panY;
        }
        return;
    }
}

// once per level start: the next level, or, past the last level there is, the end of the campaign
static void TakeExit()
{
    levelExitArmed = 0;
    if (!LevelExists(levelNumber + 1))
    {
        returnToTitlePending = 1;
        return;
    }
    levelNumber += 1;
    restartPending = 1;
}

static void TankMeetsObject(LevelObject *ob, Player &p, int slot, float slope)
{
    if (ObjectIsCrate(ob->type))
    {
        TurnAlongContact(p, ContactAxis(p.angle, slope));
        ob->direction = p.angle;
        ob->speed = p.speed / p.damping * ob->friction;   // the tank's speed before this contact damped it
        StepObject(*ob, ob->speed);
        ob->life -= fabsf(p.speed) * ob->pushFactor;
    }
    else if (ob->type == OBJECT_TELEPORTER)
        Teleport(ob, p, slot);
    else if (ob->type == OBJECT_EXIT)
    {
        // any live tank, a remote one too: every program advances its own level when its own simulation
        // sees a tank reach the exit, and none tells the others
        if (levelExitArmed == 1)
            TakeExit();
    }
    else if (ob->type >= OBJECT_KEY_1 && ob->type < OBJECT_KEY_1 + 3)
        p.keys[ob->type - OBJECT_KEY_1] = 1;
}

// every live tank on the object; true when the object is used up
static bool TouchTanks(LevelObject *ob)
{
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        Player &p = players[i];
        if (!(p.life > 0) || !InContact(p.x, p.y, p.tankRect, ob->x, ob->y, ob->rect, 100))
            continue;
        // a tank's own mine neither explodes under it nor hurts it
        if (ob->owner != i + 1)
        {
            if (ob->type == OBJECT_MINE)
            {
                AddExplosion(EXPLOSION_BLAST, 0, 7, ob->x, ob->y, ob->owner == 0 ? 0 : ob->owner - 1);
                AddCorona(0, ob->x, ob->y, 1.35f, 0.1f, 0.8f);
                ob->life = 0;
            }
            p.life -= ob->damage;   // neither armour nor god mode helps
        }
        float slope = ContactSlope(p.y - ob->y, p.x - ob->x);
        if (ob->friction == 0)
            SetTankBack(p);
        else
            p.speed *= p.damping;
        TankMeetsObject(ob, p, i, slope);
        if (ob->life <= 0)
            return true;
    }
    return false;
}

// an object beyond an edge turns back in every frame it stays there; true when it is used up there
static bool BounceOffEdges(LevelObject *ob)
{
    float r = (float)ob->radius;
    const bool beyond[4] = { levelWidth - r < ob->x, r > ob->x, levelHeight - r < ob->y, r > ob->y };
    bool gone = false;
    for (int edge = 0; edge < 4; edge++)
    {
        if (!beyond[edge])
            continue;
        if (ob->life <= 0)
            gone = true;
        else
            ob->direction = ReflectedDirection(ob->direction, edge < 2 ? CONTACT_HORIZONTAL : CONTACT_VERTICAL);
    }
    return gone;
}

void UpdateObjects()
{
    NearForget(objectGrid);
    ListWalk(objects, [](LevelObject *ob) {
        if (!ObjectTypeKnown(ob->type))
            return ob;
        ob->speed *= ob->friction;
        StepObject(*ob, ob->speed);
        PushOthers(ob);
        bool usedUp = TouchTanks(ob);
        if (BounceOffEdges(ob))
            usedUp = true;
        return usedUp ? RemoveObject(ob->id) : ob;
    });
}
