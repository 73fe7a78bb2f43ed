// world/vehicles.cpp - the vehicle list: scout cars, trains, lorries and hovercraft that carry turrets
#include "world/entities.h"

#include "assets/assets.h"

#include <math.h>

NearIndex<Vehicle> vehicleGrid;
NearIndex<Vehicle, NearAtCarrier> carriersById(1);

void AddVehicle(int type, int ply, int vid, int move, float x, float y, float angle, float accel, int life)
{
    Vehicle *node = NewNodeAt<Vehicle>(x, y);
    if (!node)
        return;
    node->type = type;
    node->ply = ply;
    node->vid = vid;
    node->move = move;
    node->startAngle = angle;
    node->angle = angle;
    node->targetAngle = angle;
    node->accel = accel;
    node->speed = accel;
    node->life = (float)life;
    node->friction = 0.99f;
    node->turnRate = type == 4 ? 0.3f : 0.8f;
    node->startX = (int)x;
    node->startY = (int)y;
    node->radius = SpriteHalfWidth(vehicleSprites, VEHICLE_SPRITES, type);
    node->rect = NewPointRect(x, y);
    ListPush(vehicles, node);
}

static void ReleaseVehicle(Vehicle *node)
{
    NearDropped(vehicleGrid, vehicles, node);
    NearDropped(carriersById, vehicles, node);
    DeleteWithRect(node);
}

Vehicle *RemoveVehicle(int id)
{
    return RemoveLeavingWreck(vehicles, id, ReleaseVehicle, [](const Vehicle &v, float r) {
        if (v.type >= 1 && v.type <= 3)   // the long vehicles leave their own wreck, turned round
        {
            AddDecal(DECAL_TRAIN_WRECK - 1 + v.type, v.x, v.y, v.angle + PI, 1.0f, 0);
            PlayAt(SOUND_SANDBAG, 80, v.x, v.y);
        }
        else
        {
            PlayAt(SOUND_ENEMY, 100, v.x, v.y);
            AddDecal(DECAL_WRECK, v.x, v.y, r, 1.0f, 0);
        }
    });
}

// ---- as the level file gives them ----

struct VehicleKind
{
    float accel;
    int life;
};

static const VehicleKind vehicleKinds[VEHICLE_TYPES] = {
    { 10, 100 }, { 5, 350 }, { 9, 150 }, { 11, 80 }, { 14, 200 },
};

void AddVehicleFromLevel(int type, int ply, int vid, int move, float x, float y, float angle)
{
    if (type < 0 || type >= VEHICLE_TYPES)
        return;
    AddVehicle(type, ply, vid, move, x, y, angle, vehicleKinds[type].accel, vehicleKinds[type].life);
}

// ---- per frame ----

// the turrets that ride vehicle vid turn with it; fixed turrets carry vid 0 and no vehicle moves them
static void TurnRiders(int vid, float turn)
{
    if (vid <= 0 || turn == 0)
        return;
    NearEach(ridersByCarrier, enemies, (float)vid, 0, 0.5f, 0, [vid, turn](Enemy *e) {
        if (e->vid == vid && e->type >= 0 && e->type < ENEMY_TYPES)
            e->angle += turn;
        return true;
    });
}

static void UpdateVehicle(Vehicle &v)
{
    v.speed = (v.speed + v.accel * frameDelta) * v.friction;
    if (v.angle < 0)
        v.angle += FULL_TURN;
    if (v.angle > FULL_TURN)
        v.angle -= FULL_TURN;
    float heading = v.angle;
    // the stored target keeps its sign; only the turn sees it in 0 .. FULL_TURN
    float target = v.targetAngle < 0 ? v.targetAngle + FULL_TURN : v.targetAngle;
    TurnToward(v.angle, target, v.turnRate);
    TurnRiders(v.vid, v.angle - heading);

    if (editorLayer == 0 || editorTestMode)
    {
        // a vehicle covers 1/22 of its speed per frame; nothing but waypoints changes its course
        v.x += cosf(v.angle) * v.speed / 22;
        v.y += sinf(v.angle) * v.speed / 22;
    }
    else
    {
        // the editor without test mode keeps every vehicle where it was placed
        v.x = (float)v.startX;
        v.y = (float)v.startY;
        v.angle = v.targetAngle = v.startAngle;
        v.speed = 0;
    }
    if (v.rect)
        v.rect->SetRadius(v.x, v.y, (float)v.radius);
}

void UpdateVehicles()
{
    NearForget(ridersByCarrier);
    for (Vehicle *v = vehicles.head; v; v = v->next)
    {
        if (v->type < 0 || v->type >= VEHICLE_TYPES)
            continue;   // a kind the tables do not know stands still
        UpdateVehicle(*v);
    }
}
