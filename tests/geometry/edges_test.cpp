/*
 * Checks the edge geometry types through their public accessors: PointClass, PointClass_2D,
 * LineEdgeClass, ArcEdgeClass and the EdgeListClass container. Small helpers set and check every
 * field of a point or arc. FillArc writes a different seed offset into each arc field, so a field
 * copied to the wrong place or left unreset shows up as a mismatch. The tests cover defaults,
 * Initialize resets, CopyDataTo giving separate point objects, arc direction, and the one-based
 * list's indexing, deletion, copying and overflow.
 */
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/edges.h"
#include "geometry/point_class.h"
#include "geometry/run_time_error.h"

namespace tolve {
namespace {

// Writes all three coordinates; z defaults to 0 so 2-D call sites leave the point in the plane.
void SetPoint(PointClass& p, double x, double y, double z = 0)
{
    p.SetX(x);
    p.SetY(y);
    p.SetZ(z);
}

// Exact equality works because each expected value is either written verbatim by a setter or a
// default; computed values elsewhere use EXPECT_DOUBLE_EQ instead.
void ExpectPoint(const PointClass& p, double x, double y, double z = 0)
{
    EXPECT_EQ(p.X(), x);
    EXPECT_EQ(p.Y(), y);
    EXPECT_EQ(p.z(), z);
}

// Each field gets seed plus a different offset from 0 to 16, so with seed 1 the centre is (1, 2,
// 3), the radius 4 and the curve type 17. No two fields share a value, so a swap between fields
// fails ExpectArcFilled. The four int16_t fields are cast from the double sum, so seed + 16 must
// stay within int16_t range.
void FillArc(ArcEdgeClass& a, double seed)
{
    SetPoint(a.Centre(), seed, seed + 1, seed + 2);
    a.SetRadius(seed + 3);
    SetPoint(a.StartPoint(), seed + 4, seed + 5, seed + 6);
    SetPoint(a.EndPoint(), seed + 7, seed + 8, seed + 9);
    a.SetStartAngle(seed + 10);
    a.SetEndAngle(seed + 11);
    a.SetLength(seed + 12);
    a.SetColor(static_cast<int16_t>(seed + 13));
    a.SetLineType(static_cast<int16_t>(seed + 14));
    a.SetLineWidth(static_cast<int16_t>(seed + 15));
    a.SetCurveType(static_cast<int16_t>(seed + 16));
}

// Mirror of FillArc: checks the same seed offsets field by field.
void ExpectArcFilled(const ArcEdgeClass& a, double seed)
{
    ExpectPoint(a.Centre(), seed, seed + 1, seed + 2);
    EXPECT_EQ(a.Radius(), seed + 3);
    ExpectPoint(a.StartPoint(), seed + 4, seed + 5, seed + 6);
    ExpectPoint(a.EndPoint(), seed + 7, seed + 8, seed + 9);
    EXPECT_EQ(a.StartAngle(), seed + 10);
    EXPECT_EQ(a.EndAngle(), seed + 11);
    EXPECT_EQ(a.Length(), seed + 12);
    EXPECT_EQ(a.Color(), seed + 13);
    EXPECT_EQ(a.LineType(), seed + 14);
    EXPECT_EQ(a.LineWidth(), seed + 15);
    EXPECT_EQ(a.CurveType(), seed + 16);
}

// Default arc state: all points at the origin and every number zero except LineWidth, which starts
// at 1, as it does for LineEdgeClass.
void ExpectArcDefault(const ArcEdgeClass& a)
{
    ExpectPoint(a.Centre(), 0, 0);
    ExpectPoint(a.StartPoint(), 0, 0);
    ExpectPoint(a.EndPoint(), 0, 0);
    EXPECT_EQ(a.Radius(), 0);
    EXPECT_EQ(a.StartAngle(), 0);
    EXPECT_EQ(a.EndAngle(), 0);
    EXPECT_EQ(a.Length(), 0);
    EXPECT_EQ(a.Color(), 0);
    EXPECT_EQ(a.LineType(), 0);
    EXPECT_EQ(a.LineWidth(), 1);
    EXPECT_EQ(a.CurveType(), 0);
}

TEST(PointClassTest, DefaultsSettersAndInitialize)
{
    PointClass p;
    ExpectPoint(p, 0, 0, 0);
    SetPoint(p, 1.5, -2.5, 3);
    ExpectPoint(p, 1.5, -2.5, 3);
    p.Initialize();
    ExpectPoint(p, 0, 0, 0);
}

TEST(PointClass2DTest, DistanceAndElevation)
{
    PointClass_2D a;
    PointClass_2D b;
    b.SetX(3);
    b.SetY(4);
    // A 3-4-5 triangle from the origin gives a distance of exactly 5, and the expected elevation
    // atan(4/3) is the rise dy = 4 over the run dx = 3.
    EXPECT_DOUBLE_EQ(a.Distance(b), 5);
    EXPECT_DOUBLE_EQ(a.Elevation(b), std::atan(4.0 / 3.0));
    PointClass_2D level;
    level.SetX(7);
    EXPECT_EQ(a.Elevation(level), 0);   // equal Y
    PointClass_2D above;
    above.SetY(2);
    EXPECT_DOUBLE_EQ(a.Elevation(above), HalfPi);   // equal X: no division by zero
    EXPECT_DOUBLE_EQ(above.Elevation(a), -HalfPi);
}

TEST(LineEdgeTest, DefaultsInitializeAndDeepCopy)
{
    LineEdgeClass e;
    ExpectPoint(e.StartPoint(), 0, 0);
    ExpectPoint(e.EndPoint(), 0, 0);
    EXPECT_EQ(e.Color(), 0);
    EXPECT_EQ(e.LineType(), 0);
    EXPECT_EQ(e.LineWidth(), 1);

    SetPoint(e.StartPoint(), 1, 2, 3);
    SetPoint(e.EndPoint(), 4, 5, 6);
    e.SetColor(9);
    e.SetLineType(4);
    e.SetLineWidth(2);

    // The destination starts with a different start point so the test sees CopyDataTo overwrite
    // it.
    LineEdgeClass copy;
    SetPoint(copy.StartPoint(), 99, 99);
    e.CopyDataTo(copy);
    ExpectPoint(copy.StartPoint(), 1, 2, 3);
    ExpectPoint(copy.EndPoint(), 4, 5, 6);
    EXPECT_EQ(copy.Color(), 9);
    EXPECT_EQ(copy.LineType(), 4);
    EXPECT_EQ(copy.LineWidth(), 2);
    // The copy's points are separate objects: they have different addresses, and changing the
    // copy's start X leaves the source's at 1.
    EXPECT_NE(&copy.StartPoint(), &e.StartPoint());
    copy.StartPoint().SetX(-7);
    EXPECT_EQ(e.StartPoint().X(), 1);

    e.Initialize();
    ExpectPoint(e.StartPoint(), 0, 0);
    ExpectPoint(e.EndPoint(), 0, 0);
    EXPECT_EQ(e.Color(), 0);
    EXPECT_EQ(e.LineType(), 0);
    EXPECT_EQ(e.LineWidth(), 1);
}

TEST(ArcEdgeTest, NewArcHasDefaultsAndDistinctPoints)
{
    ArcEdgeClass a;
    ExpectArcDefault(a);
    EXPECT_NE(&a.Centre(), &a.StartPoint());
    EXPECT_NE(&a.StartPoint(), &a.EndPoint());
    EXPECT_NE(&a.Centre(), &a.EndPoint());
    // Points are changed in place through the reference.
    a.StartPoint().SetX(5);
    EXPECT_EQ(a.StartPoint().X(), 5);
    EXPECT_EQ(a.EndPoint().X(), 0);
}

TEST(ArcEdgeTest, InitializeResetsEveryField)
{
    ArcEdgeClass a;
    // Seed 1 makes every field nonzero and LineWidth 16, so each reset back to the default is
    // visible.
    FillArc(a, 1);
    a.Initialize();
    ExpectArcDefault(a);
}

TEST(ArcEdgeTest, CopyDataToIsDeep)
{
    ArcEdgeClass a;
    FillArc(a, 1);
    ArcEdgeClass copy;
    // Seed 50 fills the destination with other values first, so any field CopyDataTo skipped would
    // still read 50 plus its offset.
    FillArc(copy, 50);
    a.CopyDataTo(copy);
    ExpectArcFilled(copy, 1);
    EXPECT_NE(&copy.Centre(), &a.Centre());
    // Edits to the copy's centre and end point must not reach the source's points.
    copy.Centre().SetX(-1);
    copy.EndPoint().SetY(-1);
    ExpectArcFilled(a, 1);
    a.CopyDataTo(a);   // copying onto itself keeps the data
    ExpectArcFilled(a, 1);
}

TEST(ArcEdgeTest, StraightIsRadiusAtLeastStraightRadius)
{
    ArcEdgeClass a;
    // The boundary lies between 99999998.9, which is curved, and 99999999, which is straight; a
    // larger radius such as 1e12 is straight too.
    a.SetRadius(99999999);
    EXPECT_TRUE(a.IsStraight());
    a.SetRadius(1e12);
    EXPECT_TRUE(a.IsStraight());
    a.SetRadius(99999998.9);
    EXPECT_FALSE(a.IsStraight());
}

// An arc about (3, -2) with radius 10, end points at the given bearings.
ArcEdgeClass ArcWithPointsAt(double startAngle, double endAngle, double startBearing, double endBearing)
{
    ArcEdgeClass a;
    SetPoint(a.Centre(), 3, -2);
    a.SetRadius(10);
    a.SetStartAngle(startAngle);
    a.SetEndAngle(endAngle);
    // Bearings run clockwise from north: x uses sin and y uses cos, so bearing 0 puts a point at
    // (3, 8) and bearing Pi/2 at (13, -2).
    SetPoint(a.StartPoint(), 3 + 10 * std::sin(startBearing), -2 + 10 * std::cos(startBearing));
    SetPoint(a.EndPoint(), 3 + 10 * std::sin(endBearing), -2 + 10 * std::cos(endBearing));
    return a;
}

TEST(ArcEdgeTest, ArcDirection)
{
    struct Case {
        const char* name;
        double startAngle, endAngle, startBearing, endBearing;
        int16_t expected;
    };
    // The result is 2 when the start point sits at StartAngle and the end point at EndAngle, and 1
    // when the points are exchanged. A start bearing 0.00004 off still matches StartAngle, but
    // 0.00006 off does not. StartAngle 2Pi with a start point due north (bearing 0) counts as a
    // mismatch.
    const Case cases[] = {
        {"start point at StartAngle: anticlockwise", 1.0, 0.5, 1.0, 0.5, 2},
        {"points exchanged: clockwise", 1.0, 0.5, 0.5, 1.0, 1},
        {"0.4e-4 off rounds to the same 4 decimals", 1.0, 0.5, 1.0 + 0.4e-4, 0.5, 2},
        {"0.6e-4 off rounds to the next 4 decimals", 1.0, 0.5, 1.0 + 0.6e-4, 0.5, 1},
        {"full circle, start due north: 2pi differs from 0", TwoPi, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const ArcEdgeClass a = ArcWithPointsAt(c.startAngle, c.endAngle, c.startBearing, c.endBearing);
        EXPECT_EQ(a.ArcDirection(), c.expected) << c.name;
    }
}

// Appends an arc and returns it; with one-based indexes the newest arc sits at index NoOfArcs().
ArcEdgeClass& AddArc(EdgeListClass& list, double radius)
{
    list.AddArcEdge();
    ArcEdgeClass& a = *list.ArcEdge(list.NoOfArcs());
    a.SetRadius(radius);
    return a;
}

TEST(EdgeListTest, AddFillAndOutOfRangeIndexes)
{
    EdgeListClass list;
    EXPECT_EQ(list.NoOfArcs(), 0);
    EXPECT_EQ(list.NoOfLines(), 0);
    // Indexes are one-based: on an empty list even index 1 gives nullptr rather than throwing.
    EXPECT_EQ(list.ArcEdge(1), nullptr);
    for (int r = 1; r <= 3; ++r)
        AddArc(list, r);
    list.AddLineEdge();
    list.LineEdge(1)->SetColor(7);

    EXPECT_EQ(list.NoOfArcs(), 3);
    EXPECT_EQ(list.NoOfLines(), 1);
    EXPECT_EQ(list.LineEdge(1)->Color(), 7);
    EXPECT_EQ(list.ArcEdge(3)->Radius(), 3);
    EXPECT_EQ(list.ArcEdge(3)->LineWidth(), 1);   // otherwise a fresh default element
    // Index 0, negative indexes and indexes past the count all return nullptr.
    EXPECT_EQ(list.ArcEdge(0), nullptr);
    EXPECT_EQ(list.ArcEdge(-1), nullptr);
    EXPECT_EQ(list.ArcEdge(4), nullptr);
    EXPECT_EQ(list.LineEdge(2), nullptr);

    // Deletes with out-of-range indexes are ignored, so both counts stay unchanged.
    list.DeleteArcEdge(0);
    list.DeleteArcEdge(4);
    list.DeleteLineEdge(2);
    EXPECT_EQ(list.NoOfArcs(), 3);
    EXPECT_EQ(list.NoOfLines(), 1);

    // Initialize empties both the arc list and the line list.
    list.Initialize();
    EXPECT_EQ(list.NoOfArcs(), 0);
    EXPECT_EQ(list.NoOfLines(), 0);
}

TEST(EdgeListTest, DeleteMovesLaterElementsDown)
{
    EdgeListClass list;
    for (int r = 1; r <= 5; ++r)
        AddArc(list, r);
    // Pointer taken before the delete. After removing index 2 the radii read 1, 3, 4, 5 and this
    // same pointer is found at index 2, so deletion moves the same objects down rather than
    // copying values into other slots.
    ArcEdgeClass* third = list.ArcEdge(3);
    list.DeleteArcEdge(2);
    ASSERT_EQ(list.NoOfArcs(), 4);
    const double expected[] = {1, 3, 4, 5};
    for (int16_t i = 1; i <= 4; ++i)
        EXPECT_EQ(list.ArcEdge(i)->Radius(), expected[i - 1]);
    EXPECT_EQ(list.ArcEdge(2), third);   // elements keep their identity
    EXPECT_EQ(list.ArcEdge(5), nullptr);

    for (int i = 0; i < 2; ++i) {
        list.AddLineEdge();
        list.LineEdge(list.NoOfLines())->SetColor(static_cast<int16_t>(i + 1));
    }
    list.DeleteLineEdge(1);
    ASSERT_EQ(list.NoOfLines(), 1);
    EXPECT_EQ(list.LineEdge(1)->Color(), 2);
}

TEST(EdgeListTest, CopyDataToIsDeepAndReplacesDestination)
{
    EdgeListClass src;
    for (int k = 0; k < 2; ++k) {
        src.AddArcEdge();
        // Seeds 0 and 100 give the two source arcs different values.
        FillArc(*src.ArcEdge(src.NoOfArcs()), 100.0 * k);
    }
    src.AddLineEdge();
    SetPoint(src.LineEdge(1)->StartPoint(), 1, 2);

    EdgeListClass dest;
    // The destination holds four arcs of radius 77 beforehand. After the copy it has exactly the
    // source's two arcs, so CopyDataTo replaces the contents rather than appending or overwriting
    // only the first entries.
    for (int k = 0; k < 4; ++k)
        AddArc(dest, 77);
    src.CopyDataTo(dest);

    ASSERT_EQ(dest.NoOfArcs(), 2);
    ASSERT_EQ(dest.NoOfLines(), 1);
    ExpectArcFilled(*dest.ArcEdge(1), 0);
    ExpectArcFilled(*dest.ArcEdge(2), 100);
    ExpectPoint(dest.LineEdge(1)->StartPoint(), 1, 2);
    EXPECT_NE(dest.ArcEdge(1), src.ArcEdge(1));
    EXPECT_NE(&dest.ArcEdge(1)->StartPoint(), &src.ArcEdge(1)->StartPoint());

    // Changes to the copy, including deleting one of its arcs, leave the source's values and
    // counts as they were.
    dest.ArcEdge(1)->StartPoint().SetX(-5);
    dest.LineEdge(1)->StartPoint().SetY(-5);
    dest.DeleteArcEdge(2);
    ExpectArcFilled(*src.ArcEdge(1), 0);
    ExpectPoint(src.LineEdge(1)->StartPoint(), 1, 2);
    EXPECT_EQ(src.NoOfArcs(), 2);
}

TEST(EdgeListTest, AddBeyondCapacityIsAnOverflowAndKeepsTheList)
{
    EdgeListClass list;
    // MaxCount adds fill the list; the test expects that to be 32767 arcs.
    for (int i = 0; i < OneBasedList<ArcEdgeClass>::MaxCount; ++i)
        list.AddArcEdge();
    EXPECT_EQ(list.NoOfArcs(), 32767);
    // One more add throws RunTimeError with number ErrOverflow, and afterwards the list still
    // holds all 32767 arcs with the last one reachable.
    try {
        list.AddArcEdge();
        FAIL() << "expected an overflow error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), ErrOverflow);
    }
    EXPECT_EQ(list.NoOfArcs(), 32767);
    EXPECT_NE(list.ArcEdge(32767), nullptr);
}

} // namespace
} // namespace tolve
