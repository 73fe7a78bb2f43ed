// tests/world/test_contact.cpp - contact axes, reflections, pushes, slides along faces, set-backs, the contact test
#include "world/contact.h"

#include "engine/hgerect.h"

#include <gtest/gtest.h>

#include <math.h>

namespace
{

const double DEG = 3.14159265 / 180;

// the slope angle of a body seen at this many degrees off the horizontal
float SlopeAt(double degrees)
{
    return ContactSlope((float)sin(degrees * DEG), (float)cos(degrees * DEG));
}

const char *AxisName(ContactAxisKind axis)
{
    return axis == CONTACT_HORIZONTAL ? "horizontal" : axis == CONTACT_VERTICAL ? "vertical" : "none";
}

} // namespace

TEST(ContactAxis, SteepSlopesAreVerticalShallowOnesHorizontalInEveryQuadrant)
{
    struct Case { float heading; double degrees; ContactAxisKind axis; } cases[] = {
        { 0.5f, 20, CONTACT_HORIZONTAL }, { 0.5f, 60, CONTACT_VERTICAL }, { 0.5f, -20, CONTACT_HORIZONTAL },
        { 2.0f, 20, CONTACT_HORIZONTAL }, { 2.0f, 60, CONTACT_VERTICAL },
        { 3.5f, 20, CONTACT_HORIZONTAL }, { 3.5f, 60, CONTACT_VERTICAL },
        { 5.0f, 20, CONTACT_HORIZONTAL }, { 5.0f, -60, CONTACT_VERTICAL },
        { 0.0f, 10, CONTACT_HORIZONTAL },
    };
    for (const Case &c : cases)
        EXPECT_STREQ(AxisName(c.axis), AxisName(ContactAxis(c.heading, SlopeAt(c.degrees))))
            << "heading " << c.heading << ", " << c.degrees << " degrees";
}

TEST(ContactAxis, ExactDiagonalsZeroDistancesAndHeadingsOutOfRange)
{
    float diagonal = ContactSlope(5, 5);
    float straightBelow = ContactSlope(7, 0);
    float coincident = ContactSlope(0, 0);
    struct Case { const char *what; float heading, slope; ContactAxisKind axis; } cases[] = {
        // the degrees are kept in single precision, which puts 45 degrees on the threshold itself
        { "45 degrees, first quadrant", 0.5f, diagonal, CONTACT_VERTICAL },
        { "45 degrees, second quadrant", 2.0f, diagonal, CONTACT_HORIZONTAL },
        { "45 degrees, third quadrant", 3.5f, diagonal, CONTACT_VERTICAL },
        { "45 degrees, fourth quadrant", 5.0f, diagonal, CONTACT_HORIZONTAL },
        { "no horizontal distance", 0.5f, straightBelow, CONTACT_VERTICAL },
        { "no horizontal distance, second quadrant", 2.0f, straightBelow, CONTACT_VERTICAL },
        { "equal centres, first quadrant", 0.5f, coincident, CONTACT_VERTICAL },
        { "equal centres, second quadrant", 2.0f, coincident, CONTACT_HORIZONTAL },
        { "equal centres, third quadrant", 3.5f, coincident, CONTACT_VERTICAL },
        { "equal centres, fourth quadrant", 5.0f, coincident, CONTACT_HORIZONTAL },
        { "negative heading", 3.1415927f - 5.0f, SlopeAt(10), CONTACT_NONE },
        { "a full turn", 6.2831853f, SlopeAt(10), CONTACT_NONE },
        { "NaN heading", NAN, SlopeAt(10), CONTACT_NONE },
    };
    for (const Case &c : cases)
        EXPECT_STREQ(AxisName(c.axis), AxisName(ContactAxis(c.heading, c.slope))) << c.what;
}

TEST(ContactAxis, QuadrantsUseTheDoubleThresholds)
{
    // the single-precision quarter turns lie just above the double thresholds, in the next quadrant
    EXPECT_EQ(0, HeadingQuadrant(0.0f));
    EXPECT_EQ(0, HeadingQuadrant(1.5707962f));
    EXPECT_EQ(1, HeadingQuadrant(DIRECTION_DOWN));
    EXPECT_EQ(2, HeadingQuadrant(DIRECTION_LEFT));
    EXPECT_EQ(3, HeadingQuadrant(DIRECTION_UP));
    EXPECT_EQ(3, HeadingQuadrant(6.283185f));
    EXPECT_EQ(-1, HeadingQuadrant(6.2831855f));
    EXPECT_EQ(-1, HeadingQuadrant(-0.0001f));
}

TEST(ContactAxis, ReflectionsAndPushDirections)
{
    EXPECT_FLOAT_EQ((float)(3.14159265 - 0.3), ReflectedDirection(0.3f, CONTACT_HORIZONTAL));
    EXPECT_FLOAT_EQ((float)(6.2831853 - 0.3), ReflectedDirection(0.3f, CONTACT_VERTICAL));
    EXPECT_EQ(0.3f, ReflectedDirection(0.3f, CONTACT_NONE));
    EXPECT_LT(ReflectedDirection(5.0f, CONTACT_HORIZONTAL), 0.0f);   // not brought back into range

    struct Case { ContactAxisKind axis; float heading; float pushed; } cases[] = {
        { CONTACT_HORIZONTAL, 0.3f, 0.0f }, { CONTACT_HORIZONTAL, 5.0f, 0.0f },
        { CONTACT_HORIZONTAL, 2.0f, 3.1415927f }, { CONTACT_HORIZONTAL, 3.5f, 3.1415927f },
        { CONTACT_VERTICAL, 0.3f, 1.5707964f }, { CONTACT_VERTICAL, 2.0f, 1.5707964f },
        { CONTACT_VERTICAL, 3.5f, 4.712389f }, { CONTACT_VERTICAL, 5.0f, 4.712389f },
        { CONTACT_NONE, 0.3f, 1.25f },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.pushed, PushedDirection(c.axis, c.heading, 1.25f)) << AxisName(c.axis) << " " << c.heading;
}

TEST(ContactAxis, TankTurnsAlongTheFaceItTouches)
{
    frameDelta = 0.1f;
    struct Case { float angle; ContactAxisKind axis; float turn; } cases[] = {
        { 0.5f, CONTACT_HORIZONTAL, 0.2f }, { 0.5f, CONTACT_VERTICAL, -0.2f },
        { 2.0f, CONTACT_HORIZONTAL, -0.2f }, { 2.0f, CONTACT_VERTICAL, 0.2f },
        { 3.5f, CONTACT_HORIZONTAL, 0.2f }, { 3.5f, CONTACT_VERTICAL, -0.2f },
        { 5.0f, CONTACT_HORIZONTAL, -0.2f }, { 5.0f, CONTACT_VERTICAL, 0.2f },
        { 0.0f, CONTACT_HORIZONTAL, 0 },            // on a threshold: open intervals
        { -0.5f, CONTACT_VERTICAL, 0 },             // outside 0 .. 2PI
        { 7.0f, CONTACT_HORIZONTAL, 0 },
        { 0.5f, CONTACT_NONE, 0 },
        { DIRECTION_UP, CONTACT_HORIZONTAL, -0.2f }, // single-precision 3PI/2 is past the double threshold
    };
    for (const Case &c : cases)
    {
        Player p = {};
        p.angle = c.angle;
        p.turnRate = 2.0f;
        p.groundFactor = 0.4f;   // the ground does not slow the slide
        TurnAlongContact(p, c.axis);
        EXPECT_FLOAT_EQ(c.angle + c.turn, p.angle) << c.angle << " " << AxisName(c.axis);
    }
    frameDelta = 0;
}

TEST(ContactAxis, SetBackStepsBackStopsAndMovesTheHullBox)
{
    Player p = {};
    hgeRect box(0, 0, 0, 0);
    p.tankRect = &box;
    p.x = 100;
    p.y = 50;
    p.angle = 0;
    p.speed = 3;
    p.radius = 24;
    SetTankBack(p);
    EXPECT_FLOAT_EQ(97, p.x);
    EXPECT_FLOAT_EQ(50, p.y);
    EXPECT_EQ(0, p.speed);
    EXPECT_FLOAT_EQ(73, box.x1);
    EXPECT_FLOAT_EQ(121, box.x2);
    EXPECT_FLOAT_EQ(26, box.y1);

    p.tankRect = 0;              // a record without its box is still set back
    p.speed = -2;
    p.angle = 1.5707964f;
    SetTankBack(p);
    EXPECT_NEAR(52, p.y, 1e-4);
}

TEST(ContactAxis, ContactNeedsTheWindowAndOverlappingBoxes)
{
    hgeRect a(0, 0, 20, 20), touching(20, 0, 40, 20), overlapping(19, 0, 39, 20);
    EXPECT_TRUE(InContact(10, 10, &a, 29, 10, &overlapping, 100));
    EXPECT_FALSE(InContact(10, 10, &a, 30, 10, &touching, 100));        // edges meet, no area
    EXPECT_FALSE(InContact(10, 10, &a, 110, 10, &overlapping, 100));    // window is strict
    EXPECT_FALSE(InContact(10, 10, &a, 29, 10, 0, 100));
    EXPECT_FALSE(InContact(10, 10, 0, 29, 10, &overlapping, 100));
}
