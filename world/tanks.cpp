// world/tanks.cpp - every tank per frame: the local turret, motion, friction, ground damage, bumps, bounds,
// wrecks and the engine and weapon loop sounds
#include "world/tanks.h"

#include "assets/assets.h"
#include "engine/hgerect.h"
#include "engine/hgevector.h"
#include "world/contact.h"
#include "world/entities.h"
#include "world/world.h"

#include <math.h>

const float SHIELD_HALF_SIZE = 32.0f;
const float BUMP_WINDOW = 200.0f;   // tanks farther apart on either axis cannot touch
const int GROUND_CELL = 64;

// the hull and shield boxes follow the tank; a record may lack them when memory was short
static void PlaceRects(Player &p)
{
    if (p.tankRect)
        p.tankRect->SetRadius(p.x, p.y, (float)p.radius);
    if (p.shieldRect)
        p.shieldRect->SetRadius(p.x, p.y, SHIELD_HALF_SIZE);
}

static void AimTurret(Player &p)
{
    if (p.chargeCounter < p.chargeLimit)
        p.chargeCounter++;
    hgeVector mouse(mx - (p.x + (float)scrollX), my - (p.y + (float)scrollY));
    float target = mouse.Angle();
    if (target < 0)
        target += FULL_TURN;
    TurnToward(p.turretAngle, target, p.turretRate);
}

// -1 is a slot without a living tank; anything else at 0 or below becomes a wreck now
static void WreckIfDestroyed(Player &p)
{
    if (p.life <= 0 && p.life != -1.0f)
    {
        AddDecal(DECAL_WRECK, p.x, p.y, p.angle, 1.0f, 0);
        p.life = -1.0f;
        p.dead = 1;
    }
}

// the loop sound of a slot as heard from the local tank: louder near it, panned by the side it is on
struct Hearing
{
    float distance;
    int pan;
};

static Hearing HeardFrom(const Player &listener, const Player &p)
{
    float dx = p.x - listener.x, dy = p.y - listener.y;
    int pan = (int)(dx / 5);
    if (pan < -100)
        pan = -100;
    if (pan > 100)
        pan = 100;
    return Hearing{ sqrtf(dx * dx + dy * dy), pan };
}

// starts the loop silent, or steers the one that plays; a stale handle counts as not playing
static void KeepLoop(HCHANNEL &channel, HEFFECT effect, int fullVolume, const Hearing &h)
{
    if (!hge->Channel_IsPlaying(channel))
    {
        channel = hge->Effect_PlayEx(effect, 0, 0, 1.0f, true);
        return;
    }
    hge->Channel_SetVolume(channel, (int)(fullVolume - fullVolume * h.distance / 1000));
    hge->Channel_SetPanning(channel, h.pan);
}

static void EngineLoop(int slot, const Hearing &h)
{
    Player &p = players[slot];
    HCHANNEL &channel = engineChannels[slot];
    if (p.moving == 1)
        KeepLoop(channel, sounds[SOUND_TANK_ENGINE], 15, h);
    else if (hge->Channel_IsPlaying(channel))
        hge->Channel_Stop(channel);
}

// the loop of the weapon the tank held when it began; 0 for weapons without one
static HEFFECT WeaponLoopSound(int weapon)
{
    switch (weapon)
    {
    case 2:
        return sounds[SOUND_CHARGE_MG2];
    case 5:
        return sounds[SOUND_ELECTRO];
    case 6:
        return sounds[SOUND_FLAMETHROWER];
    case 7:
        return sounds[SOUND_LASER];
    }
    return 0;
}

static void WeaponLoop(int slot, const Hearing &h)
{
    Player &p = players[slot];
    HCHANNEL &channel = weaponChannels[slot];
    if (p.firing == 1)
    {
        bool starting = !hge->Channel_IsPlaying(channel);
        if (starting && !WeaponLoopSound(p.weapon))
            return;
        KeepLoop(channel, WeaponLoopSound(p.weapon), 60, h);
        if (starting && p.weapon == 7)
            p.laserLoopOn = 1;
        return;
    }
    p.laserLoopOn = 0;
    if (!hge->Channel_IsPlaying(channel))
        return;
    if (p.weapon == 2)   // the gun spins down
        PlayAt(SOUND_CHARGE_MG3, 60, p.x, p.y);
    hge->Channel_Stop(channel);
}

// the ground of the tank's 64-pixel cell: each layer's tile takes its damage, and up to three layers give
// the friction factor; a single tile of set 7 is always slippery
static void ApplyGround(Player &p)
{
    int x = (int)p.x, y = (int)p.y;
    float cellX = (float)(((x - x % GROUND_CELL) / GROUND_CELL + 1) * GROUND_CELL - GROUND_CELL / 2);
    float cellY = (float)(((y - y % GROUND_CELL) / GROUND_CELL + 1) * GROUND_CELL - GROUND_CELL / 2);
    float friction[3];
    int counted = 0, firstSet = -1;
    ForGroundTilesAt(cellX, cellY, [&](const GroundTile *t) {
        p.life -= t->damage;
        if (counted == 0)
            firstSet = t->set;
        friction[counted++] = t->friction;
        return counted < 3;
    });
    if (counted == 0)
        p.groundFactor = 1.0f;
    else if (counted == 1)
        p.groundFactor = firstSet == 7 ? 0.4f : friction[0];
    else if (counted == 2)
        p.groundFactor = (friction[0] + friction[1]) / 2;
    else
        p.groundFactor = (friction[0] + friction[1] + friction[2]) / 3;
}

// both tanks bounce back along their own paths and each loses the other's speed from its life
static void Bump(Player &a, Player &b)
{
    a.speed = -a.speed;
    a.x += cosf(a.angle) * a.speed;
    a.y += sinf(a.angle) * a.speed;
    if (a.tankRect)
        a.tankRect->SetRadius(a.x, a.y, (float)a.radius);
    b.speed = -b.speed;
    b.x += cosf(b.angle) * b.speed;
    b.y += sinf(b.angle) * b.speed;
    if (b.tankRect)
        b.tankRect->SetRadius(b.x, b.y, (float)b.radius);
    a.life -= fabsf(b.speed);
    b.life -= fabsf(a.speed);
}

// every record takes part, wrecks and empty slots too
static void BumpOtherTanks(int slot)
{
    Player &p = players[slot];
    for (int j = 0; j < MAX_PLAYERS; j++)
    {
        if (j == slot)
            continue;
        Player &other = players[j];
        PlaceRects(other);
        if (InContact(other.x, other.y, other.tankRect, p.x, p.y, p.tankRect, BUMP_WINDOW))
            Bump(p, other);
    }
}

// one axis of the level's bounds: the tank is put radius pixels from the edge it crossed and turned back
static void KeepOnAxis(float &position, float &speed, int levelSize, int radius)
{
    float r = (float)radius;
    if (position > levelSize - r)
    {
        position = levelSize - r;
        speed = -speed;
    }
    if (position < r)
    {
        position = r;
        speed = -speed;
    }
}

static void KeepInLevel(Player &p)
{
    KeepOnAxis(p.x, p.speed, levelWidth, p.radius);
    KeepOnAxis(p.y, p.speed, levelHeight, p.radius);
}

static void MoveLocalTank(int slot)
{
    Player &p = players[slot];
    ApplyGround(p);
    p.speed = p.damping * p.groundFactor * p.speed;
    p.x += cosf(p.angle) * p.speed;
    p.y += sinf(p.angle) * p.speed;
    PlaceRects(p);
    BumpOtherTanks(slot);
    KeepInLevel(p);   // the boxes stay where the bumps left them until the next frame
}

void UpdatePlayers()
{
    if (!IsPlayerSlot(localPlayer))
        return;
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        Player &p = players[i];
        bool local = i == localPlayer;
        if (local)
            AimTurret(p);
        WreckIfDestroyed(p);
        Hearing h = HeardFrom(players[localPlayer], p);
        EngineLoop(i, h);
        WeaponLoop(i, h);
        if (local && p.life > 0)
            MoveLocalTank(i);
        else
            PlaceRects(p);   // hits, contacts and pickups meet every box where its tank stands
        if (!local)
        {
            p.moving = 0;   // until the tank's next state message sets them again
            p.firing = 0;
        }
    }
}
