// tests/engine/test_hge_input.cpp - how a frame sees keys, characters and the mouse
#include "engine/hge_headless.h"
#include "engine/input_state.h"

#include <gtest/gtest.h>

#include <vector>

struct FrameView
{
    bool held, down, up;
    int key, chr;
};

static HGEHeadless *engine;
static std::vector<FrameView> views;
static int watchedKey;

static bool WatchFrame()
{
    views.push_back(FrameView{ engine->Input_GetKeyState(watchedKey), engine->Input_KeyDown(watchedKey),
                               engine->Input_KeyUp(watchedKey), engine->Input_GetKey(), engine->Input_GetChar() });
    return false;
}

class HgeInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = hgeCreateHeadless();
        ASSERT_TRUE(engine);
        views.clear();
        engine->System_SetState(HGE_FRAMEFUNC, WatchFrame);
    }
    void TearDown() override { engine->Release(); }
};

TEST_F(HgeInput, TapBetweenFramesIsSeenOnce)
{
    watchedKey = HGEK_ESCAPE;
    engine->SetKey(HGEK_ESCAPE, true);
    engine->SetKey(HGEK_ESCAPE, false);
    engine->RunFrame();
    engine->RunFrame();
    ASSERT_EQ(2u, views.size());
    EXPECT_TRUE(views[0].held);
    EXPECT_TRUE(views[0].down);
    EXPECT_TRUE(views[0].up);
    EXPECT_EQ(HGEK_ESCAPE, views[0].key);
    EXPECT_FALSE(views[1].held);
    EXPECT_FALSE(views[1].down);
    EXPECT_EQ(0, views[1].key);
}

TEST_F(HgeInput, HeldKeyGoesDownOnceAndUpOnce)
{
    watchedKey = 1;   // left mouse button
    engine->SetKey(1, true);
    engine->RunFrame();
    engine->RunFrame();
    engine->SetKey(1, false);
    engine->RunFrame();
    ASSERT_EQ(3u, views.size());
    EXPECT_TRUE(views[0].held && views[0].down && !views[0].up);
    EXPECT_TRUE(views[1].held && !views[1].down && !views[1].up);
    EXPECT_TRUE(!views[2].held && !views[2].down && views[2].up);
}

TEST_F(HgeInput, CharsMouseAndOutOfRangeKeys)
{
    watchedKey = 300;
    engine->SetKey(300, true);
    engine->SetKey(-1, true);
    engine->SetChar('a');
    engine->SetMousePos(512.0f, 384.5f);
    engine->RunFrame();
    engine->RunFrame();
    ASSERT_EQ(2u, views.size());
    EXPECT_FALSE(views[0].held);
    EXPECT_EQ('a', views[0].chr);
    EXPECT_EQ(0, views[1].chr);   // one typed character, one frame
    float x = 0, y = 0;
    engine->Input_GetMousePos(&x, &y);
    EXPECT_EQ(512.0f, x);
    EXPECT_EQ(384.5f, y);
}

// a held button lets the window see the mouse beyond its edges; the frame sees the nearest place on it
TEST(InputMouse, PlacesOffTheWindowComeToItsNearestEdge)
{
    struct Case { int x, y; float wantX, wantY; } cases[] = {
        { 512, 384, 512, 384 }, { 0, 0, 0, 0 }, { 1023, 767, 1023, 767 },
        { 1024, 768, 1023, 767 }, { -40, 300, 0, 300 }, { 3000, -9000, 1023, 0 },
    };
    for (const Case &c : cases)
    {
        InputState in;
        InputReset(in);
        InputMouseEvent(in, c.x, c.y, 1024, 768);
        EXPECT_EQ(c.wantX, in.mouseX) << c.x << "," << c.y;
        EXPECT_EQ(c.wantY, in.mouseY) << c.x << "," << c.y;
    }
}

TEST(HgeFrames, RenderSkippedWhenFrameEndsTheLoop)
{
    static int frames, renders;
    frames = renders = 0;
    HGEHeadless *hge = hgeCreateHeadless();
    ASSERT_TRUE(hge);
    hge->System_SetState(HGE_FRAMEFUNC, []() { return ++frames == 3; });
    hge->System_SetState(HGE_RENDERFUNC, []() { renders++; return false; });
    EXPECT_TRUE(hge->System_Start());
    EXPECT_EQ(3, frames);
    EXPECT_EQ(2, renders);
    hge->Release();
}

TEST(HgeFrames, CreateSharesTheEngineUntilLastRelease)
{
    HGEHeadless *headless = hgeCreateHeadless();
    ASSERT_TRUE(headless);
    HGE *same = hgeCreate(HGE_VERSION);
    EXPECT_EQ(static_cast<HGE *>(headless), same);
    headless->System_SetState(HGE_FPS, 30);
    same->Release();
    EXPECT_EQ(30, headless->System_GetState(HGE_FPS));   // still alive: one reference left
    EXPECT_EQ(30, headless->Timer_GetFPS());              // starts at the HGE_FPS value
    headless->Release();
    HGEHeadless *fresh = hgeCreateHeadless();
    EXPECT_EQ(0, fresh->System_GetState(HGE_FPS));
    fresh->Release();
}
