/*
 * Tests the planar point helpers: distance and bearing between points, the point at a given
 * bearing, the clockwise angle at a vertex, orientation, segment offset and the side of a line.
 * Bearings are in radians, measured clockwise from north (+Y), so east is pi/2. Several tests
 * chain helpers, for example building a point with GetPointAtBearing and measuring it back with
 * CalcDistAndBearing. GetSideOfLine takes its bearing by reference, and the tests also check the
 * value it writes back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/constants.h"
#include "geometry/geometry_points.h"
#include "geometry/tolve_utility.h"

namespace tolve {
namespace {

// Z defaults to 0, so the 2D cases only give X and Y.
PointRecord Pt(double x, double y, double z = 0)
{
    return PointRecord{x, y, z};
}

TEST(CalcDistAndBearingTest, PrintedCases)
{
    // tol is set per case, and 0 demands an exact result. For example, (1, -1) lies south-east of
    // the origin, so its bearing is 3pi/4.
    struct Case {
        PointRecord to;
        double dist;
        double bearing;
        double tol;
    };
    const Case cases[] = {
        {Pt(0, 0), 0.0, HalfPi, 0.0},  // zero vector points east
        {Pt(-3, 0), 3.0, 3 * Pi / 2, 1e-15},
        {Pt(0, -2), 2.0, Pi, 0.0},
        {Pt(-1, 1), std::sqrt(2.0), 5.4978, 0.00005}, // 7pi/4
        {Pt(0, 5), 5.0, 0.0, 0.0},
        {Pt(4, 0), 4.0, HalfPi, 0.0},
        {Pt(1, 1), std::sqrt(2.0), Pi / 4, 1e-15},
        {Pt(1, -1), std::sqrt(2.0), 3 * Pi / 4, 1e-15},
    };
    for (const Case& c : cases) {
        // Both outputs start at -1, so a call that left them unwritten would fail the checks.
        double dist = -1;
        double bearing = -1;
        Geometry::CalcDistAndBearing(Pt(0, 0), c.to, dist, bearing);
        EXPECT_NEAR(dist, c.dist, 1e-15) << c.to.X << "," << c.to.Y;
        EXPECT_NEAR(bearing, c.bearing, c.tol) << c.to.X << "," << c.to.Y;
    }
}

TEST(CalcDistAndBearingTest, BearingStaysInClosedRange)
{
    // A direction a rounding error west of north comes out as 2pi.
    double dist = 0;
    double bearing = 0;
    Geometry::CalcDistAndBearing(Pt(0, 0), Pt(-1e-17, 1), dist, bearing);
    EXPECT_EQ(bearing, TwoPi);

    // Round trip every 7 degrees. std::remainder compares the bearings modulo 2pi, because a
    // bearing of 0 may come back as 2pi.
    for (int deg = 0; deg < 360; deg += 7) {
        const double b = TOLVE_Utility::DegToRad(deg);
        const PointRecord q = Geometry::GetPointAtBearing(Pt(3, -2), 12.5, b);
        Geometry::CalcDistAndBearing(Pt(3, -2), q, dist, bearing);
        EXPECT_GE(bearing, 0.0);
        EXPECT_LE(bearing, TwoPi);
        EXPECT_NEAR(dist, 12.5, 1e-12);
        EXPECT_NEAR(std::remainder(bearing - b, TwoPi), 0.0, 1e-12) << deg;
    }
}

TEST(CalcBearing2DTest, AgreesWithCalcDistAndBearingAndKeepsOutputOrder)
{
    for (const PointRecord& q : {Pt(0, 0), Pt(-3, 0), Pt(0, -2), Pt(-1, 1), Pt(2, 7), Pt(-2, -7)}) {
        double dist = 0;
        double bearing = 0;
        Geometry::CalcDistAndBearing(Pt(1, 1), Pt(1 + q.X, 1 + q.Y), dist, bearing);
        // EXPECT_EQ asks for bit-identical results, not merely close ones.
        EXPECT_EQ(Geometry::CalcBearing2D(Pt(1, 1), Pt(1 + q.X, 1 + q.Y)), bearing);
        EXPECT_EQ(Geometry::CalcDistance2D(Pt(1, 1), Pt(1 + q.X, 1 + q.Y)), dist);
    }
    double b2 = 0;
    double d2 = 0;
    // This variant writes the bearing first and the distance second. It also ignores Z: going from
    // Z 9 to Z -4 still gives distance 3, due west, bearing 3pi/2.
    Geometry::CalcDistAndBearing2D(Pt(0, 0, 9), Pt(-3, 0, -4), b2, d2);
    EXPECT_EQ(b2, 9.42477796076937 / 2);
    EXPECT_EQ(d2, 3.0);
}

TEST(GetPointAtBearingTest, MovesAlongBearingAndZeroesZ)
{
    // The returned point has Z 0 even though the source has Z 7.
    const PointRecord p = Geometry::GetPointAtBearing(Pt(0, 0, 7), 10, HalfPi);
    EXPECT_NEAR(p.X, 10.0, 1e-15);
    EXPECT_NEAR(p.Y, 0.0, 1e-13);
    EXPECT_EQ(p.Z, 0.0);

    const PointRecord back = Geometry::GetPointAtBearing(Pt(1, 2), -5, 0); // negative d goes backwards
    EXPECT_NEAR(back.X, 1.0, 1e-15);
    EXPECT_NEAR(back.Y, -3.0, 1e-15);

    PointRecord dst = Pt(0, 0, 42);
    // Moving 2 due south (bearing pi) from (1, 1) lands on (1, -1).
    MainModule::GetPointAtBearing2D(Pt(1, 1, 5), 2, Pi, dst);
    EXPECT_NEAR(dst.X, 1.0, 1e-14);
    EXPECT_NEAR(dst.Y, -1.0, 1e-15);
    EXPECT_EQ(dst.Z, 42.0); // plane operation leaves Z alone
}

TEST(CalcAngleAtVertexTest, ClockwiseAngleFromFirstRayToSecond)
{
    const PointRecord v = Pt(2, 3);
    const PointRecord north = Pt(2, 8);
    const PointRecord east = Pt(9, 3);
    // North to east is a quarter turn clockwise. The reverse order, east to north, gives 3pi/2.
    EXPECT_NEAR(Geometry::CalcAngleAtVertex(north, v, east), HalfPi, 1e-15);
    EXPECT_NEAR(Geometry::CalcAngleAtVertex(east, v, north), 3 * Pi / 2, 1e-15);
    EXPECT_EQ(Geometry::CalcAngleAtVertex(north, v, Pt(2, 20)), 0.0);
    // A point on the vertex contributes bearing pi/2 (east).
    EXPECT_EQ(Geometry::CalcAngleAtVertex(v, v, east), 0.0);
    // The degenerate second ray counts as east, so north to it is pi/2.
    EXPECT_NEAR(Geometry::CalcAngleAtVertex(north, v, v), HalfPi, 1e-15);
    const double a = Geometry::CalcAngleAtVertex(east, v, Pt(2, -5)); // east to south
    EXPECT_NEAR(a, HalfPi, 1e-15);
}

TEST(CalcOrientationTest, RightIsPlusOne)
{
    struct Case {
        PointRecord r;
        int side;
    };
    // The cross product of PQ and PR here is 10 * r.Y. Values up to 5e-7 count as collinear, while
    // 2e-6 does not. Left gives -1 and right gives +1.
    const Case cases[] = {
        {Pt(5, 5), -1},
        {Pt(5, -5), 1},
        {Pt(20, 0), 0},
        {Pt(5, 0.00000005), 0},  // cross product 0.0000005
        {Pt(5, 0.0000002), -1},  // cross product 0.000002
    };
    for (const Case& c : cases)
        EXPECT_EQ(Geometry::CalcOrientation(Pt(0, 0), Pt(10, 0), c.r), c.side) << c.r.Y;
}

TEST(OffsetSegmentTest, PositiveOffsetMovesRight)
{
    PointRecord p2 = Pt(0, 0, 3);
    PointRecord q2 = Pt(0, 0, 4);
    // The segment heads north, so a positive offset of 2 moves both ends east, to the right. Only
    // X and Y are written: the outputs keep Z 3 and 4.
    Geometry::OffsetSegment(Pt(0, 0), Pt(0, 10), 2, p2, q2);
    EXPECT_NEAR(p2.X, 2.0, 1e-13);
    EXPECT_NEAR(p2.Y, 0.0, 1e-13);
    EXPECT_NEAR(q2.X, 2.0, 1e-13);
    EXPECT_NEAR(q2.Y, 10.0, 1e-13);
    EXPECT_EQ(p2.Z, 3.0);
    EXPECT_EQ(q2.Z, 4.0);

    Geometry::OffsetSegment(Pt(0, 0), Pt(0, 10), -2, p2, q2);
    EXPECT_NEAR(p2.X, -2.0, 1e-13);
    EXPECT_NEAR(p2.Y, 0.0, 1e-13);
    EXPECT_NEAR(q2.X, -2.0, 1e-13);
    EXPECT_NEAR(q2.Y, 10.0, 1e-13);
}

TEST(GetSideOfLineTest, PrintedCases)
{
    struct Case {
        PointRecord q;
        int side;
    };
    // b = 0 makes the line head north through the origin, so +X is the right side.
    const Case cases[] = {
        {Pt(5, 3), 1},
        {Pt(-5, 3), -1},
        {Pt(0.000005, 7), 0},   // inside the 0.00001 m band
        {Pt(-0.000005, -7), 0},
        {Pt(0.00002, 7), 1},    // just outside it
        {Pt(-0.00002, 7), -1},
        {Pt(0, -40), 0},        // on the line behind P
    };
    for (const Case& c : cases) {
        double b = 0;
        EXPECT_EQ(FileManager::GetSideOfLine(Pt(0, 0), b, c.q), c.side) << c.q.X << "," << c.q.Y;
    }
}

TEST(GetSideOfLineTest, NegativeBearingIsWrittenBackNormalised)
{
    double b = -HalfPi;
    // Heading west: north is on the right.
    EXPECT_EQ(FileManager::GetSideOfLine(Pt(0, 0), b, Pt(-5, 3)), 1);
    EXPECT_NEAR(b, 3 * Pi / 2, 1e-12);
    b = -HalfPi;
    EXPECT_EQ(FileManager::GetSideOfLine(Pt(0, 0), b, Pt(-5, -3)), -1);
    // The bearing is folded into the range 0 to 2pi and written back.
    b = 5 * HalfPi; // 2.5 pi folds to pi/2
    EXPECT_EQ(FileManager::GetSideOfLine(Pt(0, 0), b, Pt(3, -5)), 1);
    EXPECT_NEAR(b, HalfPi, 1e-12);
}

TEST(GetSideOfLineTest, NormalPointingNorthIsStillRight)
{
    // Heading due west the right-hand normal is north, where truncated
    // bearings meet at 0 and 2pi.
    double b = TOLVE_Utility::DegToRad(270);
    // 270 degrees heads west, so its right-hand normal points north, +Y.
    EXPECT_EQ(FileManager::GetSideOfLine(Pt(-50, 0), b, Pt(15, 0.5)), 1);
    b = TOLVE_Utility::DegToRad(270);
    EXPECT_EQ(FileManager::GetSideOfLine(Pt(-50, 0), b, Pt(15, -0.5)), -1);
    b = -HalfPi;
    EXPECT_EQ(FileManager::GetSideOfLine(Pt(-50, 0), b, Pt(15, 0.5)), 1);
}

// Rotates a point clockwise about the origin by the bearing t.
PointRecord Rotate(const PointRecord& p, double t)
{
    // A clockwise turn by t adds t to the bearing of every vector.
    return Pt(p.X * std::cos(t) + p.Y * std::sin(t), -p.X * std::sin(t) + p.Y * std::cos(t));
}

TEST(GetSideOfLineTest, SideDoesNotDependOnRotation)
{
    // A line heading east through P with points 0.5 m right, 0.5 m left and on it.
    const PointRecord p = Pt(-50, 0);
    const PointRecord right = Pt(15, -0.5);
    const PointRecord left = Pt(15, 0.5);
    const PointRecord on = Pt(15, 0);

    std::vector<double> lineBearingsDeg = {0, 90, 180, 270, -90, 360, -180, 450, 0.0001, 359.9999,
                                           89.99, 270.01, 269.99, 12.3456};
    // Adds every whole degree, with a half degree added on odd ones: 1 becomes 1.5, while 2 stays
    // 2.
    for (int deg = 0; deg < 360; ++deg)
        lineBearingsDeg.push_back(deg + 0.5 * (deg % 2));

    for (double deg : lineBearingsDeg) {
        // The base figure heads east, bearing pi/2. Turning it by deg minus pi/2 makes the line
        // head at the bearing deg, so the right, left and on-line points keep their sides.
        const double t = TOLVE_Utility::DegToRad(deg) - HalfPi;
        const double lineBearing = TOLVE_Utility::DegToRad(deg);
        double b = lineBearing;
        EXPECT_EQ(FileManager::GetSideOfLine(Rotate(p, t), b, Rotate(right, t)), 1) << deg;
        // Even inputs such as -90 or 450 must come back inside the range 0 to 2pi.
        EXPECT_GE(b, 0.0);
        EXPECT_LE(b, TwoPi);
        b = lineBearing;
        EXPECT_EQ(FileManager::GetSideOfLine(Rotate(p, t), b, Rotate(left, t)), -1) << deg;
        b = lineBearing;
        EXPECT_EQ(FileManager::GetSideOfLine(Rotate(p, t), b, Rotate(on, t)), 0) << deg;
    }
}

} // namespace
} // namespace tolve
