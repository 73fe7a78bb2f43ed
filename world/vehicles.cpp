// world/vehicles.cpp - the vehicle list: scout cars, trains, lorries and hovercraft that carry turrets
#include "world/entities.h"

#include "assets/assets.h"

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

Vehicle *RemoveVehicle(int id)
{
    return RemoveLeavingWreck(vehicles, id, DeleteWithRect<Vehicle>, [](const Vehicle &v, float r) {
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

void UpdateVehicles()
{
}
