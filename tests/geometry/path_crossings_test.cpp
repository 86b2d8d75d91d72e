#include <algorithm>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/geometry_path_crossings.h"
#include "path_builders.h"

namespace tolve {
namespace {

using Geometry::IntersectArcWithVehiclePath;
using Geometry::IntersectVehiclePaths;
using Geometry::IsVehiclePathSelfCrossing;

constexpr double kTol = 1e-9;

using geometry_test::AddArc;
using geometry_test::AddStraight;
using geometry_test::SetPt;

VehiclePathClass PathWithLegs(int16_t from, int16_t to)
{
    VehiclePathClass p;
    p.SetFromLeg(from);
    p.SetToLeg(to);
    return p;
}

struct Crossing {
    bool found;
    PointRecord X;
    double angle1;
    double angle2;
};

Crossing Cross(const VehiclePathClass& p1, const VehiclePathClass& p2, bool nearest)
{
    Crossing c{};
    c.found = IntersectVehiclePaths(p1, p2, nearest, c.X, c.angle1, c.angle2);
    return c;
}

TEST(IntersectVehiclePathsTest, SingleRightAngleCrossing)
{
    VehiclePathClass north = PathWithLegs(1, 3);
    AddStraight(north.DepartSegments(), 0, -10, 0, 10);
    VehiclePathClass east = PathWithLegs(2, 4);
    AddStraight(east.CirSegments(), -10, 0, 10, 0);

    for (bool nearest : {true, false}) {
        const Crossing c = Cross(north, east, nearest);
        ASSERT_TRUE(c.found);
        EXPECT_NEAR(c.X.X, 0, kTol);
        EXPECT_NEAR(c.X.Y, 0, kTol);
        EXPECT_EQ(c.X.Z, 0);
        EXPECT_NEAR(c.angle1, 1.570796326794895, kTol);
        EXPECT_NEAR(c.angle2, 4.712388980384685, kTol);
    }
    const Crossing back = Cross(east, north, true);
    ASSERT_TRUE(back.found);
    EXPECT_NEAR(back.angle1, 4.712388980384685, kTol);
    EXPECT_NEAR(back.angle1 + back.angle2, TwoPi, kTol);
}

// Path 1 runs north along x = 0 in two arrival segments; path 2 circles the
// origin clockwise at radius 20 and crosses it at (0, 20) and (0, -20). The
// crossing at (0, 20) is collected first but lies farther along path 1.
TEST(IntersectVehiclePathsTest, TwoCrossingsNearestAndFarthest)
{
    VehiclePathClass p1 = PathWithLegs(1, 2);
    p1.SetArrivalSegmentType(3);
    AddStraight(p1.ArrivalSegments(), 0, 0, 0, 50);
    AddStraight(p1.ArrivalSegments(), 0, -50, 0, 0);
    VehiclePathClass p2 = PathWithLegs(3, 4);
    p2.SetCirSegmentType(1);
    AddArc(p2.CirSegments(), 0, 0, 20, ThreeHalfPi, 1.25 * Pi, true);

    struct Case {
        bool nearest;
        double y;
        double angle1;
        double angle2;
    };
    const Case cases[] = {
        {true, -20, 4.712388980384685, 1.570796326794895},   // path 2 heads west there
        {false, 20, 1.570796326794895, 4.712388980384685},   // path 2 heads east there
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nearest);
        const Crossing c = Cross(p1, p2, k.nearest);
        ASSERT_TRUE(c.found);
        EXPECT_NEAR(c.X.X, 0, kTol);
        EXPECT_NEAR(c.X.Y, k.y, kTol);
        EXPECT_NEAR(c.angle1, k.angle1, kTol);
        EXPECT_NEAR(c.angle2, k.angle2, kTol);
    }
}

// Path 1 runs east along y = c; path 2 is the clockwise arc of radius 10
// about the origin over the north, heading east at its top. The line meets
// it where the arc heads theta off east, cos(theta) = c / 10: a crossing
// when theta is above the touch tolerance, a touch (not a crossing) at or
// below it, whether the circle crossing yields two points a hair apart or
// one tangent point.
TEST(IntersectVehiclePathsTest, PathsMeetingWithTheSameHeadingOnlyTouch)
{
    struct Case {
        const char* name;
        double theta;
        bool found;
    };
    const Case cases[] = {
        {"shallow crossing above the tolerance", 2 * Geometry::TouchAngleTolerance, true},
        {"just above the tolerance", 1.01 * Geometry::TouchAngleTolerance, true},
        {"just below the tolerance", 0.99 * Geometry::TouchAngleTolerance, false},
        {"rounding of a tangent", 1e-7, false},
        {"exact tangent", 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const double c = 10 * std::cos(k.theta);
        VehiclePathClass line = PathWithLegs(1, 2);
        AddStraight(line.DepartSegments(), -20, c, 20, c);
        VehiclePathClass arc = PathWithLegs(3, 4);
        arc.SetCirSegmentType(1);
        AddArc(arc.CirSegments(), 0, 0, 10, ThreeHalfPi, HalfPi, true);
        for (bool nearest : {true, false}) {
            const Crossing a = Cross(line, arc, nearest);
            const Crossing b = Cross(arc, line, nearest);
            EXPECT_EQ(a.found, k.found);
            EXPECT_EQ(b.found, k.found);
            if (a.found) {
                EXPECT_NEAR(std::min(a.angle1, TwoPi - a.angle1), k.theta, 1e-9);
                EXPECT_NEAR(a.angle1 + a.angle2, TwoPi, kTol);
            }
        }
    }
}

// A touch nearer along path 1 gives way to a real crossing farther on: two
// clockwise arcs over the north touch inside each other at (0, 10), where
// both head east; path 1 then runs on south along x = 10 and crosses
// path 2's straight y = -5.
TEST(IntersectVehiclePathsTest, ATouchIsPassedOverForALaterCrossing)
{
    VehiclePathClass p1 = PathWithLegs(1, 2);
    p1.SetCirSegmentType(1);
    AddArc(p1.CirSegments(), 0, 0, 10, ThreeHalfPi, HalfPi, true);
    AddStraight(p1.DepartSegments(), 10, 0, 10, -20);
    VehiclePathClass p2 = PathWithLegs(1, 3);
    p2.SetCirSegmentType(1);
    AddArc(p2.CirSegments(), 0, 5, 5, ThreeHalfPi, HalfPi, true);
    AddStraight(p2.DepartSegments(), 5, -5, 15, -5);
    const Crossing c = Cross(p1, p2, true);
    ASSERT_TRUE(c.found);
    EXPECT_NEAR(c.X.X, 10, kTol);
    EXPECT_NEAR(c.X.Y, -5, kTol);
    EXPECT_NEAR(c.angle1, HalfPi + Pi, kTol);   // path 1 heads south, path 2 east

    // Without the straights only the touch is left: no crossing.
    p1.DepartSegments().Initialize();
    p2.DepartSegments().Initialize();
    EXPECT_FALSE(Cross(p1, p2, true).found);
    EXPECT_FALSE(Cross(p1, p2, false).found);
}

TEST(IntersectVehiclePathsTest, LegZeroGivesFalse)
{
    VehiclePathClass north = PathWithLegs(1, 3);
    AddStraight(north.DepartSegments(), 0, -10, 0, 10);
    VehiclePathClass east = PathWithLegs(2, 4);
    AddStraight(east.DepartSegments(), -10, 0, 10, 0);
    ASSERT_TRUE(Cross(north, east, true).found);

    for (int which = 0; which < 4; ++which) {
        VehiclePathClass a = north;
        VehiclePathClass b = east;
        if (which == 0)
            a.SetFromLeg(0);
        if (which == 1)
            a.SetToLeg(0);
        if (which == 2)
            b.SetFromLeg(0);
        if (which == 3)
            b.SetToLeg(0);
        EXPECT_FALSE(Cross(a, b, true).found) << which;
    }
    EXPECT_FALSE(Cross(north, PathWithLegs(2, 4), true).found);   // nothing to cross
}

// Path 1's first segment in search order is an arc about the origin from
// bearing 0 to pi/2 that path 2 crosses at (10, 17.32). With the arrival
// type read anticlockwise the point is outside that arc's sweep: it is not
// on path 1 and is passed over, and the crossing of path 1's departure
// straight at (10, -30) is the answer.
TEST(IntersectVehiclePathsTest, CrossingsNotOnPath1ArePassedOver)
{
    VehiclePathClass p2 = PathWithLegs(3, 4);
    p2.SetCirSegmentType(3);
    AddStraight(p2.CirSegments(), 10, -50, 10, 50);

    struct Case {
        int16_t arrivalType;
        double y;
    };
    for (const Case k : {Case{2, 20 * std::cos(Pi / 6)}, Case{1, -30}}) {
        SCOPED_TRACE(k.arrivalType);
        VehiclePathClass p1 = PathWithLegs(1, 2);
        p1.SetArrivalSegmentType(k.arrivalType);
        AddArc(p1.ArrivalSegments(), 0, 0, 20, 0, HalfPi, true);
        AddStraight(p1.DepartSegments(), 0, -30, 20, -30);
        const Crossing c = Cross(p1, p2, true);
        ASSERT_TRUE(c.found);
        EXPECT_NEAR(c.X.X, 10, kTol);
        EXPECT_NEAR(c.X.Y, k.y, kTol);
    }
}

TEST(IntersectVehiclePathsTest, KeepsMoreThanAHundredCrossingPoints)
{
    // A zigzag of 60 straights crosses y = 0 sixty times: 120 collected points.
    VehiclePathClass zigzag = PathWithLegs(1, 2);
    for (int i = 1; i <= 60; ++i) {
        const double y0 = (i % 2 == 1) ? 1 : -1;
        AddStraight(zigzag.DepartSegments(), i - 1, y0, i, -y0);
    }
    VehiclePathClass line = PathWithLegs(3, 4);
    AddStraight(line.DepartSegments(), -100, 0, 100, 0);

    Crossing c{};
    ASSERT_NO_THROW(c = Cross(zigzag, line, false));
    ASSERT_TRUE(c.found);
    EXPECT_NEAR(c.X.X, 59.5, kTol);
    EXPECT_NEAR(c.X.Y, 0, kTol);
    EXPECT_NEAR(c.angle1 + c.angle2, TwoPi, kTol);
    c = Cross(zigzag, line, true);
    ASSERT_TRUE(c.found);
    EXPECT_NEAR(c.X.X, 0.5, kTol);
}

// The edge: the eastern half of the circle of radius 30 about the origin,
// from its StartPoint at (0, 30) clockwise to its EndPoint at (0, -30).
ArcEdgeClass EasternHalfCircle()
{
    ArcEdgeClass e;
    e.SetRadius(30);
    e.SetStartAngle(Pi);
    e.SetEndAngle(0);
    SetPt(e.StartPoint(), 0, 30);
    SetPt(e.EndPoint(), 0, -30);
    return e;
}

TEST(IntersectArcWithVehiclePathTest, ArrivalCrossingWinsOverNearerLaterParts)
{
    const ArcEdgeClass edge = EasternHalfCircle();
    VehiclePathClass path = PathWithLegs(1, 2);
    AddStraight(path.ArrivalSegments(), 40, 0, 20, 0);    // crosses at bearing pi/2
    AddStraight(path.DepartSegments(), 5, 20, 5, 40);     // crosses nearer the StartPoint

    PointRecord X;
    double angle = 0;
    ASSERT_TRUE(IntersectArcWithVehiclePath(edge, path, X, angle));
    EXPECT_NEAR(X.X, 30, kTol);
    EXPECT_NEAR(X.Y, 0, kTol);
    EXPECT_EQ(X.Z, 0);
    // The path heads west, the edge south there.
    EXPECT_NEAR(angle, 4.712388980384685, kTol);

    path.ArrivalSegments().Initialize();
    ASSERT_TRUE(IntersectArcWithVehiclePath(edge, path, X, angle));
    EXPECT_NEAR(X.X, 5, kTol);
    EXPECT_NEAR(X.Y, std::sqrt(875.0), kTol);
}

TEST(IntersectArcWithVehiclePathTest, ArcsKeepTheCrossingNearestTheStartPoint)
{
    // Two path circles of radius 5 centred on the edge's circle at bearings
    // pi/2 and pi/4; each meets it at its centre's bearing plus/minus delta.
    const double delta = std::acos(1775.0 / 1800.0);
    const ArcEdgeClass edge = EasternHalfCircle();
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        VehiclePathClass path = PathWithLegs(1, 2);
        path.SetCirSegmentType(1);
        const double bearings[] = {reversed ? Pi / 4 : HalfPi, reversed ? HalfPi : Pi / 4};
        for (double b : bearings)
            AddArc(path.CirSegments(), 30 * std::sin(b), 30 * std::cos(b), 5, 0, TwoPi, true);
        PointRecord X;
        double angle = 0;
        ASSERT_TRUE(IntersectArcWithVehiclePath(edge, path, X, angle));
        EXPECT_NEAR(X.X, 30 * std::sin(Pi / 4 - delta), 1e-9);
        EXPECT_NEAR(X.Y, 30 * std::cos(Pi / 4 - delta), 1e-9);
    }
}

TEST(IntersectArcWithVehiclePathTest, StraightsOfOnePartReplaceWithoutComparison)
{
    const ArcEdgeClass edge = EasternHalfCircle();
    VehiclePathClass path = PathWithLegs(1, 2);
    AddStraight(path.ArrivalSegments(), 5, 20, 5, 40);   // nearer the StartPoint
    AddStraight(path.ArrivalSegments(), 40, 0, 20, 0);   // later in the list: kept
    PointRecord X;
    double angle = 0;
    ASSERT_TRUE(IntersectArcWithVehiclePath(edge, path, X, angle));
    EXPECT_NEAR(X.X, 30, kTol);
    EXPECT_NEAR(X.Y, 0, kTol);
}

TEST(IntersectArcWithVehiclePathTest, StraightEdgeAndNoCrossing)
{
    ArcEdgeClass edge;
    edge.SetRadius(StraightRadius);
    SetPt(edge.StartPoint(), -50, 0);
    SetPt(edge.EndPoint(), 50, 0);
    VehiclePathClass path = PathWithLegs(1, 2);
    path.SetCirSegmentType(1);
    // Clockwise from west to east over the north: crosses the x axis once, at (-20, 0).
    AddArc(path.CirSegments(), 0, 0, 20, ThreeHalfPi, HalfPi, true);
    PointRecord X;
    double angle = 0;
    ASSERT_TRUE(IntersectArcWithVehiclePath(edge, path, X, angle));
    EXPECT_NEAR(X.X, -20, kTol);
    EXPECT_NEAR(X.Y, 0, kTol);
    // The path heads north at (-20, 0), the edge east.
    EXPECT_NEAR(angle, 1.570796326794895, kTol);

    VehiclePathClass away = PathWithLegs(1, 2);
    AddStraight(away.DepartSegments(), 0, 10, 0, 40);
    EXPECT_FALSE(IntersectArcWithVehiclePath(edge, away, X, angle));
    EXPECT_FALSE(IntersectArcWithVehiclePath(edge, VehiclePathClass(), X, angle));
}

TEST(IsVehiclePathSelfCrossingTest, ArrivalAgainstDeparture)
{
    struct Case {
        const char* name;
        bool withArrival;
        bool withDeparture;
        double departEndX;
        bool expected;
    };
    const Case cases[] = {
        {"departure stays clear", true, true, 10, false},
        {"departure cuts back across the arrival", true, true, -10, true},
        {"no departure", true, false, -10, false},
        {"no arrival", false, true, -10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VehiclePathClass path = PathWithLegs(1, 1);
        path.SetArrivalSegmentType(3);
        path.SetDepartSegmentType(3);
        if (c.withArrival)
            AddStraight(path.ArrivalSegments(), 0, -50, 0, 0);
        AddStraight(path.CirSegments(), 0, 0, 10, 0);   // ignored: it touches both parts
        if (c.withDeparture)
            AddStraight(path.DepartSegments(), 10, 0, c.departEndX, -30);
        const VehiclePathClass before = path;
        EXPECT_EQ(IsVehiclePathSelfCrossing(path), c.expected);
        EXPECT_EQ(path.ArrivalSegments().NoOfArcs(), before.ArrivalSegments().NoOfArcs());
        EXPECT_EQ(path.DepartSegments().NoOfArcs(), before.DepartSegments().NoOfArcs());
    }
}

} // namespace
} // namespace tolve
