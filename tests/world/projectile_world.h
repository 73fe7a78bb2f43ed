// tests/world/projectile_world.h - the entity fixture with tanks to aim at and a projectile to steer
#ifndef TESTS_WORLD_PROJECTILE_WORLD_H
#define TESTS_WORLD_PROJECTILE_WORLD_H

#include "tests/fixtures/world_entities.h"

#include "engine/hgerect.h"

#include <math.h>

class ProjectileWorldTest : public WorldEntityTest
{
protected:
    Player savedPlayers[MAX_PLAYERS] = {};
    float savedFrameDelta = 0;
    int savedGodMode = 0;
    unsigned char savedConnected = 0;

    void SetUp() override
    {
        WorldEntityTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        savedFrameDelta = frameDelta;
        savedGodMode = godMode;
        savedConnected = connected;
        frameDelta = 1.0f / 30;
        godMode = 0;
        connected = 0;
        // every slot empty and far away, with boxes that meet nothing
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            savedPlayers[i] = players[i];
            players[i] = Player();
            players[i].x = players[i].y = -5000.0f;
            players[i].life = -1.0f;
            players[i].dead = 1;
            players[i].tankRect = new hgeRect(-5000, -5000, -5000, -5000);
            players[i].shieldRect = new hgeRect(-5000, -5000, -5000, -5000);
        }
    }

    void TearDown() override
    {
        EmptyAllLists();
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            delete players[i].tankRect;
            delete players[i].shieldRect;
            players[i] = savedPlayers[i];
        }
        frameDelta = savedFrameDelta;
        godMode = savedGodMode;
        connected = savedConnected;
        WorldEntityTest::TearDown();
    }

    // a living tank in slot at (x, y), hull box of half-size 16 and the shield box of 32, as the tank
    // update leaves them
    Player &Tank(int slot, float x, float y, float life = 100.0f, float armor = 0.0f)
    {
        Player &t = players[slot];
        t.x = x;
        t.y = y;
        t.life = life;
        t.armor = armor;
        t.dead = 0;
        t.radius = 16;
        t.tankRect->SetRadius(x, y, 16.0f);
        t.shieldRect->SetRadius(x, y, 32.0f);
        return t;
    }

    // adds a projectile and returns it (the new head)
    Projectile *Shoot(int sprite, int owner, int type, float x, float y, float angle, float speed, int lifetime,
                      int damage, float targetX = 0, float targetY = 0)
    {
        AddProjectile(sprite, owner, type, x, y, targetX, targetY, angle, speed, 1.0f, lifetime, damage);
        return projectiles.head;
    }

    static bool Exists(int id)
    {
        for (Projectile *p = projectiles.head; p; p = p->next)
            if (p->id == id)
                return true;
        return false;
    }

    static int CountFlashes(int type, int owner)
    {
        int n = 0;
        for (MuzzleFlash *m = muzzleFlashes.head; m; m = m->next)
            n += m->type == type && m->owner == owner;
        return n;
    }
};

#endif
