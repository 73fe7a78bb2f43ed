// world/restart.cpp - level restart: empties the world, resets every player record, loads and starts a level
#include "world/level.h"

#include "assets/assets.h"
#include "net/raknet.h"
#include "world/entities.h"
#include "world/world.h"

#include <new>

static void StopChannels(int slot)
{
    if (hge->Channel_IsPlaying(engineChannels[slot]))
        hge->Channel_Stop(engineChannels[slot]);
    if (hge->Channel_IsPlaying(weaponChannels[slot]))
        hge->Channel_Stop(weaponChannels[slot]);
}

static hgeAnimation *NewForcefield()
{
    hgeAnimation *anim = new (std::nothrow) hgeAnimation(forcefieldTexture, 10, 10.0f, 0.0f, 0.0f, 64.0f, 64.0f);
    if (!anim)
        return 0;
    anim->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
    anim->SetBlendMode(BLEND_ALPHAADD | BLEND_ZWRITE);
    anim->SetHotSpot(32.0f, 32.0f);
    anim->Play();
    return anim;
}

static void ResetPlayer(Player &p, int slot)
{
    p.x = p.y = -150.0f;
    p.angle = p.turretAngle = p.speed = 0.0f;
    p.accel = 22.0f;
    p.groundFactor = 1.0f;
    p.turnRate = 2.0f;
    p.turretRate = 2.0f;
    p.damping = 0.85f;
    p.trackFrame = p.moving = p.firing = 0;
    p.weapon = 1;
    if (firstLoad)
    {
        p.points = 0;
        p.money = 0;
    }
    p.life = -1.0f;
    p.armor = 0.0f;
    p.dead = 1;
    p.keys[0] = p.keys[1] = p.keys[2] = 0;
    p.cooldownLimit = p.cooldownCounter = 50;
    p.driveSoundLimit = p.driveSoundCounter = 20;
    p.chargeLimit = p.chargeCounter = 0;

    delete p.tankRect;
    p.tankRect = new (std::nothrow) hgeRect(0.0f, 0.0f, 0.0f, 0.0f);
    delete p.shieldRect;
    p.shieldRect = new (std::nothrow) hgeRect(0.0f, 0.0f, 0.0f, 0.0f);
    p.radius = SpriteHalfWidth(tankSprites, TANK_SPRITES, 0);
    delete p.forcefield;
    p.forcefield = NewForcefield();

    p.shieldHit = p.shieldAlpha = p.laserLoopOn = 0;
    StopChannels(slot);
}

void RestartLevel()
{
    if (!restartPending)
        return;
    if (!firstLoad)
        EmptyEntityLists();   // restartPending is set, so the removals play no side effects
    for (int slot = 0; slot < MAX_PLAYERS; slot++)
        ResetPlayer(players[slot], slot);
    scrollX = scrollY = 0;
    LoadLevel();   // reads level file 0 on the first load and clears firstLoad
    levelExitArmed = 1;
    restartPending = 0;
    if (levelNumber == 0)
        return;   // the title scene: no tank, no countdown

    SpawnPlayer(localPlayer);
    // the boost goes to this program's own tank, whatever slot the server gave it
    if (godMode == 1 && IsPlayerSlot(localPlayer))
    {
        Player &p = players[localPlayer];
        p.accel = 220.0f;
        p.groundFactor = 1.0f;
        p.turnRate = 4.0f;
    }
    countdownActive = 1;
    countdownValue = 0;
}

void SpawnPlayer(int slot)
{
    if (!IsPlayerSlot(slot))
        return;   // a network game still waiting for its slot has no tank to place
    Player &p = players[slot];
    p.x = (float)startX[slot];
    p.y = (float)startY[slot];
    for (int w = 0; w < WEAPON_COUNT; w++)
        p.ammo[w] = 999;
    p.angle = p.turretAngle = p.speed = 0.0f;
    p.damping = 0.85f;
    p.trackFrame = p.moving = p.firing = 0;
    p.life = 100.0f;
    p.armor = 0.0f;
    p.dead = 0;
    p.protectedUntil = RakNet::GetTime() + 3000;
    p.cooldownLimit = p.cooldownCounter = 50;
    p.driveSoundLimit = p.driveSoundCounter = 20;
    p.chargeCounter = p.chargeLimit = 0;
    p.shieldHit = p.shieldAlpha = p.laserLoopOn = 0;
    StopChannels(slot);
}

void EmptyWorld()
{
    int pending = restartPending;
    restartPending = 1;   // the removals play no side effects
    EmptyEntityLists();
    while (targetMarks.head)
        RemoveTargetMark(targetMarks.head->tag);
    restartPending = pending;
    for (Player &p : players)
    {
        delete p.tankRect;
        delete p.shieldRect;
        delete p.forcefield;
        p = Player();
    }
    delete minimapSprite;   // the level loader's, remade by every load
    minimapSprite = 0;
}
