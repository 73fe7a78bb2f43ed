// tests/world/test_weapons.cpp - the twelve weapon slots: what one shot launches, spin-up and charge,
// ammunition, spreads, the guided missile's mark, the mortar's range and the laying of mines
#include "tests/world/test_tanks_fixture.h"

#include "engine/window_limits.h"
#include "world/network.h"

#include <algorithm>
#include <math.h>

namespace
{

struct WantFlash
{
    int type, owner, ownerId;
    float distance;
    float x, y, angle;
};

std::vector<WantFlash> FlashesOldestFirst()
{
    std::vector<WantFlash> found;
    for (const MuzzleFlash *f = muzzleFlashes.head; f; f = f->next)
        found.insert(found.begin(), WantFlash{ f->type, f->owner, f->ownerId, f->distance, f->x, f->y, f->angle });
    return found;
}

const float TURRET = 0.5f;

float Ahead(float distance, bool isY)
{
    return (isY ? 400 : 500) + distance * (isY ? sinf(TURRET) : cosf(TURRET));
}

} // namespace

class WeaponTest : public TankTest
{
protected:
    void SetUp() override
    {
        TankTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Local().turretAngle = TURRET;
        Local().angle = 1.2f;
        scrollX = -100;
        scrollY = -50;
        mx = 700;
        my = 300;
        engine->ClearRecords();
    }
};

TEST_F(WeaponTest, EachWeaponLaunchesItsShot)
{
    const float NOT_CHECKED = NAN;
    struct Case
    {
        const char *what;
        int weapon;
        int charge;                      // chargeCounter before the call
        // the projectile
        int sprite, type;
        float x, y, targetX, targetY, angle, speed;
        int lifetime, damage;
        // the tank afterwards
        int cooldown, ammoLeft, firing;
        std::vector<WantFlash> flashes;
        std::vector<std::pair<int, int>> sounds;
    } cases[] = {
        { "cannon", 1, 0, 0, 4, 500, 400, 700, 300, TURRET, 8.0f, 50, 30, 45, 999, 0,
          { { 0, 1, 1, 0, 500, 400, TURRET } }, { { SOUND_CANNON_SMALL, 75 } } },
        { "machine gun, spun up", 2, 15, 4, 5, 500, 400, 700, 300, NOT_CHECKED, NOT_CHECKED, 20, 4, 2, 998, 1,
          { { 0, 1, 1, 0, 500, 400, NOT_CHECKED } }, { { SOUND_MACHINE_GUN, 55 } } },
        { "rockets", 3, 0, 2, 6, Ahead(9, false), Ahead(9, true), 700, 300, TURRET, 3.2f, 60, 50, 60, 998, 0,
          { { 1, FLASH_OWNER_EXHAUST, -1, 0, Ahead(9, false), Ahead(9, true), TURRET },
            { 0, 1, 1, 0, 500, 400, TURRET } },
          { { SOUND_ROCKET_LAUNCHER, 100 } } },
        { "guided missile aims at the mouse in the world", 4, 0, 2, 7, Ahead(9, false), Ahead(9, true), 800, 350,
          TURRET, 3.0f, 160, 90, 120, 998, 0,
          { { 1, FLASH_OWNER_EXHAUST, -1, 0, Ahead(9, false), Ahead(9, true), TURRET },
            { 0, 1, 1, 0, 500, 400, TURRET } },
          { { SOUND_ROCKET_LAUNCHER, 100 } } },
        { "electro gun, charged", 5, 21, 6, 8, Ahead(22.5f, false), Ahead(22.5f, true), 700, 300, TURRET, 4.5f, 5,
          13, 3, 998, 1, { { 4, 1, 1, 0, 500, 400, TURRET } }, {} },
        { "flame thrower", 6, 0, 6, 9, Ahead(22.5f, false), Ahead(22.5f, true), 700, 300, NOT_CHECKED, 7.6f, 70,
          20, 4, 998, 1, {}, {} },
        { "laser, charged", 7, 28, 6, 10, Ahead(22.5f, false), Ahead(22.5f, true), 700, 300, TURRET, 4.8f, 13,
          13, 3, 998, 1, { { 4, 1, 1, -1.0f, 500, 400, TURRET } }, {} },
        { "mortar: 304 pixels from the mouse", 9, 0, 0, 11, 500, 400, 700, 300, NOT_CHECKED, NOT_CHECKED, 43, 30,
          70, 999, 0, { { 0, 1, 1, 0, 500, 400, NOT_CHECKED } }, { { SOUND_CANNON_MIDDLE, 75 } } },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        engine->ClearRecords();
        SpawnPlayer(0);
        Local().turretAngle = TURRET;
        Local().weapon = c.weapon;
        Local().chargeCounter = c.charge;
        if (c.weapon == 4)
            AddTargetMark(0, 7, 10, 10, 0, 0);
        int nextId = projectiles.nextId;
        FireWeapon();

        ASSERT_EQ(1, projectiles.count) << c.what;
        const Projectile &p = *projectiles.head;
        EXPECT_EQ(c.sprite, p.sprite) << c.what;
        EXPECT_EQ(c.type, p.type) << c.what;
        EXPECT_EQ(1, p.owner) << c.what;
        EXPECT_FLOAT_EQ(c.x, p.x) << c.what;
        EXPECT_FLOAT_EQ(c.y, p.y) << c.what;
        EXPECT_FLOAT_EQ(c.targetX, p.targetX) << c.what;
        EXPECT_FLOAT_EQ(c.targetY, p.targetY) << c.what;
        if (!std::isnan(c.angle))
        {
            EXPECT_FLOAT_EQ(c.angle, p.angle) << c.what;
        }
        if (!std::isnan(c.speed))
        {
            EXPECT_FLOAT_EQ(c.speed, p.speed) << c.what;
        }
        EXPECT_FLOAT_EQ(1.0f, p.speedMult) << c.what;
        EXPECT_EQ(c.lifetime, p.lifetime) << c.what;
        EXPECT_EQ(c.damage, p.damage) << c.what;

        EXPECT_EQ(c.cooldown, Local().cooldownLimit) << c.what;
        EXPECT_EQ(0, Local().cooldownCounter) << c.what;
        EXPECT_EQ(c.ammoLeft, Local().ammo[c.weapon - 1]) << c.what;
        EXPECT_EQ(c.firing, Local().firing) << c.what;

        std::vector<WantFlash> flashes = FlashesOldestFirst();
        ASSERT_EQ(c.flashes.size(), flashes.size()) << c.what;
        for (size_t i = 0; i < flashes.size(); i++)
        {
            const WantFlash &w = c.flashes[i], &f = flashes[i];
            EXPECT_EQ(w.type, f.type) << c.what << ", flash " << i;
            EXPECT_EQ(w.owner, f.owner) << c.what << ", flash " << i;
            // the exhaust is bound to the projectile added right after it
            EXPECT_EQ(w.ownerId == -1 ? nextId : w.ownerId, f.ownerId) << c.what << ", flash " << i;
            EXPECT_FLOAT_EQ(w.distance, f.distance) << c.what << ", flash " << i;
            EXPECT_FLOAT_EQ(w.x, f.x) << c.what << ", flash " << i;
            EXPECT_FLOAT_EQ(w.y, f.y) << c.what << ", flash " << i;
            // the flash at the tank turns with the shot, spread included
            EXPECT_FLOAT_EQ(std::isnan(w.angle) ? p.angle : w.angle, f.angle) << c.what << ", flash " << i;
        }
        EXPECT_EQ(c.sounds, Played()) << c.what;
        if (c.weapon == 3 || c.weapon == 4)
        {
            EXPECT_EQ(p.id, nextId) << c.what;
        }
    }
}

TEST_F(WeaponTest, SpreadsAreDrawnOncePerShotInTheirOrder)
{
    struct Case { const char *what; int weapon; int charge; bool speedFirst; int angleMod; float angleStep, angleBase;
                  float speedBase; float speedDiv; } cases[] = {
        { "machine gun: speed, then angle", 2, 15, true, 20, PI / 1800, -0.0174532925f, 24.0f, 1000 },
        { "flame thrower: angle only", 6, 0, false, 15, 0.00174532925f, -0.00872664625f, 7.6f, 0 },
        { "mortar: angle, then speed", 9, 0, false, 60, PI / 1800, -0.0523598775f, 7.0f, 600 },
    };
    for (const Case &c : cases)
        for (unsigned seed : { 1u, 7u, 12345u })
        {
            EmptyAllLists();
            SpawnPlayer(0);
            Local().turretAngle = TURRET;
            Local().weapon = c.weapon;
            Local().chargeCounter = c.charge;
            srand(seed);
            float speed = c.speedBase;
            int k;
            if (c.speedFirst)
            {
                speed += (float)(rand() % 500) / c.speedDiv;
                k = rand() % c.angleMod;
            }
            else
            {
                k = rand() % c.angleMod;
                if (c.speedDiv > 0)
                    speed += (float)(rand() % 500) / c.speedDiv;
            }
            srand(seed);
            FireWeapon();
            ASSERT_EQ(1, projectiles.count) << c.what;
            EXPECT_FLOAT_EQ(TURRET + c.angleBase + k * c.angleStep, projectiles.head->angle) << c.what;
            EXPECT_FLOAT_EQ(speed, projectiles.head->speed) << c.what;
        }

    // the ranges over many shots: the machine gun within -1.0 and +0.9 degrees, the mortar's speed up to 7.832
    float lowest = 10, highest = -10, fastest = 0;
    for (int i = 0; i < 400; i++)
    {
        EmptyAllLists();
        Local().weapon = i % 2 ? 2 : 9;
        Local().chargeCounter = 15;
        FireWeapon();
        ASSERT_EQ(1, projectiles.count);
        float offset = (projectiles.head->angle - TURRET) * 180 / PI;
        if (Local().weapon == 2)
        {
            lowest = std::min(lowest, offset);
            highest = std::max(highest, offset);
        }
        else
            fastest = std::max(fastest, projectiles.head->speed);
    }
    EXPECT_NEAR(-1.0f, lowest, 1e-3);
    EXPECT_NEAR(0.9f, highest, 1e-3);
    EXPECT_GT(fastest, 7.5f);
    EXPECT_LT(fastest, 7.0f + 500.0f / 600);
}

TEST_F(WeaponTest, MortarFliesAboutAsFarAsTheMouse)
{
    struct Case { const char *what; float mouseDx; int lifetime; } cases[] = {
        { "the mouse on the tank", 0, 0 },
        { "650 pixels", 650, 92 },
        { "325 pixels", 325, 46 },
        { "10 pixels: a shell that bursts at once", 10, 1 },
    };
    Local().weapon = 9;
    for (const Case &c : cases)
    {
        EmptyAllLists();
        mx = 500 + scrollX + c.mouseDx;
        my = 400 + scrollY;
        FireWeapon();
        ASSERT_EQ(1, projectiles.count) << c.what;
        EXPECT_EQ(c.lifetime, projectiles.head->lifetime) << c.what;
        EXPECT_EQ(30, projectiles.head->damage) << c.what;
    }
}

// the peers keep a received shell's whole life, so it bursts where the shooter's own copy does
TEST_F(WeaponTest, AMortarFiredAcrossTheLargestWindowArrivesWithItsWholeLifetime)
{
    screenWidth = MAX_SCREEN_WIDTH;
    screenHeight = MAX_SCREEN_HEIGHT;
    Local().weapon = 9;
    scrollX = -500;                          // the tank at the window's upper left corner
    scrollY = -400;
    mx = MAX_SCREEN_WIDTH - 1;               // the mouse at its lower right one
    my = MAX_SCREEN_HEIGHT - 1;
    FireWeapon();
    ASSERT_EQ(1, projectiles.count);
    const Projectile fired = *projectiles.head;
    EXPECT_GT(fired.lifetime, 1200);

    ShotMessage m = { fired.owner, fired.sprite, fired.type, fired.x, fired.y, fired.targetX, fired.targetY,
                      fired.angle, fired.speed, fired.speedMult, fired.lifetime, fired.damage };
    unsigned char record[SHOT_LENGTH];
    BuildShot(record, m);
    EmptyAllLists();
    Packet packet = { UNASSIGNED_PLAYER_ID, SHOT_LENGTH, SHOT_LENGTH * 8, record };
    ASSERT_TRUE(HandlePacket(&packet, ReadMessageId(&packet)));
    ASSERT_EQ(1, projectiles.count);
    EXPECT_EQ(fired.lifetime, projectiles.head->lifetime);
    EXPECT_EQ(fired.lifetime, projectiles.head->lifeLeft);
}

TEST_F(WeaponTest, SpinUpAndChargeThroughHeldFrames)
{
    struct Case
    {
        const char *what;
        int weapon;
        int frames;
        int shots;
        int ammoLeft;
        int chargeSound, chargeVolume;
        int chargeFlashes;
    } cases[] = {
        { "machine gun: 15 frames of spin-up, then every second frame", 2, 15, 0, 999, SOUND_CHARGE_MG1, 70, 0 },
        { "machine gun: the first bullets", 2, 20, 3, 996, SOUND_CHARGE_MG1, 70, 0 },
        { "electro gun: 21 frames of charge cost 21 units", 5, 21, 0, 978, SOUND_CHARGE2, 60, 21 },
        { "electro gun: then a bolt every third frame", 5, 25, 2, 976, SOUND_CHARGE2, 60, 23 },
        { "laser: 28 frames of charge", 7, 28, 0, 971, SOUND_CHARGE, 100, 28 },
        { "laser: the first beam", 7, 29, 1, 970, SOUND_CHARGE, 100, 29 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        SpawnPlayer(0);
        engine->ClearRecords();
        Local().weapon = c.weapon;
        Hold(HGEK_ENTER);
        Frames(c.frames);
        Release(HGEK_ENTER);
        EXPECT_EQ(c.shots, projectiles.count) << c.what;
        EXPECT_EQ(c.ammoLeft, Local().ammo[c.weapon - 1]) << c.what;
        std::vector<RecordedSound> charge = PlayedOf(c.chargeSound);
        ASSERT_EQ(1u, charge.size()) << c.what;   // once, in the first trigger frame
        EXPECT_EQ(c.chargeVolume, charge[0].volume) << c.what;
        int chargeFlashes = 0;
        for (const MuzzleFlash *f = muzzleFlashes.head; f; f = f->next)
            chargeFlashes += f->type == 4;
        EXPECT_EQ(c.chargeFlashes, chargeFlashes) << c.what;
        Frames(1);   // released: the spin-up starts again from nothing
        EXPECT_EQ(0, Local().chargeLimit) << c.what;
        EXPECT_EQ(0, Local().chargeCounter) << c.what;
        EXPECT_EQ(0, Local().firing) << c.what;
    }
}

TEST_F(WeaponTest, EmptyMagazines)
{
    // the looping weapons but the machine gun stop their loop; the others leave the flag alone
    struct Case { const char *what; int weapon; int firing; } cases[] = {
        { "machine gun: it spins with no bullets", 2, 1 },
        { "rockets", 3, 1 },
        { "guided missile", 4, 1 },
        { "electro gun", 5, 0 },
        { "flame thrower", 6, 0 },
        { "laser", 7, 0 },
        { "mines", 12, 1 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        engine->ClearRecords();
        Local().weapon = c.weapon;
        Local().ammo[c.weapon - 1] = 0;
        Local().firing = 1;
        Local().chargeCounter = 0;
        Local().cooldownLimit = Local().cooldownCounter = 50;
        AddTargetMark(0, 7, 10, 10, 0, 0);
        FireWeapon();
        EXPECT_EQ(0, projectiles.count) << c.what;
        EXPECT_EQ(0, objects.count) << c.what;
        EXPECT_EQ(0, muzzleFlashes.count) << c.what;
        EXPECT_TRUE(Played().empty()) << c.what;
        EXPECT_EQ(0, Local().ammo[c.weapon - 1]) << c.what;
        EXPECT_EQ(50, Local().cooldownCounter) << c.what;
        EXPECT_EQ(c.firing, Local().firing) << c.what;
    }

    // the loop of the empty machine gun still plays
    EmptyAllLists();
    SpawnPlayer(0);
    Local().weapon = 2;
    Local().ammo[1] = 0;
    Hold(HGEK_ENTER);
    Frames(20);
    EXPECT_EQ(0, projectiles.count);
    EXPECT_EQ(1u, PlayedOf(SOUND_CHARGE_MG2).size());
}

TEST_F(WeaponTest, GuidedMissileLeavesOnlyTowardThePlayersOwnMark)
{
    Local().weapon = 4;
    AddTargetMark(0, 7, 10, 10, 0, 3);   // another player's mark
    Hold(HGEK_ENTER);
    Frames(5);
    EXPECT_EQ(0, projectiles.count);
    EXPECT_EQ(994, Local().ammo[3]);   // one unit per trigger frame
    EXPECT_EQ(50, Local().cooldownCounter);   // the cooldown is not restarted
    EXPECT_EQ(0, muzzleFlashes.count);

    AddTargetMark(0, 7, 20, 20, 0, 0);
    Frames(1);
    EXPECT_EQ(1, projectiles.count);
    EXPECT_EQ(993, Local().ammo[3]);
    EXPECT_EQ(120, Local().cooldownLimit);
}

TEST_F(WeaponTest, SlotsWithoutAWeaponFireNothing)
{
    for (int weapon : { 8, 10, 11, 0, 13, -1, 1000000 })
    {
        EmptyAllLists();
        engine->ClearRecords();
        Local().weapon = weapon;
        Local().cooldownLimit = Local().cooldownCounter = 50;
        FireWeapon();
        EXPECT_EQ(0, projectiles.count) << "weapon " << weapon;
        EXPECT_EQ(0, objects.count) << "weapon " << weapon;
        EXPECT_EQ(0, muzzleFlashes.count) << "weapon " << weapon;
        EXPECT_TRUE(Played().empty()) << "weapon " << weapon;
        EXPECT_EQ(50, Local().cooldownCounter) << "weapon " << weapon;
        for (int w = 0; w < WEAPON_COUNT; w++)
            EXPECT_EQ(999, Local().ammo[w]) << "weapon " << weapon;
    }
}

TEST_F(WeaponTest, MinesAreLaidAsObjectsUnderTheTank)
{
    Local().weapon = 12;
    FireWeapon();
    ASSERT_EQ(1, objects.count);
    const LevelObject &mine = *objects.head;
    EXPECT_EQ(OBJECT_MINE, mine.type);
    EXPECT_EQ(1, mine.owner);
    EXPECT_FLOAT_EQ(500, mine.x);
    EXPECT_FLOAT_EQ(400, mine.y);
    EXPECT_FLOAT_EQ(1.2f, mine.direction);   // the body's angle, not the turret's
    EXPECT_FLOAT_EQ(0, mine.speed);
    EXPECT_FLOAT_EQ(0.6f, mine.friction);
    EXPECT_FLOAT_EQ(25, mine.life);
    EXPECT_EQ(23, mine.damage);
    EXPECT_FLOAT_EQ(1.0f, mine.pushFactor);
    EXPECT_EQ(0, projectiles.count);
    EXPECT_EQ(998, Local().ammo[11]);
    EXPECT_EQ(20, Local().cooldownLimit);
    EXPECT_EQ(0, Local().cooldownCounter);
    std::vector<std::pair<int, int>> wantSounds = { { SOUND_MENU, 30 } };
    EXPECT_EQ(wantSounds, Played());
}
