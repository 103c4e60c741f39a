/*
 * Checks the attribute predicates of the position record and the arithmetic of the small point,
 * vector, matrix and 2D size types. The position tests write a whole attribute word with
 * SetAttributes and then ask the predicates about it. The math tests compare floats for exact
 * equality, which holds because the inputs and results are small whole numbers that a float stores
 * without rounding. Each test builds its own objects, so none depends on another having run.
 */
#include "EngineTypes/Course.h"
#include "EngineTypes/MathTypes.h"
#include "EngineTypes/Position.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(PositionRecord, SurfaceTestsReadOneMaskEach)
{
    struct Case
    {
        uint32_t mask;
        bool (Position::*test)() const;
    } cases[] = {
        {0x1, &Position::InFairway},
        {0x2, &Position::InRough},
        {0x4, &Position::OnGreen},
        {0x8, &Position::InBunker},
        {0x10, &Position::OnFringe},
        {0x20, &Position::Unplayable},
        {0x40, &Position::InWater},
        {0x80, &Position::OutOfBounds},
        {0x100, &Position::InHazard},
        {0x200, &Position::AllowsDrop},
        {0x400, &Position::FreeDrop},
        {0x1000, &Position::OnTeeBox},
        {0x4000, &Position::InTheHole},
        {0x8000, &Position::OnTheTee},
        {0x10000, &Position::TouchedTheHole},
        {0x80000000u, &Position::InWeedRough},
    };
    for (const auto& c : cases)
    {
        Position on;
        on.SetAttributes(c.mask);
        Position off;
        // The complement sets all bits but the tested one, for example 0xFFFFFFFE for mask 0x1, so
        // a predicate that also read a neighbouring bit would answer true here.
        off.SetAttributes(~c.mask);
        EXPECT_TRUE((on.*c.test)()) << std::hex << c.mask;
        EXPECT_FALSE((off.*c.test)()) << std::hex << c.mask;
    }
}

TEST(PositionRecord, BallInTheHoleIsGoneButNotUnplayable)
{
    Position holed;
    holed.SetAttributes(POSATTR_INTHEHOLE | POSATTR_VALID);
    EXPECT_TRUE(holed.InTheHole());
    EXPECT_TRUE(holed.BallDisappears());
    EXPECT_FALSE(holed.Unplayable());
    EXPECT_TRUE(holed.Playable());

    Position lost;
    // This bit alone is enough to make the ball disappear.
    lost.SetAttributes(0x800);
    EXPECT_TRUE(lost.BallDisappears());
    Position wet;
    wet.SetAttributes(POSATTR_WATER | POSATTR_VALID);
    EXPECT_TRUE(wet.BallDisappears());
    EXPECT_FALSE(wet.Playable());
}

TEST(PositionRecord, PlayableNeedsAValidPositionOutOfTrouble)
{
    struct Case
    {
        uint32_t attributes;
        bool playable;
    } cases[] = {{POSATTR_VALID | POSATTR_FAIRWAY, true},     {POSATTR_FAIRWAY, false},
                 {POSATTR_VALID | POSATTR_UNPLAYABLE, false}, {POSATTR_VALID | POSATTR_OUTOFBOUNDS, false},
                 {POSATTR_VALID | POSATTR_HAZARD, false},     {POSATTR_VALID | POSATTR_BUNKER, true}};
    for (const auto& c : cases)
    {
        Position p;
        p.SetAttributes(c.attributes);
        EXPECT_EQ(c.playable, p.Playable()) << std::hex << c.attributes;
    }
}

TEST(MathTypes, PointAndVectorArithmeticKeepsW)
{
    const point_4 a(1, 2, 3), b(4, 6, 8);
    // Both points carry w = 1, so their difference has w = 1 - 1 = 0 and d is (3, 4, 5, 0). Adding
    // it back to a gives (4, 6, 8) with w = 1 again.
    const vector_4 d = b - a;
    EXPECT_EQ(0.0f, d.w);
    EXPECT_EQ(3.0f, d.x);
    const point_4 moved = a + d;
    EXPECT_EQ(1.0f, moved.w);
    EXPECT_TRUE(moved == b);
    EXPECT_EQ(1.0f, (d + a).w);
    EXPECT_EQ(1.0f, (b - d).w);
    EXPECT_EQ(0.0f, (d * 2.0f).w);
    EXPECT_EQ(-3.0f, (-d).x);
    EXPECT_EQ(6.0f, (2.0f * d).x);
}

TEST(MathTypes, HomogenizeDividesXyzAndKeepsW)
{
    point_4 p(2, 4, 6);
    p.SetW(2.0f);
    p.Homogenize();
    EXPECT_EQ(1.0f, p.x);
    EXPECT_EQ(2.0f, p.y);
    EXPECT_EQ(3.0f, p.z);
    EXPECT_EQ(2.0f, p.w);
    point_4 flat(1, 1, 1);
    flat.SetW(0.0f);
    // A zero w must leave the coordinates alone; dividing by it would turn x into infinity.
    flat.Homogenize();
    EXPECT_EQ(1.0f, flat.x);
}

TEST(MathTypes, ElementsAndProducts)
{
    quadruple q;
    EXPECT_TRUE(q == quadruple(0, 0, 0, 0));
    q.SetElement(3, 5.0f);
    // Index 4 is one past w: the write must leave w at 5 and the read below gives 0.
    q.SetElement(4, 9.0f);
    EXPECT_EQ(5.0f, q.GetW());
    EXPECT_EQ(0.0f, q.GetElement(4));
    const vector_4 x(1, 0, 0), y(0, 1, 0);
    const vector_4 z = CrossProduct(x, y);
    EXPECT_EQ(1.0f, z.z);
    // 1 + 4 + 9 = 14, while counting w would add another 10000.
    quadruple withW(1, 2, 3, 100);
    EXPECT_EQ(14.0f, DotProduct(withW, withW)); // w takes no part

    matrix_4x4 m = matrix_4x4::Identity();
    m.SetElement(0, 3, 7.0f).SetElement(9, 9, 1.0f);
    EXPECT_EQ(7.0f, m.GetElement(0, 3));
    EXPECT_EQ(0.0f, m.GetElement(9, 9));
    const matrix_4x4 product = m * matrix_4x4::Identity();
    EXPECT_EQ(7.0f, product.GetElement(0, 3));
}

TEST(TwoDimensionalObjects, SizeFollowsTheTopOnlyWhenWantedAndValid)
{
    C2DObjectInfo info;
    info.SetWidth(10);
    info.SetHeight(20);
    info.SetTopWidth(3);
    info.SetTopHeight(4);
    info.SetTopValid(true);
    EXPECT_EQ(10, info.Width());
    C2DObjectInfoArray array;
    array.Add(info);
    // DoTop switches what Width and Height report for the elements, while GetHeight keeps giving
    // the height that was set.
    array.DoTop(true);
    EXPECT_EQ(3, array[0].Width());
    EXPECT_EQ(4, array[0].Height());
    EXPECT_EQ(20, array[0].GetHeight());
    array.DoTop(false);
    EXPECT_EQ(20, array[0].Height());
}
