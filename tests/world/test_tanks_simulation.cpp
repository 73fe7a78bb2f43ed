// tests/world/test_tanks_simulation.cpp - every tank per frame: the local turret, the ground, the level's
// edges, bumps between tanks, wrecks, the boxes of every slot and the engine and weapon loops
#include "tests/world/test_tanks_fixture.h"

#include <set>

TEST_F(TankTest, TurretTurnsTowardTheMouseTheShortWay)
{
    struct Case { const char *what; float life; float turret; float mouse; int frames; float want; } cases[] = {
        { "stops on the target", 100, 0, 1.0f, 30, 1.0f },
        { "two radians per second", 100, 0, HALF_PI, 15, 1.0f },
        { "down through 0 to just below a full turn", 100, 0.1f, -0.1f, 30, FULL_TURN - 0.1f },
        { "up through 0", 100, 6.0f, 0.3f, 30, 0.3f },
        { "a wreck still aims", -1, 0, 1.0f, 30, 1.0f },
    };
    for (const Case &c : cases)
    {
        SpawnPlayer(0);
        Frames(1);   // the camera settles before the mouse is placed
        Local().life = c.life;
        Local().turretAngle = c.turret;
        AimAt(c.mouse);
        Frames(c.frames);
        EXPECT_NEAR(c.want, Local().turretAngle, 1e-4) << c.what;
    }
}

TEST_F(TankTest, GroundUnderTheTankSetsFrictionAndDamage)
{
    struct Tile { int set; float friction; float damage; float x, y; };
    const float cx = 480, cy = 416;   // centre of the cell of (500, 400)
    struct Case { const char *what; std::vector<Tile> tiles; float factor; float lifeLost; } cases[] = {
        { "no tile: neutral", {}, 1.0f, 0 },
        { "one tile", { { 0, 0.5f, 2, cx, cy } }, 0.5f, 2 },
        { "one tile of set 7 is slippery whatever its friction", { { 7, 0.9f, 0, cx, cy } }, 0.4f, 0 },
        { "set 7 under another layer counts as its friction", { { 0, 0.5f, 0, cx, cy }, { 7, 0.9f, 0, cx, cy } },
          0.7f, 0 },
        { "two layers: the mean", { { 0, 0.5f, 1, cx, cy }, { 0, 0.7f, 1, cx, cy } }, 0.6f, 2 },
        { "three layers", { { 0, 0.3f, 1, cx, cy }, { 0, 0.6f, 1, cx, cy }, { 0, 0.9f, 1, cx, cy } }, 0.6f, 3 },
        { "a fourth tile in list order is not read",
          { { 0, 0.3f, 1, cx, cy }, { 0, 0.6f, 1, cx, cy }, { 0, 0.9f, 1, cx, cy }, { 0, 0.1f, 5, cx, cy } },
          0.6f, 3 },
        { "a tile of the next cell does not count", { { 0, 0.5f, 4, cx + 64, cy } }, 1.0f, 0 },
        { "a tile off the centre does not count", { { 0, 0.5f, 4, cx + 1, cy } }, 1.0f, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        SpawnPlayer(0);
        for (size_t i = c.tiles.size(); i-- > 0;)   // added last to first: the list is newest first
        {
            const Tile &t = c.tiles[i];
            AddGroundTile(1, t.set, 0, 0, t.x, t.y, t.friction, 0, t.damage, 0);
        }
        Frames(1);
        EXPECT_FLOAT_EQ(c.factor, Local().groundFactor) << c.what;
        EXPECT_FLOAT_EQ(100 - c.lifeLost, Local().life) << c.what;
        Frames(1);
        EXPECT_FLOAT_EQ(100 - 2 * c.lifeLost, Local().life) << c.what;   // once per frame
    }
}

TEST_F(TankTest, LevelEdgesHoldTheTankAndReverseIt)
{
    struct Case { const char *what; float x, y, angle; float wantX, wantY; } cases[] = {
        { "right edge", 2030, 400, 0, 2048 - 16, 400 },
        { "left edge", 18, 400, PI, 16, 400 },
        { "top edge", 500, 18, 3 * HALF_PI, 500, 16 },
        { "bottom edge", 500, 2030, HALF_PI, 500, 2048 - 16 },
    };
    for (const Case &c : cases)
    {
        SpawnPlayer(0);
        Local().x = c.x;
        Local().y = c.y;
        Local().angle = c.angle;
        Local().speed = 4;
        Frames(1);
        EXPECT_NEAR(c.wantX, Local().x, 1e-3) << c.what;
        EXPECT_NEAR(c.wantY, Local().y, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(-0.85f * 4, Local().speed) << c.what;
    }
}

TEST_F(TankTest, TanksThatTouchBounceAndHurtEachOther)
{
    struct Case
    {
        const char *what;
        float otherX, otherSpeed, otherLife;
        int otherRadius;
        bool bump;
        float otherLifeAfter;
    } cases[] = {
        { "a remote tank at rest costs the local tank nothing", 530, 0, 100, 16, true, 100 - 3.4f },
        { "a remote tank with speed", 530, 2, 100, 16, true, 100 - 3.4f },
        { "a wreck is in the way too, and is wrecked once more", 530, 0, -1, 16, true, -1 },
        { "boxes apart", 540, 0, 100, 16, false, 100 },
        { "a big box just inside the window", 703, 0, 100, 250, true, 100 - 3.4f },
        { "a big box outside the window is not tested", 704, 0, 100, 250, false, 100 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        SpawnPlayer(0);
        Local().speed = 4;   // damped to 3.4: the tank moves to 503.4 and its box reaches 519.4
        Player &other = PlaceRemote(3, c.otherX, 400, c.otherSpeed);
        other.life = c.otherLife;
        other.radius = c.otherRadius;
        Frames(1);
        EXPECT_NEAR(c.otherLifeAfter, other.life, 1e-4) << c.what;
        if (c.bump)
        {
            EXPECT_FLOAT_EQ(-3.4f, Local().speed) << c.what;
            EXPECT_NEAR(500, Local().x, 1e-4) << c.what;   // back along its path
            EXPECT_FLOAT_EQ(100 - c.otherSpeed, Local().life) << c.what;
            EXPECT_FLOAT_EQ(-c.otherSpeed, other.speed) << c.what;
            EXPECT_FLOAT_EQ(c.otherX - c.otherSpeed, other.x) << c.what;
            EXPECT_NEAR(500 - 16, Local().tankRect->x1, 1e-4) << c.what;   // the box went back with it
        }
        else
            EXPECT_FLOAT_EQ(3.4f, Local().speed) << c.what;
        EXPECT_EQ(c.otherLife == -1 ? 1 : 0, CountDecals(DECAL_WRECK)) << c.what;
        players[3].life = -1;
        players[3].x = players[3].y = -150;
        players[3].radius = 16;
    }
}

TEST_F(TankTest, DestroyedTanksBecomeWrecksOnce)
{
    struct Case { const char *what; float life; bool wreck; } cases[] = {
        { "life 0", 0, true },
        { "life below 0", -0.5f, true },
        { "a finished wreck", -1, false },
        { "a wreck pushed below -1 gets a second decal", -1.5f, true },
        { "alive", 0.1f, false },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Player &p = PlaceRemote(5, 300, 320);
        p.life = c.life;
        p.dead = 0;
        p.angle = 0.25f;
        Frames(1);
        ASSERT_EQ(c.wreck ? 1 : 0, CountDecals(DECAL_WRECK)) << c.what;
        if (!c.wreck)
            continue;
        EXPECT_EQ(-1.0f, p.life) << c.what;
        EXPECT_EQ(1, p.dead) << c.what;
        EXPECT_FLOAT_EQ(300, decals.head->x) << c.what;
        EXPECT_FLOAT_EQ(0.25f, decals.head->angle) << c.what;
        Frames(1);
        EXPECT_EQ(1, CountDecals(DECAL_WRECK)) << c.what;
    }
}

TEST_F(TankTest, EveryBoxFollowsItsTankAlsoWhileTheLocalTankIsAWreck)
{
    PlaceRemote(7, 300, 300);
    Local().life = -1;
    Local().dead = 1;
    Frames(1);
    const hgeRect &remote = *players[7].tankRect;
    EXPECT_FLOAT_EQ(284, remote.x1);
    EXPECT_FLOAT_EQ(316, remote.y2);
    EXPECT_FLOAT_EQ(268, players[7].shieldRect->x1);
    EXPECT_FLOAT_EQ(332, players[7].shieldRect->y2);
    EXPECT_FLOAT_EQ(484, Local().tankRect->x1);
    players[7].x = 320;   // its program reports a new position
    Frames(1);
    EXPECT_FLOAT_EQ(304, remote.x1);
    EXPECT_FLOAT_EQ(288, players[7].shieldRect->x1);
}

TEST_F(TankTest, WeaponLoopOfEachTankIsHeardFromTheLocalTank)
{
    struct Case { const char *what; int weapon; int loop; int laserLoopOn; } cases[] = {
        { "machine gun", 2, SOUND_CHARGE_MG2, 0 },
        { "electro gun", 5, SOUND_ELECTRO, 0 },
        { "flame thrower", 6, SOUND_FLAMETHROWER, 0 },
        { "laser", 7, SOUND_LASER, 1 },
        { "cannon: no loop", 1, -1, 0 },
        { "rockets: no loop", 3, -1, 0 },
    };
    for (const Case &c : cases)
    {
        engine->ClearRecords();
        Player &p = PlaceRemote(5, 800, 400);   // 300 pixels to the right
        p.weapon = c.weapon;
        p.firing = 1;
        Frames(1);
        EXPECT_EQ(0, p.firing) << c.what;   // a remote flag lasts until its next state message
        std::vector<std::pair<int, int>> played = Played();
        if (c.loop < 0)
        {
            EXPECT_TRUE(played.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(1u, played.size()) << c.what;
        EXPECT_EQ(c.loop, played[0].first) << c.what;
        EXPECT_EQ(0, played[0].second) << c.what;
        EXPECT_EQ(c.laserLoopOn, p.laserLoopOn) << c.what;
        HCHANNEL channel = weaponChannels[5];
        p.firing = 1;
        p.weapon = c.weapon == 2 ? 5 : 2;   // a loop keeps its sound when the weapon changes
        Frames(1);
        EXPECT_EQ(1u, Played().size()) << c.what;
        EXPECT_EQ(60 - 60 * 300 / 1000, engine->ChannelVolume(channel)) << c.what;
        EXPECT_EQ(60, engine->ChannelPan(channel)) << c.what;
        p.weapon = c.weapon;
        Frames(1);   // released
        EXPECT_TRUE(engine->ChannelStopped(channel)) << c.what;
        EXPECT_EQ(0, p.laserLoopOn) << c.what;
        played = Played();
        if (c.weapon == 2)   // the gun spins down where the tank is
        {
            ASSERT_EQ(2u, played.size()) << c.what;
            EXPECT_EQ(SOUND_CHARGE_MG3, played[1].first) << c.what;
            EXPECT_EQ(42, played[1].second) << c.what;
        }
        else
            EXPECT_EQ(1u, played.size()) << c.what;
    }
}

TEST_F(TankTest, EngineLoopOfEverySlotHasItsOwnChannel)
{
    struct Case { const char *what; float dx; int volume; int pan; } cases[] = {
        { "300 pixels right", 300, 10, 60 },
        { "200 pixels left", -200, 12, -40 },
        { "beyond 1000 pixels the formula falls below 0", 1500, 0, 100 },
    };
    for (const Case &c : cases)
    {
        Player &p = PlaceRemote(9, 500 + c.dx, 400);
        p.moving = 1;
        Frames(1);
        HCHANNEL channel = engineChannels[9];
        EXPECT_TRUE(engine->Channel_IsPlaying(channel)) << c.what;
        p.moving = 1;
        Frames(1);
        EXPECT_EQ(c.volume, engine->ChannelVolume(channel)) << c.what;
        EXPECT_EQ(c.pan, engine->ChannelPan(channel)) << c.what;
        Frames(1);
        EXPECT_TRUE(engine->ChannelStopped(channel)) << c.what;
    }

    // one channel per slot, all 32 at once, the local tank's among them
    std::set<HCHANNEL> channels;
    for (int i = 1; i < MAX_PLAYERS; i++)
        PlaceRemote(i, 100 + 50.0f * i, 1500);
    for (int i = 0; i < MAX_PLAYERS; i++)
        players[i].moving = 1;
    Local().driveSoundCounter = 0;   // the local engine holds its sound
    Frames(1);
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        EXPECT_TRUE(engine->Channel_IsPlaying(engineChannels[i])) << "slot " << i;
        channels.insert(engineChannels[i]);
    }
    EXPECT_EQ((size_t)MAX_PLAYERS, channels.size());
}
