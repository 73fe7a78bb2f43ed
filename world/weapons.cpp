// world/weapons.cpp - the local tank's twelve weapon slots: cooldowns, spin-up, ammunition, shots, flashes
// and sounds, and the laying of mines
#include "world/tanks.h"

#include "assets/assets.h"
#include "world/entities.h"
#include "world/network.h"
#include "world/world.h"

#include <math.h>
#include <stdlib.h>

enum LaunchPoint { AT_TANK, AHEAD_9, AHEAD_22_5 };

// what one shot of a weapon launches; the spreads and the mortar's range are drawn by the weapon itself
struct WeaponShot
{
    int sprite;              // projectileSprites index
    int type;                // projectile type
    LaunchPoint launch;
    bool worldTarget;        // aim at the mouse in world pixels, else at the mouse on the screen
    float speed;
    int lifetime;            // frames
    int damage;
    int sentDamage;          // the damage the peers' copies carry
    int cooldown;            // frames to the next shot of any weapon
    bool tankFlash;          // the muzzle flash at the tank, at the shot's angle
    int sound;               // sound slot of the shot, -1 for none
    int volume;
};

static const WeaponShot cannonShot = { 0, 4, AT_TANK, false, 8.0f, 50, 30, 30, 45, true, SOUND_CANNON_SMALL, 75 };
static const WeaponShot machineGunShot = { 4, 5, AT_TANK, false, 24.0f, 20, 4, 4, 2, true, SOUND_MACHINE_GUN, 55 };
static const WeaponShot rocketShot = { 2, 6, AHEAD_9, false, 3.2f, 60, 50, 50, 60, true, SOUND_ROCKET_LAUNCHER, 100 };
static const WeaponShot missileShot = { 2, 7, AHEAD_9, true, 3.0f, 160, 90, 90, 120, true, SOUND_ROCKET_LAUNCHER, 100 };
static const WeaponShot electroShot = { 6, 8, AHEAD_22_5, false, 4.5f, 5, 13, 13, 3, false, -1, 0 };
static const WeaponShot flameShot = { 6, 9, AHEAD_22_5, false, 7.6f, 70, 20, 20, 4, false, -1, 0 };
static const WeaponShot laserShot = { 6, 10, AHEAD_22_5, false, 4.8f, 13, 13, 13, 3, false, -1, 0 };
static const WeaponShot mortarShot = { 0, 11, AT_TANK, false, 7.0f, 0, 30, 50, 70, true, SOUND_CANNON_MIDDLE, 75 };

// the electro gun and the laser spend a unit and show a charge flash in every trigger frame, and fire once
// their spin-up is complete
struct ChargedGun
{
    int weapon;
    int charge;              // spin-up frames
    float flashDistance;     // 0 the flash at the tank; -1 tinted at the muzzle
    int chargeSound;
    int chargeVolume;
    const WeaponShot *shot;
};

static const ChargedGun electroGun = { 5, 21, 0.0f, SOUND_CHARGE2, 60, &electroShot };
static const ChargedGun laserGun = { 7, 28, -1.0f, SOUND_CHARGE, 100, &laserShot };

static int Owner()
{
    return localPlayer + 1;
}

static void LaunchPosition(const Player &p, LaunchPoint launch, float &x, float &y)
{
    float ahead = launch == AHEAD_9 ? 4.5f * 2 : launch == AHEAD_22_5 ? 4.5f * 5 : 0.0f;
    x = p.x + ahead * cosf(p.turretAngle);
    y = p.y + ahead * sinf(p.turretAngle);
}

static void PlayAtTank(const Player &p, int sound, int volume)
{
    PlayAt(sound, volume, p.x, p.y);
}

// the projectile, its copy for the peers with the same values, the cooldown, the flash and the sound
static void Shoot(Player &p, const WeaponShot &w, float angle, float speed, int lifetime)
{
    float x, y;
    LaunchPosition(p, w.launch, x, y);
    float targetX = mx, targetY = my;
    if (w.worldTarget)
    {
        targetX -= (float)scrollX;
        targetY -= (float)scrollY;
    }
    AddProjectile(w.sprite, Owner(), w.type, x, y, targetX, targetY, angle, speed, 1.0f, lifetime, w.damage);
    if (connected)
        SendShot(w.sprite, Owner(), w.type, x, y, targetX, targetY, angle, speed, 1.0f, lifetime, w.sentDamage);
    p.cooldownLimit = w.cooldown;
    p.cooldownCounter = 0;
    if (w.tankFlash)
        AddMuzzleFlash(0, 0, 7, p.x, p.y, angle, Owner(), 1, 0.0f);
    if (w.sound >= 0)
        PlayAtTank(p, w.sound, w.volume);
}

static void ShootAsTable(Player &p, const WeaponShot &w)
{
    Shoot(p, w, p.turretAngle, w.speed, w.lifetime);
}

// the exhaust at the launch point belongs to the rocket added next, which takes the list's next identifier
static void ExhaustFlash(const Player &p)
{
    float x, y;
    LaunchPosition(p, AHEAD_9, x, y);
    AddMuzzleFlash(1, 0, 7, x, y, p.turretAngle, FLASH_OWNER_EXHAUST, projectiles.nextId, 0.0f);
}

static bool OwnTargetMark()
{
    for (const TargetMark *mark = targetMarks.head; mark; mark = mark->next)
        if (mark->tag == localPlayer)
            return true;
    return false;
}

// the gun spins up while the trigger is held; its loop sound runs also with an empty belt
static void FireMachineGun(Player &p)
{
    p.firing = 1;
    if (p.ammo[1] <= 0)
        return;
    p.chargeLimit = 15;
    if (p.chargeCounter == p.chargeLimit)
    {
        p.ammo[1]--;
        float speed = machineGunShot.speed + (float)(rand() % 500) / 1000;   // the speed is drawn first
        int k = rand() % 20;
        Shoot(p, machineGunShot, p.turretAngle + k * PI / 1800 - 0.0174532925f, speed, machineGunShot.lifetime);
    }
    else if (p.chargeCounter == 0)
        PlayAtTank(p, SOUND_CHARGE_MG1, 70);
}

static void FireRocket(Player &p)
{
    if (p.ammo[2] <= 0)
        return;
    p.ammo[2]--;
    ExhaustFlash(p);
    ShootAsTable(p, rocketShot);
}

// a unit is spent in every trigger frame; the missile leaves only toward the player's own mark
static void FireGuidedMissile(Player &p)
{
    if (p.ammo[3] <= 0)
        return;
    p.ammo[3]--;
    if (!OwnTargetMark())
        return;
    ExhaustFlash(p);
    ShootAsTable(p, missileShot);
}

static void FireChargedGun(Player &p, const ChargedGun &gun)
{
    int &ammo = p.ammo[gun.weapon - 1];
    if (ammo <= 0)
    {
        p.firing = 0;
        return;
    }
    ammo--;
    p.chargeLimit = gun.charge;
    AddMuzzleFlash(4, 0, 7, p.x, p.y, p.turretAngle, Owner(), 1, gun.flashDistance);
    if (p.chargeCounter == p.chargeLimit)
    {
        ShootAsTable(p, *gun.shot);
        p.firing = 1;
    }
    else if (p.chargeCounter == 0)
        PlayAtTank(p, gun.chargeSound, gun.chargeVolume);
}

static void FireFlameThrower(Player &p)
{
    if (p.ammo[5] <= 0)
    {
        p.firing = 0;
        return;
    }
    p.ammo[5]--;
    int k = rand() % 15;
    Shoot(p, flameShot, p.turretAngle - 0.00872664625f + k * 0.00174532925f, flameShot.speed, flameShot.lifetime);
    p.firing = 1;
}

// the shell flies about as far as the mouse lies from the tank: 92 frames for 650 pixels
static void FireMortar(Player &p)
{
    float dx = mx - (p.x + (float)scrollX), dy = my - (p.y + (float)scrollY);
    int range = (int)sqrtf(dx * dx + dy * dy);
    int k = rand() % 60;                                                   // the angle is drawn first
    float angle = p.turretAngle + k * PI / 1800 - 0.0523598775f;
    float speed = mortarShot.speed + (float)(rand() % 500) / 600;
    Shoot(p, mortarShot, angle, speed, (int)((float)range / 650 * 92));
}

// a mine exists only in the program that laid it: nothing is sent
static void LayMine(Player &p)
{
    if (p.ammo[11] <= 0)
        return;
    p.ammo[11]--;
    p.cooldownLimit = 20;
    AddObject(OBJECT_MINE, Owner(), p.x, p.y, p.angle, 0.0f, 0.6f, 25, 23, 1.0f);
    p.cooldownCounter = 0;
    PlayAtTank(p, SOUND_MENU, 30);
}

void FireWeapon()
{
    if (!IsPlayerSlot(localPlayer))
        return;
    Player &p = players[localPlayer];
    switch (p.weapon)
    {
    case 1:
        ShootAsTable(p, cannonShot);
        break;
    case 2:
        FireMachineGun(p);
        break;
    case 3:
        FireRocket(p);
        break;
    case 4:
        FireGuidedMissile(p);
        break;
    case 5:
        FireChargedGun(p, electroGun);
        break;
    case 6:
        FireFlameThrower(p);
        break;
    case 7:
        FireChargedGun(p, laserGun);
        break;
    case 9:
        FireMortar(p);
        break;
    case 12:
        LayMine(p);
        break;
    default:   // 8, 10 and 11 have ammunition but fire nothing; other numbers are no weapon
        break;
    }
}
