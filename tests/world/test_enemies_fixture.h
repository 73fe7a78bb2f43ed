// tests/world/test_enemies_fixture.h - the world of the vehicle and turret tests: no tank on the field, a
// known frame time, and every state they change put back afterwards
#ifndef TESTS_WORLD_TEST_ENEMIES_FIXTURE_H
#define TESTS_WORLD_TEST_ENEMIES_FIXTURE_H

#include "tests/fixtures/world_entities.h"

#include <math.h>

class EnemyTest : public WorldEntityTest
{
protected:
    Player savedPlayers[MAX_PLAYERS];
    float savedFrameDelta = 0;
    int savedTestMode = 0;

    void SetUp() override
    {
        WorldEntityTest::SetUp();
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            savedPlayers[i] = players[i];
            players[i] = Player();
            players[i].life = -1;        // an empty slot
            players[i].x = players[i].y = -5000;
        }
        savedFrameDelta = frameDelta;
        savedTestMode = editorTestMode;
        frameDelta = 1.0f / 30;
        editorTestMode = 0;
    }

    void TearDown() override
    {
        for (int i = 0; i < MAX_PLAYERS; i++)
            players[i] = savedPlayers[i];
        frameDelta = savedFrameDelta;
        editorTestMode = savedTestMode;
        WorldEntityTest::TearDown();
    }

    static void PlaceTank(int slot, float x, float y, float life = 100)
    {
        players[slot].x = x;
        players[slot].y = y;
        players[slot].life = life;
    }

    // a turret with the values given and no drift; returns the new node
    static Enemy *AddTurret(int type, int move, int vid, float x, float y, float angle, int reloadCounter,
                            int reloadLimit, int range, float shotSpeed = 8)
    {
        AddEnemy(type, 0, move, vid, x, y, angle, 0, shotSpeed, 0.99f, 100, 5, 1.0f, reloadCounter, reloadLimit,
                 range);
        return enemies.head;
    }

    static Vehicle *AddCar(int type, int vid, float x, float y, float angle, float accel = 10)
    {
        AddVehicle(type, 0, vid, 1, x, y, angle, accel, 100);
        return vehicles.head;
    }

    static int Count(const Projectile *p)
    {
        int n = 0;
        for (; p; p = p->next)
            n++;
        return n;
    }
};

#endif
