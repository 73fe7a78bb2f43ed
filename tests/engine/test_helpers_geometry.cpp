// tests/engine/test_helpers_geometry.cpp - rectangles, vectors and colours of the helper classes
#include "engine/hgecolor.h"
#include "engine/hgerect.h"
#include "engine/hgevector.h"

#include <gtest/gtest.h>
#include <math.h>

TEST(HelperRect, IntersectNeedsPositiveOverlapOnBothAxes)
{
    struct Case { const char *what; hgeRect other; bool hit; } cases[] = {
        { "overlap",              hgeRect(5, 5, 15, 15),   true },
        { "inside",               hgeRect(2, 2, 3, 3),     true },
        { "touching right edge",  hgeRect(10, 0, 20, 10),  false },
        { "touching bottom edge", hgeRect(0, 10, 10, 20),  false },
        { "apart",                hgeRect(11, 11, 12, 12), false },
        { "overlap in x only",    hgeRect(5, 20, 15, 30),  false },
        { "degenerate inside",    hgeRect(5, 5, 5, 5),     false },
    };
    hgeRect box(0, 0, 10, 10);
    for (const Case &c : cases)
    {
        EXPECT_EQ(c.hit, box.Intersect(&c.other)) << c.what;
        EXPECT_EQ(c.hit, c.other.Intersect(&box)) << c.what << " (swapped)";
    }
}

TEST(HelperRect, SetRadiusTestPointAndEncapsulate)
{
    hgeRect r;
    r.SetRadius(100, 50, 4);
    EXPECT_EQ(96.0f, r.x1);
    EXPECT_EQ(46.0f, r.y1);
    EXPECT_EQ(104.0f, r.x2);
    EXPECT_EQ(54.0f, r.y2);
    EXPECT_TRUE(r.TestPoint(96, 46));     // left and top edges belong to the box
    EXPECT_FALSE(r.TestPoint(104, 50));   // right and bottom do not
    EXPECT_FALSE(r.TestPoint(100, 54));

    r.Clear();                            // the next point starts a new box
    r.Encapsulate(3, 7);
    r.Encapsulate(-1, 9);
    EXPECT_EQ(-1.0f, r.x1);
    EXPECT_EQ(7.0f, r.y1);
    EXPECT_EQ(3.0f, r.x2);
    EXPECT_EQ(9.0f, r.y2);
}

TEST(HelperVector, AngleLengthNormalizeRotate)
{
    EXPECT_EQ(0.0f, hgeVector(0, 0).Angle());
    EXPECT_EQ(0.0f, hgeVector(-0.0f, 0.0f).Angle());   // atan2 alone would give pi here
    EXPECT_FLOAT_EQ(1.5707964f, hgeVector(0, 5).Angle());
    EXPECT_FLOAT_EQ(-1.5707964f, hgeVector(0, -5).Angle());
    EXPECT_FLOAT_EQ(3.1415927f, hgeVector(-2, 0).Angle());

    hgeVector a(1, 0), b(0, 3);
    EXPECT_FLOAT_EQ(1.5707964f, a.Angle(&b));
    hgeVector same(2, 0);
    EXPECT_EQ(0.0f, a.Angle(&same));                     // dot clamped, never NaN

    EXPECT_FLOAT_EQ(5.0f, hgeVector(3, 4).Length());
    hgeVector n(3, 4);
    n.Normalize();
    EXPECT_FLOAT_EQ(0.6f, n.x);
    EXPECT_FLOAT_EQ(0.8f, n.y);
    hgeVector zero;
    zero.Normalize();
    EXPECT_EQ(0.0f, zero.x);
    EXPECT_EQ(0.0f, zero.y);

    hgeVector r(1, 0);
    r.Rotate(1.570796325f);                              // clockwise on the screen: right turns down
    EXPECT_NEAR(0.0f, r.x, 1e-6);
    EXPECT_NEAR(1.0f, r.y, 1e-6);
    EXPECT_FLOAT_EQ(11.0f, hgeVector(1, 2).Dot(&b) + hgeVector(5, 0).Dot(&a));
    hgeVector sum = hgeVector(1, 2) + hgeVector(3, 4) * 2.0f - hgeVector(1, 1);
    EXPECT_EQ(hgeVector(6, 9), sum);
}

TEST(HelperColor, ArgbRoundTripAndArithmetic)
{
    const DWORD colours[] = { 0xFFFFE060, 0x00FFE060, 0x30000000, 0x5AFFD28C, 0x12FF6464, 0xFFFFFFFF, 0 };
    for (DWORD c : colours)
        EXPECT_EQ(c, hgeColorRGB(c).GetHWColor()) << std::hex << c;

    // the fades of the menu items: start + (end - start) lands on the end colour
    hgeColorRGB start(0xFFFFE060), delta = hgeColorRGB(0xFFFFFFFF) - start;
    EXPECT_EQ(0xFFFFFFFFu, (start + delta).GetHWColor());
    hgeColorRGB shadow(0x30000000), gone = hgeColorRGB(0u) - shadow;
    EXPECT_EQ(0u, (shadow + gone).GetHWColor());
    EXPECT_EQ(0x18000000u, (shadow * 0.5f).GetHWColor() & 0xFF000000u);

    // out-of-range components are clamped instead of spilling into their neighbours
    EXPECT_EQ(0xFF0000FFu, hgeColorRGB(-0.5f, 0.0f, 2.0f, 1.5f).GetHWColor());
}
