// tests/world/test_frame_keys.cpp - the key-arming forms: how often a held key acts, and shared counters
#include "world/world.h"

#include "engine/hge_headless.h"
#include "assets/assets.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// the frame of these tests: one or two handlers, then the counters advance as in every frame
struct Handler
{
    int key;
    int *counter;
    KeyForm form;
};
std::vector<Handler> handlers;
std::vector<std::vector<int>> acted;   // per handler, the frames in which it acted
int frameNumber;

bool TestFrame()
{
    frameNumber++;
    for (size_t i = 0; i < handlers.size(); i++)
        if (KeyAction(handlers[i].key, *handlers[i].counter, handlers[i].form))
            acted[i].push_back(frameNumber);
    return AdvanceRepeatCounters();
}

bool NoRender()
{
    return false;
}

struct KeyArming : ::testing::Test
{
    HGEHeadless *engine = 0;

    void SetUp() override
    {
        engine = hgeCreateHeadless();
        ASSERT_NE(nullptr, engine);
        hge = engine;
        engine->System_SetState(HGE_FRAMEFUNC, TestFrame);
        engine->System_SetState(HGE_RENDERFUNC, NoRender);
        keyRepeatCounter = keyRepeatLimit = 25;
        toggleRepeatCounter = toggleRepeatLimit = 12;
        Reset();
    }
    void TearDown() override
    {
        Reset();
        engine->Release();
        hge = 0;
    }
    // releases the keys and starts again with armed counters and no handler
    void Reset()
    {
        handlers.clear();
        acted.clear();
        engine->SetKey('A', false);
        engine->SetKey('B', false);
        engine->RunFrame();
        keyRepeatCounter = 25;
        toggleRepeatCounter = 12;
        frameNumber = 0;
    }
    void AddHandler(int key, int &counter, KeyForm form)
    {
        handlers.push_back(Handler{ key, &counter, form });
        acted.push_back(std::vector<int>());
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; i++)
            engine->RunFrame();
    }
};

} // namespace

TEST_F(KeyArming, HeldKeyActsAgainAfterTheFormsInterval)
{
    struct Case { const char *what; bool toggle; KeyForm form; std::vector<int> frames; } cases[] = {
        { "full, key counter", false, KEY_FULL, { 1, 26 } },
        { "full, toggle counter", true, KEY_FULL, { 1, 13, 25, 37, 49 } },
        { "parameter", false, KEY_PARAMETER, { 1, 6, 11, 16, 21, 26, 31, 36, 41, 46 } },
        { "fast", false, KEY_FAST, { 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39,
                                     41, 43, 45, 47, 49 } },
        { "step", true, KEY_STEP, {} },
        { "paint", false, KEY_PAINT, {} },
    };
    for (Case &c : cases)
    {
        Reset();
        if (c.frames.empty())   // acts in every frame
            for (int f = 1; f <= 50; f++)
                c.frames.push_back(f);
        AddHandler('A', c.toggle ? toggleRepeatCounter : keyRepeatCounter, c.form);
        engine->SetKey('A', true);
        Run(50);
        EXPECT_EQ(c.frames, acted[0]) << c.what;
    }
}

TEST_F(KeyArming, TappedKeyActsOnceAndStepWaitsForOneFrame)
{
    AddHandler('A', keyRepeatCounter, KEY_FULL);
    engine->SetKey('A', true);
    Run(1);
    engine->SetKey('A', false);
    Run(30);
    EXPECT_EQ((std::vector<int>{ 1 }), acted[0]);

    // step is armed from 1, so a counter just reset holds it back for the frame in which it was reset
    Reset();
    AddHandler('A', toggleRepeatCounter, KEY_STEP);
    toggleRepeatCounter = 0;
    engine->SetKey('A', true);
    Run(3);
    EXPECT_EQ((std::vector<int>{ 2, 3 }), acted[0]);
}

TEST_F(KeyArming, SecondHandlerOnTheSameCounterIsHeldBack)
{
    struct Case { const char *what; bool toggle; KeyForm form; int secondFrame; } cases[] = {
        { "full on the key counter", false, KEY_FULL, 26 },
        { "parameter", false, KEY_PARAMETER, 6 },
        { "full on the toggle counter", true, KEY_FULL, 13 },
    };
    for (const Case &c : cases)
    {
        Reset();
        int &counter = c.toggle ? toggleRepeatCounter : keyRepeatCounter;
        AddHandler('A', counter, c.form);
        AddHandler('B', counter, c.form);
        engine->SetKey('A', true);
        Run(1);   // A acts
        engine->SetKey('A', false);
        engine->SetKey('B', true);
        Run(29);
        EXPECT_EQ((std::vector<int>{ 1 }), acted[0]) << c.what;
        ASSERT_FALSE(acted[1].empty()) << c.what;
        EXPECT_EQ(c.secondFrame, acted[1][0]) << c.what;
    }
    Reset();

    // a handler of the other counter is not held back
    AddHandler('A', keyRepeatCounter, KEY_FULL);
    AddHandler('B', toggleRepeatCounter, KEY_FULL);
    engine->SetKey('A', true);
    engine->SetKey('B', true);
    Run(1);
    EXPECT_EQ((std::vector<int>{ 1 }), acted[0]);
    EXPECT_EQ((std::vector<int>{ 1 }), acted[1]);
}
