// tests/world/test_turning.cpp - the bounded turn and the contact window
#include "world/world.h"

#include <gtest/gtest.h>

TEST(TurnToward, TurnsTheShortWayAndStopsOnTheTarget)
{
    struct Case { const char *what; float angle, target, rate, delta, expected; } cases[] = {
        { "direct, up", 1.0f, 2.0f, 3.0f, 0.1f, 1.3f },
        { "direct, down", 2.0f, 1.0f, 3.0f, 0.1f, 1.7f },
        { "direct, stops on the target", 1.0f, 1.1f, 3.0f, 0.1f, 1.1f },
        { "through 0 from just above it", 0.1f, 6.0f, 1.0f, 0.1f, 0.0f },
        { "through 0 from just below a full turn", 6.1f, 0.2f, 1.0f, 0.1f, 6.2f },
        { "through 0 stops on the target", 6.25f, 0.01f, 3.0f, 0.1f, 0.01f },
        { "below 0 is brought into range first", -0.5f, 5.5f, 1.0f, 0.1f, 5.6831853f },
        { "already there", 2.5f, 2.5f, 3.0f, 0.1f, 2.5f },
        { "no time, no turn", 1.0f, 2.0f, 3.0f, 0.0f, 1.0f },
    };
    float savedDelta = frameDelta;
    for (const Case &c : cases)
    {
        frameDelta = c.delta;
        float a = c.angle;
        TurnToward(a, c.target, c.rate);
        EXPECT_NEAR(c.expected, a, 1e-5f) << c.what;
    }
    frameDelta = savedDelta;
}

TEST(TurnToward, RepeatedTurnsSettleOnTheTargetFromEitherSide)
{
    float savedDelta = frameDelta;
    frameDelta = 1.0f / 30;
    for (float start : { 0.0f, 3.0f, 6.2f, -1.0f, 7.0f })
    {
        float a = start;
        for (int frame = 0; frame < 200; frame++)
            TurnToward(a, 4.0f, 2.0f);
        EXPECT_FLOAT_EQ(4.0f, a) << start;
    }
    frameDelta = savedDelta;
}

TEST(InSquareWindow, BothCoordinatesMustBeStrictlyInside)
{
    EXPECT_TRUE(InSquareWindow(0, 0, 199, -199, 200));
    EXPECT_FALSE(InSquareWindow(0, 0, 200, 0, 200));
    EXPECT_FALSE(InSquareWindow(0, 0, 0, -200, 200));
    EXPECT_FALSE(InSquareWindow(10, 10, 300, 20, 200));
}
