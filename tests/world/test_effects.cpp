// tests/world/test_effects.cpp - decal order and cap, explosion, muzzle-flash and target-mark kinds and removal
#include "tests/fixtures/world_entities.h"

#include "engine/hgeanim.h"
#include "engine/hgerect.h"

#include <algorithm>
#include <cmath>

namespace
{

std::vector<int> DecalTypes()
{
    std::vector<int> types;
    for (Decal *d = decals.head; d; d = d->next)
        types.push_back(d->type);
    return types;
}

int CountNodes(const Decal *d)
{
    int n = 0;
    for (; d; d = d->next)
        n++;
    return n;
}

} // namespace

TEST_F(WorldEntityTest, DecalsKeepArrivalOrderWithWrecksFirst)
{
    struct Case { const char *what; std::vector<int> added; std::vector<int> order; } cases[] = {
        { "ordinary decals oldest first", { 0, 2, 3 }, { 0, 2, 3 } },
        { "a wreck goes to the head", { 0, 2, 11 }, { 11, 0, 2 } },
        { "wrecks 10 to 12, newest first", { 10, 4, 12 }, { 12, 10, 4 } },
        { "a track mark goes last", { 11, 0, 20 }, { 11, 0, 20 } },
        { "the first ordinary decal of an empty list", { 20 }, { 20 } },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        for (int type : c.added)
            AddDecal(type, 1, 2, 0.5f, 1.0f, 0);
        EXPECT_EQ(c.order, DecalTypes()) << c.what;
        EXPECT_EQ((int)c.order.size(), decals.count) << c.what;
    }
    EXPECT_EQ(1, decals.head->x);
    EXPECT_EQ(2, decals.head->y);
    EXPECT_EQ(0.5f, decals.head->angle);
    EXPECT_EQ((int)(TestSpriteWidth(20) / 2), decals.head->radius);   // the last case left a track mark
}

// removals anywhere in the list, the last decal's included, leave appends going to the end
TEST_F(WorldEntityTest, DecalsAppendAfterRemovals)
{
    struct Case { const char *what; std::vector<int> added; int removedAt; std::vector<int> order; } cases[] = {
        { "the last one removed", { 0, 2, 3 }, 2, { 0, 2, 5 } },
        { "a middle one removed", { 0, 2, 3 }, 1, { 0, 3, 5 } },
        { "the head removed", { 0, 2, 3 }, 0, { 2, 3, 5 } },
        { "the only one removed", { 3 }, 0, { 5 } },
        { "the one after a wreck removed", { 11, 3 }, 1, { 11, 5 } },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        for (int type : c.added)
            AddDecal(type, 1, 2, 0.5f, 1.0f, 0);
        Decal *d = decals.head;
        for (int i = 0; i < c.removedAt; i++)
            d = d->next;
        RemoveDecal(d->id);
        AddDecal(5, 1, 2, 0.5f, 1.0f, 0);
        EXPECT_EQ(c.order, DecalTypes()) << c.what;
        EXPECT_EQ((int)c.order.size(), CountNodes(decals.head)) << c.what;
    }
}

TEST_F(WorldEntityTest, DecalCapDropsTheHeadOnceTheCountReachesIt)
{
    struct Case { const char *what; int cap; std::vector<int> added; std::vector<int> left; } cases[] = {
        { "cap 3 keeps two, the oldest went", 3, { 0, 1, 2 }, { 1, 2 } },
        { "cap 4, the wreck at the head goes first", 4, { 0, 1, 11, 2 }, { 0, 1, 2 } },
        { "a wreck added to a full list goes at once", 3, { 0, 1, 12 }, { 0, 1 } },
        { "cap 1 drops every decal", 1, { 0, 1, 11 }, {} },
        { "cap 0 drops every decal", 0, { 3 }, {} },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        maxDecals = c.cap;
        for (int type : c.added)
            AddDecal(type, 0, 0, 0, 1.0f, 0);
        EXPECT_EQ(c.left, DecalTypes()) << c.what;
        EXPECT_EQ(CountNodes(decals.head), decals.count) << c.what;
    }
}

TEST_F(WorldEntityTest, DecalCapAtDefaultLeaves4999)
{
    for (int i = 0; i < 5000; i++)
        AddDecal(i % 10, (float)i, 0, 0, 1.0f, 0);
    EXPECT_EQ(4999, decals.count);
    EXPECT_EQ(1, decals.head->x);       // the very first decal was dropped
}

TEST_F(WorldEntityTest, CoronaStartsAsAPointWithHalfItsSpriteWidth)
{
    AddCorona(0, 30, 40, 0.01f, 0.1f, 1.1f);
    Corona *c = coronas.head;
    ASSERT_TRUE(c);
    EXPECT_EQ(1, coronas.count);
    EXPECT_EQ(0.01f, c->damage);
    EXPECT_EQ(0.1f, c->scale);
    EXPECT_EQ(1.1f, c->maxScale);
    EXPECT_EQ((int)(TestSpriteWidth(0) / 2), c->radius);
    ASSERT_TRUE(c->rect);
    EXPECT_EQ(30, c->rect->x1);
    EXPECT_EQ(40, c->rect->y2);
    EXPECT_EQ(coronas.head, RemoveCorona(c->id + 1));   // no such id: nothing changes
    EXPECT_EQ(1, coronas.count);
    EXPECT_EQ(nullptr, RemoveCorona(c->id));
    EXPECT_EQ(0, coronas.count);
}

TEST_F(WorldEntityTest, ExplosionKindsChooseRowRateAndParticles)
{
    struct Case { int type; float rowY, fps; int preset; hgeSprite *particle; } cases[] = {
        { 0, 0, 20, 6, particleSprite },
        { 1, 64, 20, 7, projectileSprites[7] },
        { 2, 128, 15, -1, 0 },
        { 3, 64, 20, 7, projectileSprites[7] },
        { 9, 0, 20, 6, particleSprite },       // any other type is a blast
    };
    for (const Case &c : cases)
    {
        AddExplosion(c.type, 0, 7, 100, 200, 3);
        Explosion *e = explosions.head;
        ASSERT_TRUE(e && e->anim) << c.type;
        EXPECT_EQ(7, e->lastFrame);
        EXPECT_EQ(3, e->owner);
        float x, y, w, h;
        e->anim->GetTextureRect(&x, &y, &w, &h);
        EXPECT_EQ(c.rowY, y) << c.type;
        EXPECT_EQ(64, w) << c.type;
        EXPECT_EQ(c.fps, e->anim->GetSpeed()) << c.type;
        EXPECT_EQ(8, e->anim->GetFrames()) << c.type;
        EXPECT_EQ(BLEND_ALPHABLEND | BLEND_ZWRITE, e->anim->GetBlendMode()) << c.type;
        EXPECT_TRUE(e->anim->IsPlaying()) << c.type;
        EXPECT_EQ(c.preset, PresetOf(e->particles)) << c.type;
        EXPECT_EQ(c.preset > 0 ? 1 : 0, e->particlesFired) << c.type;
        if (e->particles)
        {
            EXPECT_TRUE(Started(e->particles)) << c.type;
            EXPECT_EQ(c.particle, e->particles->info.sprite) << c.type;
        }
        if (c.type != 2)
        {
            EXPECT_EQ(0, e->speed) << c.type;
        }
    }
}

TEST_F(WorldEntityTest, BurningDebrisCountsAndDriftsInTwentySteps)
{
    std::vector<int> ids;
    for (int i = 0; i < 3; i++)
    {
        AddExplosion(2, 0, 7, 0, 0, 0);
        ids.push_back(explosions.head->id);
        float steps = explosions.head->speed / 0.035625f;
        EXPECT_NEAR(std::round(steps), steps, 1e-3);
        EXPECT_LE(explosions.head->speed, 0.676876f);
        float degrees = explosions.head->angle / 0.0174532925f;
        EXPECT_NEAR(std::round(degrees), degrees, 1e-3);
    }
    AddExplosion(0, 0, 7, 0, 0, 0);
    EXPECT_EQ(3, explosions.burningCount);
    RemoveExplosion(explosions.head->id);
    EXPECT_EQ(3, explosions.burningCount);
    for (int id : ids)
        RemoveExplosion(id);
    EXPECT_EQ(0, explosions.burningCount);
    EXPECT_EQ(0, explosions.count);
}

TEST_F(WorldEntityTest, MuzzleFlashKinds)
{
    struct Case { int type; int frames; float fps, rowY; int blend; float hotY; } cases[] = {
        { 0, 8, 20, 0, 6, 32 }, { 1, 8, 20, 32, 4, 16 }, { 2, 8, 2, 64, 2, 16 },
        { 3, 8, 20, 96, 4, 16 }, { 4, 8, 20, 128, 6, 32 }, { 5, 2, 20, 96, 4, 16 },
    };
    for (const Case &c : cases)
    {
        AddMuzzleFlash(c.type, 0, 7, 5, 6, 0.25f, -2, 17, -1);
        MuzzleFlash *m = muzzleFlashes.head;
        ASSERT_TRUE(m && m->anim) << c.type;
        EXPECT_EQ(c.type, m->type);
        EXPECT_EQ(-2, m->owner);
        EXPECT_EQ(17, m->ownerId);
        EXPECT_EQ(-1, m->distance);
        EXPECT_EQ(c.frames, m->anim->GetFrames()) << c.type;
        EXPECT_EQ(c.fps, m->anim->GetSpeed()) << c.type;
        float x, y, w, h, hx, hy;
        m->anim->GetTextureRect(&x, &y, &w, &h);
        EXPECT_EQ(c.rowY, y) << c.type;
        EXPECT_EQ(c.blend, m->anim->GetBlendMode()) << c.type;
        m->anim->GetHotSpot(&hx, &hy);
        EXPECT_EQ(16, hx) << c.type;
        EXPECT_EQ(c.hotY, hy) << c.type;
    }
    AddMuzzleFlash(6, 0, 7, 0, 0, 0, 1, 0, 0);   // no animation for it: nothing is added
    AddMuzzleFlash(-1, 0, 7, 0, 0, 0, 1, 0, 0);
    EXPECT_EQ(6, muzzleFlashes.count);
}

TEST_F(WorldEntityTest, EffectEndsWhenItsAnimationReachedOrPassedItsLastFrame)
{
    AddMuzzleFlash(0, 0, 7, 0, 0, 0, 1, 0, 0);
    hgeAnimation *anim = muzzleFlashes.head->anim;
    struct Case { const char *what; int frame; int lastFrame; bool stop; bool done; } cases[] = {
        { "before the last frame", 3, 7, false, false },
        { "on the last frame", 7, 7, false, true },
        { "past the last frame", 6, 5, false, true },
        { "stopped early", 2, 7, true, true },
    };
    for (const Case &c : cases)
    {
        anim->Play();
        anim->SetFrame(c.frame);
        if (c.stop)
            anim->Stop();
        EXPECT_EQ(c.done, EffectAnimationDone(anim, c.lastFrame)) << c.what;
    }
    EXPECT_TRUE(EffectAnimationDone(0, 7));
}

TEST_F(WorldEntityTest, ASlowFrameCannotKeepAnEffectAlive)
{
    // one update of 0.4 s steps 8 frames at 20 per second: a strip that looped would be back where it began
    AddExplosion(0, 0, 7, 0, 0, 0);
    AddMuzzleFlash(0, 0, 7, 0, 0, 0, 1, 0, 0);      // a tank's muzzle
    AddMuzzleFlash(5, 0, 1, 0, 0, 0, 1, 0, 60);     // a laser beam piece, two frames
    AddMuzzleFlash(1, 0, 7, 0, 0, 0, -2, 9, 0);     // the exhaust of projectile 9
    AddMuzzleFlash(2, 0, 7, 0, 0, 0, -1, 9, 0);     // a smoke puff it left behind
    MuzzleFlash *puff = muzzleFlashes.head, *exhaust = puff->next;
    MuzzleFlash *beam = exhaust->next, *muzzle = beam->next;
    struct Case { const char *what; hgeAnimation *anim; int lastFrame; bool done; } cases[] = {
        { "explosion", explosions.head->anim, 7, true },
        { "muzzle flash", muzzle->anim, 7, true },
        { "laser beam piece", beam->anim, 1, true },
        { "exhaust keeps looping", exhaust->anim, 7, false },
    };
    for (const Case &c : cases)
    {
        ASSERT_TRUE(c.anim) << c.what;
        c.anim->Update(0.4f);
        EXPECT_EQ(c.done, EffectAnimationDone(c.anim, c.lastFrame)) << c.what;
    }
    puff->anim->Update(5.0f);                       // the drawing stops a puff when it has faded
    EXPECT_TRUE(puff->anim->IsPlaying());
}

TEST_F(WorldEntityTest, TargetMarksAreRemovedByTag)
{
    AddTargetMark(0, 7, 10, 20, 0, 3);
    AddTargetMark(0, 7, 30, 40, 0, 1);
    TargetMark *m = targetMarks.head;
    ASSERT_TRUE(m && m->anim);
    EXPECT_EQ(8, m->anim->GetFrames());
    EXPECT_EQ(10, m->anim->GetSpeed());
    EXPECT_EQ(BLEND_DEFAULT, m->anim->GetBlendMode());
    EXPECT_TRUE(m->anim->IsPlaying());

    EXPECT_EQ(targetMarks.head, RemoveTargetMark(5));   // slot 5 has no mark
    EXPECT_EQ(2, targetMarks.count);
    int idOfSlot1 = targetMarks.head->id;
    EXPECT_EQ(targetMarks.head, RemoveTargetMark(3));   // returns the predecessor, slot 1's mark
    ASSERT_EQ(1, targetMarks.count);
    EXPECT_EQ(idOfSlot1, targetMarks.head->id);
    EXPECT_EQ(1, targetMarks.head->tag);
}

TEST_F(WorldEntityTest, EffectRemovalsPlayNothing)
{
    AddDecal(0, 0, 0, 0, 1.0f, 0);
    AddCorona(0, 0, 0, 0.01f, 0.1f, 1.1f);
    AddExplosion(0, 0, 7, 0, 0, 0);
    AddMuzzleFlash(1, 0, 7, 0, 0, 0, -2, 0, 0);
    AddTargetMark(0, 7, 0, 0, 0, 0);
    engine->ClearRecords();
    RemoveDecal(decals.head->id);
    RemoveCorona(coronas.head->id);
    RemoveExplosion(explosions.head->id);
    RemoveMuzzleFlash(muzzleFlashes.head->id);
    RemoveTargetMark(0);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(0, decals.count + coronas.count + explosions.count + muzzleFlashes.count + targetMarks.count);
}
