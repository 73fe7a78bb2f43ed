// tests/engine/test_hge_real_loop.cpp - the window engine's start-up failure, frame loop, cap and window close
#include "engine/hge.h"
#include "tests/fixtures/hge_window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

static HGE *loopEngine;
static std::vector<float> deltas;
static std::vector<int> fpsSeen;
static int renders;

TEST(HgeRealLoop, NoWindowMeansInitiateFails)
{
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    HGE *hge = hgeCreate(HGE_VERSION);
    ASSERT_TRUE(hge);
    EXPECT_FALSE(hge->System_Initiate());
    EXPECT_FALSE(hge->System_Start());   // nothing runs, nothing aborts
    hge->System_Shutdown();
    hge->Release();
}

TEST(HgeRealLoop, CapSleepsAndWindowCloseEndsTheLoop)
{
    loopEngine = StartWindowEngine(32, 30, false);
    if (!loopEngine)
        GTEST_SKIP() << "no window for the engine";
    deltas.clear();
    fpsSeen.clear();
    renders = 0;
    loopEngine->System_SetState(HGE_FRAMEFUNC, []() {
        deltas.push_back(loopEngine->Timer_GetDelta());
        fpsSeen.push_back(loopEngine->Timer_GetFPS());
        if (deltas.size() == 8)
        {
            SDL_Event quit = {};
            quit.type = SDL_QUIT;   // as the window's close button sends it
            SDL_PushEvent(&quit);
        }
        return deltas.size() >= 100;
    });
    loopEngine->System_SetState(HGE_RENDERFUNC, []() { renders++; return false; });
    Uint32 start = SDL_GetTicks();
    EXPECT_TRUE(loopEngine->System_Start());
    Uint32 elapsed = SDL_GetTicks() - start;
    ASSERT_EQ(8u, deltas.size());   // the close ends the loop before another frame
    EXPECT_EQ(8, renders);
    EXPECT_GE(elapsed, 200u);       // 8 frames at 30 per second take about 233 ms: the loop waits
    float measured = 0;
    for (size_t i = 1; i < deltas.size(); i++)
        measured += deltas[i];
    EXPECT_GE(measured, 0.2f);      // the deltas are the real frame times: 7 periods of 1/30 s
    EXPECT_EQ(30, fpsSeen[0]);      // before the first second the rate is the cap
    loopEngine->System_Shutdown();
    loopEngine->Release();
}
