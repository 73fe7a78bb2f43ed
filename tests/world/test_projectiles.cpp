// tests/world/test_projectiles.cpp - projectile trails by type, impacts by sprite, mortar shrapnel, silent removal
#include "tests/fixtures/world_entities.h"

#include "engine/hgerect.h"

#include <cmath>

TEST_F(WorldEntityTest, ProjectileTrailPresetAndStartFollowTheType)
{
    struct Case { int type, sprite, preset; bool started; float turnRate; } cases[] = {
        { 0, 0, 1, true, 0 },      { 1, 0, 2, true, 0 },      { 2, 2, 3, true, 0.75f },
        { 3, 4, 1, false, 0 },     { 4, 0, 5, true, 0 },      { 5, 4, 1, false, 0 },
        { 6, 2, 3, true, 0.75f },  { 7, 2, 3, true, 0.75f },  { 8, 6, 1, false, 1.85f },
        { 9, 6, 8, true, 0.45f },  { 10, 6, 1, false, 0.3f }, { 11, 0, 2, true, 0 },
        { 12, 0, 1, false, 0 },    { -1, 4, 1, false, 0 },
    };
    for (const Case &c : cases)
    {
        AddProjectile(c.sprite, 2, c.type, 10, 20, 300, 400, 1.5f, 6, 0.98f, 45, 12);
        Projectile *p = projectiles.head;
        ASSERT_TRUE(p && p->trail) << c.type;
        EXPECT_EQ(c.preset, PresetOf(p->trail)) << c.type;
        EXPECT_EQ(c.started, Started(p->trail)) << c.type;
        EXPECT_EQ(c.started ? 1 : 0, p->trailFired) << c.type;
        EXPECT_EQ(c.turnRate, p->turnRate) << c.type;
        hgeSprite *particle = c.type == 9 ? flameParticleSprite : projectileSprites[c.sprite + 1];
        EXPECT_EQ(particle, p->trail->info.sprite) << c.type;
        EXPECT_EQ((int)(TestSpriteWidth(c.sprite) / 2), p->radius) << c.type;
    }
    Projectile *p = projectiles.head;
    EXPECT_EQ(2, p->owner);
    EXPECT_EQ(10, p->trailX);
    EXPECT_EQ(20, p->trailY);
    EXPECT_EQ(300, p->targetX);
    EXPECT_EQ(400, p->targetY);
    EXPECT_EQ(45, p->lifeLeft);
    EXPECT_EQ(45, p->lifetime);
    EXPECT_EQ(12, p->damage);
    EXPECT_EQ(0.98f, p->speedMult);
    EXPECT_EQ(1, p->trailUnplaced);
    EXPECT_EQ(0, p->stopped + p->homing);
    ASSERT_TRUE(p->rect);
    EXPECT_EQ(10, p->rect->x1);
    EXPECT_EQ(20, p->rect->y2);
}

TEST_F(WorldEntityTest, ProjectileWithASpriteOutsideTheTableIsNotMade)
{
    for (int sprite : { -1, 7, 8, 1000 })
        AddProjectile(sprite, 1, 4, 0, 0, 0, 0, 0, 5, 1, 10, 5);
    EXPECT_EQ(0, projectiles.count);
    EXPECT_EQ(nullptr, projectiles.head);
}

TEST_F(WorldEntityTest, ImpactsGoBySprite)
{
    struct Case
    {
        const char *what;
        int sprite, type, owner, leaveDecal;
        int coronas; float coronaDamage, coronaMax;
        int explosionType;                      // -1 none
        int decals;
        int soundVolume;                        // slot 5 at this volume; 0 silent
    } cases[] = {
        { "cannon shell", 0, 4, 1, 0, 1, 0.01f, 1.1f, 0, 0, 90 },
        { "cannon shell leaving a mark", 0, 4, 1, 1, 1, 0.01f, 1.1f, 0, 1, 90 },
        { "rocket", 2, 6, 1, 0, 1, 0.01f, 1.1f, 0, 0, 90 },
        { "machine-gun bullet", 4, 5, 1, 1, 1, 0.005f, 0.5f, -1, 1, 60 },
        { "electro bolt", 6, 8, 1, 1, 0, 0, 0, 1, 0, 0 },
        { "laser bolt", 6, 10, 4, 1, 0, 0, 0, 3, 0, 0 },
        { "laser bolt without a player behind it", 6, 10, 0, 1, 0, 0, 0, -1, 0, 0 },
        { "flame", 6, 9, 1, 1, 0, 0, 0, -1, 0, 0 },
        { "odd sprite", 1, 4, 1, 1, 0, 0, 0, -1, 0, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        engine->ClearRecords();
        AddProjectile(c.sprite, c.owner, c.type, 50, 60, 0, 0, 0, 5, 1, 10, 5);
        players[0].x = 50;                  // the listener stands on the impact
        players[0].y = 60;
        RemoveProjectile(projectiles.head->id, c.leaveDecal);
        EXPECT_EQ(0, projectiles.count) << c.what;
        ASSERT_EQ(c.coronas, coronas.count) << c.what;
        if (c.coronas)
        {
            EXPECT_EQ(c.coronaDamage, coronas.head->damage) << c.what;
            EXPECT_EQ(0.1f, coronas.head->scale) << c.what;
            EXPECT_EQ(c.coronaMax, coronas.head->maxScale) << c.what;
        }
        ASSERT_EQ(c.explosionType < 0 ? 0 : 1, explosions.count) << c.what;
        if (c.explosionType >= 0)
        {
            EXPECT_EQ(c.explosionType, explosions.head->type) << c.what;
            EXPECT_EQ(c.explosionType == 3 ? c.owner : 0, explosions.head->owner) << c.what;
            EXPECT_EQ(50, explosions.head->x) << c.what;
        }
        ASSERT_EQ(c.decals, decals.count) << c.what;
        if (c.decals)
        {
            EXPECT_EQ(2, decals.head->type) << c.what;
            EXPECT_EQ(0, decals.head->angle) << c.what;
        }
        std::vector<std::pair<int, int>> sound;
        if (c.soundVolume)
            sound.push_back({ 5, c.soundVolume });
        EXPECT_EQ(sound, Played()) << c.what;
    }
}

TEST_F(WorldEntityTest, MortarShellsBurstIntoTenPiecesOfShrapnel)
{
    struct Case { const char *what; int type, owner, pieceOwner, minDamage, maxDamage; } cases[] = {
        { "a player's mortar", 11, 4, 4, 4, 6 },
        { "an enemy mortar", 1, 0, 0, 3, 4 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        AddProjectile(0, c.owner, c.type, 70, 80, 0, 0, 0, 3, 1, 60, 30);
        RemoveProjectile(projectiles.head->id, 0);
        ASSERT_EQ(10, projectiles.count) << c.what;
        for (Projectile *p = projectiles.head; p; p = p->next)
        {
            EXPECT_EQ(3, p->type) << c.what;
            EXPECT_EQ(4, p->sprite) << c.what;
            EXPECT_EQ(c.pieceOwner, p->owner) << c.what;
            EXPECT_EQ(4.0f, p->speed) << c.what;
            EXPECT_EQ(1.0f, p->speedMult) << c.what;
            EXPECT_EQ(70, p->x) << c.what;
            EXPECT_EQ(70, p->targetX) << c.what;
            EXPECT_EQ(80, p->targetY) << c.what;
            EXPECT_GE(p->lifetime, 8) << c.what;
            EXPECT_LE(p->lifetime, 20) << c.what;
            EXPECT_GE(p->damage, c.minDamage) << c.what;
            EXPECT_LE(p->damage, c.maxDamage) << c.what;
            float degrees = p->angle * 180 / 3.14159265f;
            EXPECT_NEAR(std::round(degrees), degrees, 1e-3) << c.what;
            EXPECT_EQ(0, p->trailFired) << c.what;
        }
    }
}

TEST_F(WorldEntityTest, RemovingAMortarReturnsWhereTheWalkGoesOn)
{
    AddProjectile(4, 1, 5, 0, 0, 0, 0, 0, 5, 1, 10, 5);     // bullet, at the end of the list
    int bulletId = projectiles.head->id;
    AddProjectile(0, 1, 11, 0, 0, 0, 0, 0, 3, 1, 60, 30);   // mortar in the middle
    int middleMortarId = projectiles.head->id;
    AddProjectile(0, 1, 11, 0, 0, 0, 0, 0, 3, 1, 60, 30);   // mortar at the head
    int headMortarId = projectiles.head->id;

    Projectile *next = RemoveProjectile(headMortarId, 0);
    EXPECT_EQ(projectiles.head, next);                       // the newest piece of shrapnel
    EXPECT_EQ(3, next->type);
    EXPECT_EQ(projectiles.nextId - 1, next->id);

    Projectile *before = projectiles.head;
    while (before->next && before->next->id != middleMortarId)
        before = before->next;
    next = RemoveProjectile(middleMortarId, 0);
    EXPECT_EQ(before, next);                                 // the predecessor of the removed one
    EXPECT_EQ(bulletId, next->next->id);
    EXPECT_EQ(21, projectiles.count);
}

TEST_F(WorldEntityTest, ProjectileRemovalIsSilentWhileEditingOrRestarting)
{
    struct Case { const char *what; int editor, restart; } cases[] = {
        { "restart pending", 0, 1 },
        { "editor tool", 3, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        AddProjectile(0, 1, 11, 0, 0, 0, 0, 0, 3, 1, 60, 30);
        AddProjectile(6, 1, 10, 0, 0, 0, 0, 0, 3, 1, 60, 30);
        AddProjectile(4, 1, 5, 0, 0, 0, 0, 0, 3, 1, 60, 30);
        engine->ClearRecords();
        editorLayer = c.editor;
        restartPending = c.restart;
        while (projectiles.head)
            RemoveProjectile(projectiles.head->id, 1);
        editorLayer = 0;
        restartPending = 0;
        EXPECT_EQ(0, coronas.count + explosions.count + decals.count + projectiles.count) << c.what;
        EXPECT_TRUE(Played().empty()) << c.what;
    }
}

TEST_F(WorldEntityTest, RemovingAnAbsentProjectilePlaysNoImpact)
{
    AddProjectile(0, 1, 4, 0, 0, 0, 0, 0, 3, 1, 60, 30);
    engine->ClearRecords();
    EXPECT_EQ(projectiles.head, RemoveProjectile(projectiles.head->id + 1, 1));
    EXPECT_EQ(1, projectiles.count);
    EXPECT_EQ(0, coronas.count + explosions.count + decals.count);
    EXPECT_TRUE(Played().empty());
    EmptyAllLists();
    EXPECT_EQ(nullptr, RemoveProjectile(0, 1));
    EXPECT_EQ(0, coronas.count);
}
