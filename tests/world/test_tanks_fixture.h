// tests/world/test_tanks_fixture.h - a level with the local tank in slot 0 and the frame steps of the tanks,
// run on the headless engine with keys and mouse fed by the test
#ifndef TESTS_WORLD_TEST_TANKS_FIXTURE_H
#define TESTS_WORLD_TEST_TANKS_FIXTURE_H

#include "tests/fixtures/world_entities.h"

#include "engine/hgerect.h"
#include "world/level.h"
#include "world/tanks.h"

#include <math.h>
#include <string.h>

// the steps of the frame driver that move tanks, in its order, with simulate for the simulation
inline bool FrameOfTanks(void (*simulate)())
{
    frameDelta = hge->Timer_GetDelta();
    hge->Input_GetMousePos(&mx, &my);
    if (hge->Input_GetKeyState(HGEK_LBUTTON))
        mouseButton = 1;
    else if (hge->Input_GetKeyState(HGEK_RBUTTON))
        mouseButton = 2;
    else
        mouseButton = 0;
    SlideInterfaceBar();
    if (editorLayer == 0)
        ControlLocalPlayer();
    UpdateFireSound();
    simulate();
    return AdvanceRepeatCounters();
}

inline bool TankFrame()
{
    return FrameOfTanks(UpdatePlayers);
}

// the same with every rule of the world after the tanks
inline bool WorldFrame()
{
    return FrameOfTanks(UpdateWorld);
}

class TankTest : public WorldEntityTest
{
protected:
    static const int TANK_SIZE = 32;          // body sprites 32 wide: radius 16
    Player savedPlayers[MAX_PLAYERS];
    hgeSprite *savedTankSprites[TANK_SPRITES];

    void SetUp() override
    {
        WorldEntityTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        memcpy(savedPlayers, players, sizeof players);
        for (int i = 0; i < TANK_SPRITES; i++)
        {
            savedTankSprites[i] = tankSprites[i];
            tankSprites[i] = new hgeSprite(0, 0, 0, (float)TANK_SIZE, (float)TANK_SIZE);
        }
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            Player &p = players[i];
            p = Player();
            p.x = p.y = -150.0f;
            p.accel = 22.0f;
            p.groundFactor = 1.0f;
            p.turnRate = p.turretRate = 2.0f;
            p.damping = 0.85f;
            p.weapon = 1;
            p.life = -1.0f;
            p.dead = 1;
            p.cooldownLimit = p.cooldownCounter = 50;
            p.driveSoundLimit = p.driveSoundCounter = 20;
            p.radius = TANK_SIZE / 2;
            p.tankRect = new hgeRect(0, 0, 0, 0);
            p.shieldRect = new hgeRect(0, 0, 0, 0);
            engineChannels[i] = weaponChannels[i] = 0;
        }
        screenWidth = 1024;
        screenHeight = 768;
        levelWidth = levelHeight = 2048;
        levelNumber = 1;
        startX[0] = 500;
        startY[0] = 400;
        SpawnPlayer(0);
        ResetView();
        connected = 0;
        menuShown = 0;
        overlayX = minimapShown = 1;
        playerListHeld = scoreboardShown = 0;
        gotoLevelDialog = saveLevelDialog = 0;
        dialogLevelNumber = 100;
        interfaceBarY = interfaceBarDir = 0;
        keyRepeatCounter = keyRepeatLimit = 25;
        toggleRepeatCounter = toggleRepeatLimit = 12;
        fireChannel = 0;
        engine->System_SetState(HGE_FRAMEFUNC, TankFrame);
        engine->SetFrameDelta(1.0f / 30);
        AimAt(100.0f);   // the turret's own direction: it stays still
    }

    void TearDown() override
    {
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            delete players[i].tankRect;
            delete players[i].shieldRect;
            engineChannels[i] = weaponChannels[i] = 0;
        }
        memcpy(players, savedPlayers, sizeof players);
        for (int i = 0; i < TANK_SPRITES; i++)
        {
            delete tankSprites[i];
            tankSprites[i] = savedTankSprites[i];
        }
        ResetView();
        connected = 0;
        menuShown = 1;
        overlayX = minimapShown = 1;
        playerListHeld = scoreboardShown = gotoLevelDialog = 0;
        interfaceBarY = interfaceBarDir = 0;
        fireChannel = 0;
        levelWidth = levelHeight = 0;
        levelNumber = 0;
        WorldEntityTest::TearDown();
    }

    static void ResetView()
    {
        scrollX = scrollY = lastScrollX = lastScrollY = prevScrollX = prevScrollY = scrollChanged = 0;
        cameraPanActive = cameraPanX = cameraPanY = 0;
    }

    Player &Local() { return players[0]; }

    // puts the mouse ahead of the local tank's screen position in the direction angle, at 100 pixels
    void AimAt(float angle, float distance = 100.0f)
    {
        const Player &p = Local();
        engine->SetMousePos(p.x + scrollX + distance * cosf(angle), p.y + scrollY + distance * sinf(angle));
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; i++)
            engine->RunFrame();
    }

    // the first obstacle box that blocks tanks and overlaps the tank's box, or null
    static const Obstacle *SolidBoxUnder(const Player &p)
    {
        hgeRect box;
        box.SetRadius(p.x, p.y, (float)p.radius);
        for (const Obstacle *o = obstacles.head; o; o = o->next)
            if (o->type != OBSTACLE_WAYPOINT && o->type != OBSTACLE_WAYPOINT_DIAGONAL && box.Intersect(o->rect))
                return o;
        return 0;
    }

    void Hold(int key) { engine->SetKey(key, true); }
    void Release(int key) { engine->SetKey(key, false); }

    // a second tank as its program reports it
    Player &PlaceRemote(int slot, float x, float y, float speed = 0.0f)
    {
        Player &p = players[slot];
        p.x = x;
        p.y = y;
        p.speed = speed;
        p.life = 100.0f;
        p.dead = 0;
        return p;
    }

    static int CountDecals(int type)
    {
        int n = 0;
        for (const Decal *d = decals.head; d; d = d->next)
            n += d->type == type;
        return n;
    }

    // the sounds started since the last ClearRecords with the slot they play
    std::vector<RecordedSound> PlayedOf(int slot)
    {
        std::vector<RecordedSound> found;
        for (const RecordedSound &s : engine->Sounds())
            if (SlotOf(s.effect) == slot)
                found.push_back(s);
        return found;
    }
};

#endif
