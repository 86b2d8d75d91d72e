// The join test of two adjoining path elements: a straight against an arc by
// their headings at the joint (the seam at north included), two arcs by
// their kinds and running directions.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "geometry/constants.h"
#include "geometry/edges.h"
#include "geometry/geometry_points.h"
#include "geometry/point_class.h"
#include "paths/tangent_join.h"

namespace tolve {
namespace {

// A straight of kind 3 from (0, 0) 20 m along bearing b.
ArcEdgeClass Straight(double b)
{
    ArcEdgeClass e;
    e.SetCurveType(3);
    e.SetRadius(StraightRadius);
    SetFromPointRecord(e.EndPoint(), Geometry::GetPointAtBearing(PointRecord{}, 20, b));
    e.SetStartAngle(b);
    e.SetEndAngle(b);
    return e;
}

// An arc of radius 30 about (100, 100) whose StartPoint lies at bearing
// atStart and EndPoint at bearing atEnd from the centre. anticlockwise: the
// angles are stored so that ArcDirection answers 2 (StartAngle at
// StartPoint), else 1 (StartAngle at EndPoint).
ArcEdgeClass Arc(int16_t kind, double atStart, double atEnd, bool anticlockwise)
{
    ArcEdgeClass e;
    e.SetCurveType(kind);
    e.Centre().SetX(100);
    e.Centre().SetY(100);
    e.SetRadius(30);
    const PointRecord c{100, 100, 0};
    SetFromPointRecord(e.StartPoint(), Geometry::GetPointAtBearing(c, 30, atStart));
    SetFromPointRecord(e.EndPoint(), Geometry::GetPointAtBearing(c, 30, atEnd));
    e.SetStartAngle(anticlockwise ? atStart : atEnd);
    e.SetEndAngle(anticlockwise ? atEnd : atStart);
    return e;
}

TEST(IsTangentJoin, FixtureArcsReportTheirDirection)
{
    EXPECT_EQ(Arc(1, 1.0, 0.5, true).ArcDirection(), 2);
    EXPECT_EQ(Arc(2, 0.5, 1.0, false).ArcDirection(), 1);
}

struct StraightArcCase {
    const char* name;
    bool straightFirst;
    double straightBearing;
    double arcHeading; // heading of travel on the arc at the joint
    int16_t arcKind;
    bool anticlockwise;
    bool expected;
};

// The arc whose heading of travel at its joint with the straight is h: its
// upstream end when the straight comes first, its downstream end otherwise.
ArcEdgeClass ArcWithHeading(const StraightArcCase& c)
{
    const double sweep = 0.4;
    if (c.anticlockwise) {
        const double atJoint = c.arcHeading + HalfPi;
        return c.straightFirst ? Arc(c.arcKind, atJoint, atJoint - sweep, true)
                               : Arc(c.arcKind, atJoint + sweep, atJoint, true);
    }
    const double atJoint = c.arcHeading - HalfPi;
    return c.straightFirst ? Arc(c.arcKind, atJoint, atJoint + sweep, false)
                           : Arc(c.arcKind, atJoint - sweep, atJoint, false);
}

TEST(IsTangentJoin, StraightAgainstArcComparesHeadingsToFourDecimals)
{
    const double nearlyFull = TwoPi - 0.00002; // rounds to 6.2832
    const StraightArcCase cases[] = {
        {"straight then anticlockwise left arc", true, 0.7, 0.7, 1, true, true},
        {"straight then clockwise right arc", true, 0.7, 0.7, 2, false, true},
        {"heading off by 0.0002", true, 0.7, 0.7002, 1, true, false},
        {"heading off by 0.00004 rounds equal", true, 0.7, 0.70004, 2, false, true},
        {"left arc then straight", false, 2.5, 2.5, 1, true, true},
        {"right arc then straight", false, 4.0, 4.0, 2, false, true},
        {"right arc then straight, off", false, 4.0, 4.001, 2, false, false},
        // A kind 1 arc stored clockwise is read by its EndAngle, whatever its kind.
        {"left kind stored clockwise", true, 1.2, 1.2, 1, false, true},
        {"heading PI/2 apart", true, 1.2, 1.2 + HalfPi, 1, true, false},
        // The north seam: a bearing just below 2*pi and a heading just above 0
        // are one direction.
        {"seam: straight below 2pi, arc above 0", true, nearlyFull, 0.00003, 1, true, true},
        {"seam: straight above 0, arc below 2pi", true, 0.00003, nearlyFull, 2, false, true},
        {"seam: arc below 2pi, straight above 0", false, 0.00003, -0.00002, 1, true, true},
        {"seam: arc above 0, straight below 2pi", false, nearlyFull, 0.00001, 2, false, true},
        {"seam: 0.0003 apart across north", true, TwoPi - 0.0003, 0.00003, 1, true, false},
        {"exactly north both", true, 0.0, 0.0, 2, false, true},
    };
    for (const StraightArcCase& c : cases) {
        const ArcEdgeClass s = Straight(c.straightBearing);
        const ArcEdgeClass a = ArcWithHeading(c);
        const bool got = c.straightFirst ? IsTangentJoin(s, a) : IsTangentJoin(a, s);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(IsTangentJoin, StraightNeedsAnArcKind)
{
    ArcEdgeClass unset = Arc(0, 0.7 + HalfPi, 0.3 + HalfPi, true);
    EXPECT_FALSE(IsTangentJoin(Straight(0.7), unset));
    EXPECT_FALSE(IsTangentJoin(unset, Straight(0.7)));
    EXPECT_FALSE(IsTangentJoin(Straight(0.7), Straight(0.7)));
    ArcEdgeClass straightByKind = Arc(3, 1.0, 0.5, true); // kind 3 is a straight whatever its radius
    EXPECT_FALSE(IsTangentJoin(Straight(0.7), straightByKind));
}

TEST(IsTangentJoin, TwoArcsCompareKindsAndDirections)
{
    struct Case {
        int16_t kind1;
        bool acw1;
        int16_t kind2;
        bool acw2;
        bool expected;
    };
    const Case cases[] = {
        {1, true, 1, true, true},   {1, true, 2, false, true}, {2, false, 2, false, true},
        {2, false, 1, true, true},  {1, true, 2, true, false}, {1, false, 2, false, false},
        {1, true, 1, false, false}, {2, true, 2, false, false}, {0, true, 0, true, true},
        {0, true, 1, false, true},
    };
    for (const Case& c : cases) {
        // Points and radii play no part: the two arcs do not even meet.
        const ArcEdgeClass a = Arc(c.kind1, 1.0, c.acw1 ? 0.5 : 1.5, c.acw1);
        const ArcEdgeClass b = Arc(c.kind2, 3.0, c.acw2 ? 2.5 : 3.5, c.acw2);
        EXPECT_EQ(IsTangentJoin(a, b), c.expected)
            << c.kind1 << (c.acw1 ? " acw" : " cw") << " / " << c.kind2 << (c.acw2 ? " acw" : " cw");
    }
}

} // namespace
} // namespace tolve
