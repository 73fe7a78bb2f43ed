// tests/world/test_effects_per_frame.cpp - explosions and muzzle flashes end, explosions drift, coronas grow and hurt
#include "tests/fixtures/tanks_on_level.h"

#include "engine/hgeanim.h"

namespace
{

class EffectsPerFrame : public TanksOnLevelTest
{
protected:
    void SetUp() override
    {
        TanksOnLevelTest::SetUp();
        // a corona picture of 128 pixels, as the game's is, so that its box grows by whole pixels
        delete coronaSprites[0];
        coronaSprites[0] = new hgeSprite(0, 0, 0, 128, 128);
        PlaceTank(0, 500, 500);
    }
};

int Count(const Explosion *e)
{
    int n = 0;
    for (; e; e = e->next)
        n++;
    return n;
}

} // namespace

TEST_F(EffectsPerFrame, ExplosionStopsOnItsLastFrameAndGoesInTheNextUpdate)
{
    for (int type : { 0, 1, 2, 3 })
    {
        EmptyAllLists();
        AddExplosion(type, 0, 7, 10, 10, 1);
        Explosion *e = explosions.head;
        UpdateExplosions();
        ASSERT_EQ(1, explosions.count) << type;
        EXPECT_TRUE(e->anim->IsPlaying()) << type;

        e->anim->SetFrame(6);
        UpdateExplosions();
        EXPECT_TRUE(e->anim->IsPlaying()) << type;

        e->anim->SetFrame(7);   // the drawing showed the last frame
        UpdateExplosions();
        ASSERT_EQ(1, explosions.count) << type;
        EXPECT_FALSE(e->anim->IsPlaying()) << type;

        UpdateExplosions();
        EXPECT_EQ(0, explosions.count) << type;
        EXPECT_EQ(0, explosions.burningCount) << type;
    }
}

TEST_F(EffectsPerFrame, RemovalsInOneWalkLeaveTheOthersInPlace)
{
    for (int i = 0; i < 4; i++)
        AddExplosion(0, 0, 7, (float)i, 0, 1);
    // the list is newest first: stop the head and the third, as the animations would stop by themselves
    explosions.head->anim->Stop();
    explosions.head->next->next->anim->Stop();
    UpdateExplosions();
    EXPECT_EQ(2, explosions.count);
    EXPECT_EQ(2, Count(explosions.head));
    EXPECT_EQ(2.0f, explosions.head->x);
    EXPECT_EQ(0.0f, explosions.head->next->x);
}

TEST_F(EffectsPerFrame, BurningDebrisDriftsByItsSpeedWhateverTheFrameTime)
{
    AddExplosion(EXPLOSION_BURNING, 0, 7, 100, 200, 0);
    Explosion *e = explosions.head;
    e->angle = 0;
    e->speed = 0.5f;
    for (float delta : { 0.01f, 0.1f, 1.0f })
    {
        frameDelta = delta;
        UpdateExplosions();
    }
    frameDelta = 0;
    EXPECT_FLOAT_EQ(101.5f, e->x);
    EXPECT_FLOAT_EQ(200.0f, e->y);

    AddExplosion(EXPLOSION_BLAST, 0, 7, 100, 200, 0);   // other kinds stand still
    UpdateExplosions();
    EXPECT_EQ(100.0f, explosions.head->x);
}

TEST_F(EffectsPerFrame, MuzzleFlashesEndOnTheirLastFrameExceptPuffsAndExhausts)
{
    struct Case { const char *what; int type, owner, lastFrame; bool stopped; } cases[] = {
        { "tank muzzle", 0, 1, 7, true },
        { "turret muzzle", 0, FLASH_OWNER_TURRET, 7, true },
        { "laser piece", 5, 3, 1, true },
        { "smoke puff", 2, FLASH_OWNER_PUFF, 7, false },
        { "rocket exhaust", 1, FLASH_OWNER_EXHAUST, 7, false },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        AddMuzzleFlash(c.type, 0, c.lastFrame, 0, 0, 0, c.owner, 0, 0);
        MuzzleFlash *m = muzzleFlashes.head;
        UpdateMuzzleFlashes();
        EXPECT_TRUE(m->anim->IsPlaying()) << c.what;
        m->anim->SetFrame(c.lastFrame);
        UpdateMuzzleFlashes();
        ASSERT_EQ(1, muzzleFlashes.count) << c.what;
        EXPECT_EQ(!c.stopped, m->anim->IsPlaying()) << c.what;
        m->anim->Stop();   // for puffs and exhausts the drawing does this
        UpdateMuzzleFlashes();
        EXPECT_EQ(0, muzzleFlashes.count) << c.what;
    }
}

TEST_F(EffectsPerFrame, CoronaEndsOnceItsScalePassesTheLargest)
{
    struct Case { float scale, maxScale; int updates; } cases[] = {
        { 0.1f, 0.5f, 8 }, { 0.1f, 1.1f, 21 }, { 0.1f, 0.8f, 14 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        AddCorona(0, 0, 0, 0.01f, c.scale, c.maxScale);
        int updates = 0;
        while (coronas.count > 0 && updates < 100)
        {
            UpdateCoronas();
            updates++;
        }
        EXPECT_EQ(c.updates, updates) << c.scale << " to " << c.maxScale;
    }
}

TEST_F(EffectsPerFrame, CoronaBoxGrowsFromItsScaledPicture)
{
    AddCorona(0, 40, 60, 0.01f, 1.0f, 2.0f);
    Corona *c = coronas.head;
    UpdateCoronas();   // scale 1.05: 134.4 pixels, truncated to 134, half 67
    EXPECT_EQ(67, c->radius);
    EXPECT_FLOAT_EQ(40 - 67, c->rect->x1);
    EXPECT_FLOAT_EQ(60 + 67, c->rect->y2);
    UpdateCoronas();   // scale 1.1: 140.8, 140, 70
    EXPECT_EQ(70, c->radius);

    c->sprite = 5;     // a picture outside the table has no size
    UpdateCoronas();
    EXPECT_EQ(0, c->radius);
}

TEST_F(EffectsPerFrame, MineCoronaHurtsOnlyThisProgramsTankForItsWholeLife)
{
    PlaceTank(1, 510, 500);        // a remote tank beside the local one
    players[0].armor = 200;        // armour does not help
    AddCorona(0, 500, 500, 1.35f, 0.1f, 0.8f);
    int updates = 0;
    while (coronas.count > 0 && updates < 100)
    {
        UpdateCoronas();
        updates++;
    }
    EXPECT_EQ(14, updates);
    EXPECT_NEAR(100 - 18.9f, players[0].life, 1e-3);
    EXPECT_EQ(200, players[0].armor);
    EXPECT_EQ(100, players[1].life);

    localPlayer = 1;               // another program hurts its own tank
    AddCorona(0, 500, 500, 1.35f, 0.1f, 0.8f);
    UpdateCoronas();
    EXPECT_NEAR(100 - 1.35f, players[1].life, 1e-4);

    localPlayer = NO_SLOT;         // no tank of this program yet: the corona only grows
    UpdateCoronas();
    EXPECT_NEAR(100 - 1.35f, players[1].life, 1e-4);
    EXPECT_FLOAT_EQ(0.2f, coronas.head->scale);
}

TEST_F(EffectsPerFrame, CoronaAwayFromTheTankHurtsNothing)
{
    AddCorona(0, 700, 500, 1.35f, 0.1f, 0.8f);   // its box never reaches 200 pixels
    for (int i = 0; i < 14; i++)
        UpdateCoronas();
    EXPECT_EQ(100, players[0].life);
}
