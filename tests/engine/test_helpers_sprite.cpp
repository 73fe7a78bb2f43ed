// tests/engine/test_helpers_sprite.cpp - recorded sprite quads and animation frame stepping
#include "engine/hgeanim.h"
#include "engine/hgesprite.h"
#include "tests/fixtures/hge_folder.h"

#include <vector>

typedef HgeFolderTest HelperSprite;
typedef HgeFolderTest HelperAnimation;

static void ExpectCorner(const hgeVertex &v, float x, float y, const char *what)
{
    EXPECT_NEAR(x, v.x, 1e-4) << what;
    EXPECT_NEAR(y, v.y, 1e-4) << what;
}

TEST_F(HelperSprite, NewSpriteDefaultsAndRenderAtHotSpot)
{
    HTEXTURE tex = hge->Texture_Create(128, 64);
    hgeSprite spr(tex, 32, 16, 32, 16);
    EXPECT_EQ(0xFFFFFFFFu, spr.GetColor());
    EXPECT_EQ(0.5f, spr.GetZ());
    EXPECT_EQ(BLEND_DEFAULT, spr.GetBlendMode());
    EXPECT_EQ(32.0f, spr.GetWidth());
    EXPECT_EQ(16.0f, spr.GetHeight());
    EXPECT_EQ(tex, spr.GetTexture());

    spr.SetHotSpot(16, 8);
    spr.SetBlendMode(BLEND_ALPHABLEND | BLEND_ZWRITE);
    spr.Render(100, 50);
    ASSERT_EQ(1u, hge->Quads().size());
    const hgeQuad &q = hge->Quads()[0].quad;
    ExpectCorner(q.v[0], 84, 42, "top left");
    ExpectCorner(q.v[1], 116, 42, "top right");
    ExpectCorner(q.v[2], 116, 58, "bottom right");
    ExpectCorner(q.v[3], 84, 58, "bottom left");
    EXPECT_EQ(tex, q.tex);
    EXPECT_EQ(6, q.blend);
    EXPECT_FLOAT_EQ(0.25f, q.v[0].tx);                   // 32 / 128
    EXPECT_FLOAT_EQ(0.25f, q.v[0].ty);                   // 16 / 64
    EXPECT_FLOAT_EQ(0.5f, q.v[2].tx);
    EXPECT_FLOAT_EQ(0.5f, q.v[2].ty);
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(0xFFFFFFFFu, q.v[i].col);
        EXPECT_EQ(0.5f, q.v[i].z);
    }
    hge->Texture_Free(tex);
}

TEST_F(HelperSprite, RenderExRotatesAndScalesAboutHotSpot)
{
    hgeSprite spr(0, 0, 0, 20, 10);
    spr.SetHotSpot(10, 5);
    struct Case { const char *what; float rot, hs, vs; float corners[4][2]; } cases[] = {
        { "plain",                0.0f, 1.0f, 0.0f, { { 90, 45 }, { 110, 45 }, { 110, 55 }, { 90, 55 } } },
        { "vertical 0 = uniform", 0.0f, 2.0f, 0.0f, { { 80, 40 }, { 120, 40 }, { 120, 60 }, { 80, 60 } } },
        { "own vertical scale",   0.0f, 2.0f, 1.0f, { { 80, 45 }, { 120, 45 }, { 120, 55 }, { 80, 55 } } },
        // a quarter turn clockwise: the top-left corner (-10, -5) goes to (5, -10)
        { "quarter turn",         1.570796325f, 1.0f, 0.0f, { { 105, 40 }, { 105, 60 }, { 95, 60 }, { 95, 40 } } },
    };
    for (const Case &c : cases)
    {
        hge->ClearRecords();
        spr.RenderEx(100, 50, c.rot, c.hs, c.vs);
        ASSERT_EQ(1u, hge->Quads().size());
        const hgeQuad &q = hge->Quads()[0].quad;
        for (int i = 0; i < 4; i++)
            ExpectCorner(q.v[i], c.corners[i][0], c.corners[i][1], c.what);
    }
}

TEST_F(HelperSprite, ColourAndZPersistPerCornerOrAll)
{
    hgeSprite spr(0, 0, 0, 8, 8);
    spr.SetColor(0x55000000);
    spr.SetZ(0.97f);
    spr.SetColor(0xFF112233, 2);
    spr.SetZ(0.1f, 0);
    spr.SetZ(0.3f, 7);                     // no such corner: nothing changes
    spr.Render(0, 0);
    spr.RenderStretch(1, 2, 30, 40);
    ASSERT_EQ(2u, hge->Quads().size());
    for (const RecordedQuad &r : hge->Quads())
    {
        const hgeQuad &q = r.quad;
        EXPECT_EQ(0x55000000u, q.v[0].col);
        EXPECT_EQ(0x55000000u, q.v[1].col);
        EXPECT_EQ(0xFF112233u, q.v[2].col);
        EXPECT_EQ(0x55000000u, q.v[3].col);
        EXPECT_FLOAT_EQ(0.1f, q.v[0].z);
        EXPECT_FLOAT_EQ(0.97f, q.v[1].z);
        EXPECT_FLOAT_EQ(0.97f, q.v[3].z);
    }
    EXPECT_EQ(0xFF112233u, spr.GetColor(2));
    EXPECT_EQ(0x55000000u, spr.GetColor());
    const hgeQuad &s = hge->Quads()[1].quad;
    ExpectCorner(s.v[0], 1, 2, "stretch top left");
    ExpectCorner(s.v[2], 30, 40, "stretch bottom right");
}

// the texture rectangle the quad shows, in texels of a 256-wide, 256-high texture
static void ShownRect(HGEHeadless *hge, hgeSprite &spr, float *x, float *y)
{
    hge->ClearRecords();
    spr.Render(0, 0);
    const hgeQuad &q = hge->Quads().at(0).quad;
    *x = q.v[0].tx * 256.0f;
    *y = q.v[0].ty * 256.0f;
}

TEST_F(HelperAnimation, FramesWrapToTheNextRowAtTheTextureEdge)
{
    HTEXTURE tex = hge->Texture_Create(256, 256);
    hgeAnimation anim(tex, 6, 10, 128, 0, 64, 64);       // two frames fit on the first row
    const float want[6][2] = { { 128, 0 }, { 192, 0 }, { 0, 64 }, { 64, 64 }, { 128, 64 }, { 192, 64 } };
    for (int f = 0; f < 6; f++)
    {
        anim.SetFrame(f);
        float x, y;
        ShownRect(hge, anim, &x, &y);
        EXPECT_FLOAT_EQ(want[f][0], x) << "frame " << f;
        EXPECT_FLOAT_EQ(want[f][1], y) << "frame " << f;
        EXPECT_EQ(64.0f, anim.GetWidth());
    }
    anim.SetFrame(-1);                                   // counts from the end
    EXPECT_EQ(5, anim.GetFrame());
    anim.SetFrame(13);
    EXPECT_EQ(1, anim.GetFrame());
    hge->Texture_Free(tex);
}

TEST_F(HelperAnimation, StepsByModeAndFrameTime)
{
    struct Case { const char *what; int mode; float dt; int updates; std::vector<int> frames; bool playingAfter; } cases[] = {
        { "forward loop",         HGEANIM_FWD | HGEANIM_LOOP, 0.05f, 9, { 1, 2, 3, 0, 1, 2, 3, 0, 1 }, true },
        { "forward once",         HGEANIM_FWD | HGEANIM_NOLOOP, 0.05f, 5, { 1, 2, 3, 3, 3 }, false },
        { "reverse loop",         HGEANIM_REV | HGEANIM_LOOP, 0.05f, 5, { 2, 1, 0, 3, 2 }, true },
        { "ping-pong loop",       HGEANIM_PINGPONG | HGEANIM_LOOP, 0.05f, 8, { 1, 2, 3, 2, 1, 0, 1, 2 }, true },
        { "ping-pong once",       HGEANIM_PINGPONG | HGEANIM_NOLOOP, 0.05f, 8, { 1, 2, 3, 2, 1, 0, 0, 0 }, false },
        { "reverse ping-pong once", HGEANIM_REV | HGEANIM_PINGPONG, 0.05f, 7, { 2, 1, 0, 1, 2, 3, 3 }, false },
        { "slower than the game", HGEANIM_FWD | HGEANIM_LOOP, 0.03125f, 6, { 0, 1, 1, 2, 3, 3 }, true },
        // a long frame passes several frames, and past the last one of a single run it stops there
        { "low frame rate loops", HGEANIM_FWD | HGEANIM_LOOP, 0.15f, 3, { 3, 2, 1 }, true },
        { "low frame rate once",  HGEANIM_FWD | HGEANIM_NOLOOP, 0.15f, 2, { 3, 3 }, false },
    };
    for (const Case &c : cases)
    {
        hgeAnimation anim(0, 4, 20, 0, 0, 8, 8);        // 20 frames per second: one frame each 0.05 s
        anim.SetMode(c.mode);
        anim.Play();
        std::vector<int> seen;
        for (int i = 0; i < c.updates; i++)
        {
            anim.Update(c.dt);
            seen.push_back(anim.GetFrame());
        }
        EXPECT_EQ(c.frames, seen) << c.what;
        EXPECT_EQ(c.playingAfter, anim.IsPlaying()) << c.what;
    }
}

TEST_F(HelperAnimation, StartsStoppedAndStopResumeKeepTheFrame)
{
    hgeAnimation anim(0, 10, 10, 0, 0, 64, 64);           // the shield: 10 frames at 10 per second
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(HGEANIM_FWD | HGEANIM_LOOP, anim.GetMode());
    anim.Update(0.5f);
    EXPECT_EQ(0, anim.GetFrame());                       // stopped: no step

    anim.Play();
    anim.SetFrame(3);
    anim.Update(0.1f);
    EXPECT_EQ(4, anim.GetFrame());
    anim.Stop();
    anim.Update(1.0f);
    EXPECT_EQ(4, anim.GetFrame());
    anim.Resume();
    anim.Update(0.1f);
    EXPECT_EQ(5, anim.GetFrame());

    anim.SetSpeed(0);                                    // no frame rate: stays
    anim.Update(10.0f);
    EXPECT_EQ(5, anim.GetFrame());
    anim.SetSpeed(10);
    anim.Update(1e30f);                                  // absurd frame time: still a valid frame
    EXPECT_GE(anim.GetFrame(), 0);
    EXPECT_LT(anim.GetFrame(), 10);
    EXPECT_EQ(10, anim.GetFrames());
}
