/*
 * Checks the Geometry plane intersection and common-tangent functions on circles about the origin
 * and on simple lines, with bearings clockwise from north (bearing 0 heads toward +Y, HalfPi
 * toward +X). Pt builds points with Z = 0, and ExpectPoint requires Z to stay exactly 0, so each
 * function under test must write a zero Z into its outputs. Table-driven cases pin down travel
 * order, which crossing comes first, which segment and arc ends count, and how arc angles are
 * normalised in place. Two seeded random tests then check the geometric properties of the results
 * over many inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"

namespace tolve {
namespace {

using namespace Geometry;

// Plane point with Z fixed at 0.
PointRecord Pt(double x, double y)
{
    return PointRecord{x, y, 0};
}

// The default tolerance suits the small coordinates used here; callers pass a larger one where
// coordinates grow. Z is compared exactly.
void ExpectPoint(const PointRecord& actual, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(actual.X, x, tol);
    EXPECT_NEAR(actual.Y, y, tol);
    EXPECT_EQ(actual.Z, 0.0);
}

const PointRecord Origin = Pt(0, 0);

TEST(IsCircleInsideCircleTest, StrictlyInsideOnly)
{
    // The inner circle must lie strictly inside. A radius-1 circle centred at (1, 0) touches the
    // radius-2 circle at (2, 0) and is rejected, as are equal circles and a larger first circle.
    EXPECT_TRUE(IsCircleInsideCircle(Origin, 1, Origin, 2));
    EXPECT_TRUE(IsCircleInsideCircle(Pt(0.5, 0), 1, Origin, 2));
    EXPECT_FALSE(IsCircleInsideCircle(Pt(1, 0), 1, Origin, 2)); // touching inside
    EXPECT_FALSE(IsCircleInsideCircle(Origin, 2, Origin, 1));
    EXPECT_FALSE(IsCircleInsideCircle(Origin, 2, Origin, 2));
}

TEST(IntersectLineCircleTest, CrossingsInTravelOrder)
{
    struct Case {
        PointRecord p;
        double b;
        double x1, y1, x2, y2;
    };
    // Each case runs a line of bearing b through p against the radius-5 circle about the origin.
    // The line is unbounded: from (0, 20) heading north both crossings lie behind p, yet both come
    // back, ordered as met along b with (0, -5) first. For (-20, 3) heading east, x = ±sqrt(25 -
    // 9) = ±4.
    const Case cases[] = {
        {Pt(0, -20), 0, 0, -5, 0, 5},
        {Pt(0, 20), Pi, 0, 5, 0, -5},
        {Pt(0, 20), 0, 0, -5, 0, 5},         // both behind P
        {Pt(-20, 0), HalfPi, -5, 0, 5, 0},
        {Pt(5, 0), 0, 5, 0, 5, 0},           // tangent line: one point twice
        {Pt(-20, 3), HalfPi, -4, 3, 4, 3},
    };
    for (const Case& c : cases) {
        PointRecord x1;
        PointRecord x2;
        ASSERT_TRUE(IntersectLineCircle(c.p, c.b, Origin, 5, x1, x2)) << c.p.X << "," << c.p.Y;
        ExpectPoint(x1, c.x1, c.y1);
        ExpectPoint(x2, c.x2, c.y2);
    }
    PointRecord x1;
    PointRecord x2;
    // x = 5.001 passes 0.001 outside the circle, so there is no crossing.
    EXPECT_FALSE(IntersectLineCircle(Pt(5.001, -20), 0, Origin, 5, x1, x2));
}

TEST(IntersectCirclesTest, LeftCrossingFirst)
{
    PointRecord x1;
    PointRecord x2;
    // x1 is the crossing on the left when looking from the first centre to the second. Heading
    // east from (0, 0) to (8, 0) the left is north, giving (4, 3), since 4^2 + 3^2 = 25.
    ASSERT_TRUE(IntersectCircles(Origin, 5, Pt(8, 0), 5, x1, x2));
    ExpectPoint(x1, 4, 3);
    ExpectPoint(x2, 4, -3);

    // Touching circles, from outside or from inside, give the one touch point as both outputs.
    ASSERT_TRUE(IntersectCircles(Origin, 5, Pt(10, 0), 5, x1, x2)); // touching
    ExpectPoint(x1, 5, 0);
    ExpectPoint(x2, 5, 0);

    ASSERT_TRUE(IntersectCircles(Origin, 5, Pt(3, 0), 2, x1, x2)); // touching inside
    ExpectPoint(x1, 5, 0);
    ExpectPoint(x2, 5, 0);

    // Concentric, separated and nested circles, and a first radius of zero or below, all return
    // false.
    EXPECT_FALSE(IntersectCircles(Origin, 5, Origin, 7, x1, x2));  // concentric
    EXPECT_FALSE(IntersectCircles(Origin, 5, Pt(11, 0), 5, x1, x2)); // apart
    EXPECT_FALSE(IntersectCircles(Origin, 5, Pt(1, 0), 1, x1, x2));  // inside
    EXPECT_FALSE(IntersectCircles(Origin, 0, Pt(5, 0), 5, x1, x2));  // zero r1
    EXPECT_FALSE(IntersectCircles(Origin, -5, Pt(8, 0), 5, x1, x2)); // negative r1
}

TEST(IntersectLinesTest, CrossingAndParallelTolerance)
{
    PointRecord x;
    ASSERT_TRUE(IntersectLines(Origin, 0, Pt(5, 5), ThreeHalfPi, x));
    ExpectPoint(x, 0, 5);
    ASSERT_TRUE(IntersectLines(Origin, Pi / 4, Pt(10, 0), 7 * Pi / 4, x));
    ExpectPoint(x, 5, 5);
    // Two lines through the same point with different bearings meet at that point.
    ASSERT_TRUE(IntersectLines(Pt(3, 4), 1.0, Pt(3, 4), 2.0, x)); // common point
    ExpectPoint(x, 3, 4);
    // Bearings 0.001 apart still cross, far to the south at x = 0. Differences of 0.0001 and
    // 0.00015, and bearings exactly Pi apart, count as parallel and return false.
    ASSERT_TRUE(IntersectLines(Origin, 0, Pt(5, 5), 0.001, x)); // just beyond the tolerance
    EXPECT_NEAR(x.X, 0.0, 1e-9);

    EXPECT_FALSE(IntersectLines(Origin, 0, Pt(5, 5), 0.0001, x));
    EXPECT_FALSE(IntersectLines(Origin, 1.0, Pt(5, 5), 1.0 + Pi, x));
    EXPECT_FALSE(IntersectLines(Origin, 1.0, Pt(5, 5), 1.0 - 0.00015, x));
}

TEST(IntersectSegmentsTest, CrossingWithinBothSegments)
{
    struct Case {
        PointRecord p, q, r, s;
        bool found;
        double x, y;
    };
    // Crossings must lie within both segments. A point 0.01 m before an end, (9.99, 0), counts,
    // while a second segment ending 0.01 m short of the first misses. Parallel segments return
    // false.
    const Case cases[] = {
        {Pt(0, 0), Pt(10, 0), Pt(5, -5), Pt(5, 5), true, 5, 0},
        {Pt(0, 0), Pt(10, 0), Pt(5, 1), Pt(5, 5), false, 0, 0},   // misses the second
        {Pt(0, 0), Pt(10, 0), Pt(12, -5), Pt(12, 5), false, 0, 0}, // beyond Q
        {Pt(0, 0), Pt(10, 0), Pt(-2, -5), Pt(-2, 5), false, 0, 0}, // behind P
        {Pt(0, 0), Pt(10, 0), Pt(9.99, -5), Pt(9.99, 5), true, 9.99, 0},
        {Pt(0, 0), Pt(10, 0), Pt(5, -5), Pt(5, -0.01), false, 0, 0}, // stops short
        {Pt(0, 0), Pt(10, 10), Pt(0, 10), Pt(10, 0), true, 5, 5},
        {Pt(0, 0), Pt(10, 0), Pt(0, 1), Pt(10, 1), false, 0, 0},   // parallel
    };
    for (const Case& c : cases) {
        PointRecord x;
        const bool found = IntersectSegments(c.p, c.q, c.r, c.s, x);
        // The point is compared only when a crossing was both expected and found; a mismatch in
        // found already fails above.
        EXPECT_EQ(found, c.found) << c.r.X << "," << c.r.Y;
        if (found && c.found)
            ExpectPoint(x, c.x, c.y);
    }
}

TEST(IntersectSegmentRayTest, RayOnlyAheadOfItsStart)
{
    PointRecord x;
    // A ray from (5, -5) heading north crosses the segment at (5, 0); heading south it points
    // away. From (5, 50) heading south the crossing is 50 m ahead and still counts.
    EXPECT_TRUE(IntersectSegmentRay(Pt(0, 0), Pt(10, 0), Pt(5, -5), 0, x));
    ExpectPoint(x, 5, 0);
    EXPECT_FALSE(IntersectSegmentRay(Pt(0, 0), Pt(10, 0), Pt(5, -5), Pi, x)); // pointing away
    EXPECT_TRUE(IntersectSegmentRay(Pt(0, 0), Pt(10, 0), Pt(5, 50), Pi, x));  // far but ahead
    ExpectPoint(x, 5, 0);
}

TEST(IntersectSegmentRayTest, NorthIsOneDirectionAtZeroAndTwoPi)
{
    // Far from the origin a ray heading 2pi meets the segment exactly above
    // its start, whose bearing then comes out as 0.
    for (double x : {0.0, 5000.0, -5000.0, 123456.7}) {
        for (double b : {0.0, TwoPi}) {
            PointRecord x1;
            // The tolerance scales with |x| because the absolute rounding error of the crossing
            // grows with the coordinates.
            EXPECT_TRUE(IntersectSegmentRay(Pt(x - 5, 0), Pt(x + 5, 0), Pt(x, -5), b, x1)) << x << " " << b;
            ExpectPoint(x1, x, 0, 1e-9 * (1 + std::fabs(x)));
        }
        // Segment heading 2pi (a rounding error west of north) against a ray heading east.
        const PointRecord p = Pt(x, -5);
        // The offset grows with |x| so it stays a rounding-sized error relative to coordinates
        // that large.
        const PointRecord q = Pt(x - 1e-12 * (1 + std::fabs(x)), 5);
        PointRecord x2;
        EXPECT_TRUE(IntersectSegmentRay(p, q, Pt(x - 5, 0), HalfPi, x2)) << x;
    }
}

TEST(IntersectLineArcTest, ArcLimitsAndWriteBack)
{
    // Arcs run from S to E through decreasing bearings: S = 3Pi/2 to E = Pi/2 passes Pi (south), S
    // = Pi/2 to E = 3Pi/2 wraps through 0 (north), and S = 2Pi to E = 0 is the whole circle. One
    // surviving candidate is returned as both x1 and x2. S = E finds nothing, and 1.0 down to 0.5
    // holds neither bearing 0 nor Pi.
    struct Case {
        double s, e;
        bool found;
        double x1, y1, x2, y2;
        double sOut, eOut;
    };
    // Line heading north through the circle of radius 5: candidates (0,-5) at
    // bearing pi and (0,5) at bearing 0 from the centre.
    const Case cases[] = {
        {TwoPi, 0, true, 0, -5, 0, 5, TwoPi, 0},                       // full circle
        {ThreeHalfPi, HalfPi, true, 0, -5, 0, -5, ThreeHalfPi, HalfPi}, // southern half
        {HalfPi, ThreeHalfPi, true, 0, 5, 0, 5, HalfPi, ThreeHalfPi},   // northern half (wraps)
        {-HalfPi, 5 * HalfPi, true, 0, -5, 0, -5, ThreeHalfPi, HalfPi}, // normalised in place
        {Pi, Pi, false, 0, 0, 0, 0, Pi, Pi},                            // S = E: nothing
        {Pi, HalfPi, true, 0, -5, 0, -5, Pi, HalfPi},                   // bearing pi at S counts
        {1.0, 0.5, false, 0, 0, 0, 0, 1.0, 0.5},
    };
    for (const Case& c : cases) {
        double s = c.s;
        double e = c.e;
        PointRecord x1;
        PointRecord x2;
        const bool found = IntersectLineArc(Pt(0, -20), 0, Origin, 5, s, e, x1, x2);
        EXPECT_EQ(found, c.found) << c.s << " " << c.e;
        if (found && c.found) {
            ExpectPoint(x1, c.x1, c.y1);
            ExpectPoint(x2, c.x2, c.y2);
        }
        // Angles are checked only where the arc was hit or S equals E; the 1.0 to 0.5 case is not
        // checked. Out-of-range input comes back normalised, with -Pi/2 becoming 3Pi/2 and 5Pi/2
        // becoming Pi/2.
        if (c.found || c.s == c.e) {
            EXPECT_NEAR(s, c.sOut, 1e-12);
            EXPECT_NEAR(e, c.eOut, 1e-12);
        }
    }
    double s = -HalfPi;
    double e = 0;
    PointRecord x1;
    PointRecord x2;
    // The line x = 6 misses the radius-5 circle, so false returns with S still at its unnormalised
    // -Pi/2.
    EXPECT_FALSE(IntersectLineArc(Pt(6, -20), 0, Origin, 5, s, e, x1, x2));
    EXPECT_EQ(s, -HalfPi); // a missed circle leaves the angles alone
}

TEST(IntersectSegmentArcTest, CandidatesWithinTheSegment)
{
    struct Case {
        PointRecord p, q;
        bool found;
        double x1, y1, x2, y2;
    };
    // Only candidates between the segment's ends survive: from (0, -20) to (0, 0) just (0, -5)
    // remains, reported twice. A start 0.000001 m outside the circle still counts within the
    // 0.00001 m band. A segment wholly inside the circle, or stopping at (0, -6), finds nothing.
    // The full circle S = 2Pi, E = 0 leaves the decision to the segment limits.
    const Case cases[] = {
        {Pt(0, -20), Pt(0, 20), true, 0, -5, 0, 5},
        {Pt(0, -20), Pt(0, 0), true, 0, -5, 0, -5},
        {Pt(0, 0), Pt(0, 20), true, 0, 5, 0, 5},
        {Pt(0, -20), Pt(0, -5), true, 0, -5, 0, -5},     // end exactly on the circle
        {Pt(0, -5.000001), Pt(0, -20), true, 0, -5, 0, -5}, // start within the 0.00001 m band
        {Pt(0, -4), Pt(0, 4), false, 0, 0, 0, 0},        // inside the circle
        {Pt(0, -20), Pt(0, -6), false, 0, 0, 0, 0},
        {Pt(20, 3), Pt(-20, 3), true, 4, 3, -4, 3},      // heading west
    };
    for (const Case& c : cases) {
        double s = TwoPi;
        double e = 0;
        PointRecord x1;
        PointRecord x2;
        const bool found = IntersectSegmentArc(c.p, c.q, Origin, 5, s, e, x1, x2);
        EXPECT_EQ(found, c.found) << c.p.Y << " -> " << c.q.Y;
        if (found && c.found) {
            ExpectPoint(x1, c.x1, c.y1);
            ExpectPoint(x2, c.x2, c.y2);
        }
    }
    // With the southern half given as -Pi/2 to 5Pi/2, only (0, -5) at bearing Pi survives, and S
    // and E come back normalised to 3Pi/2 and Pi/2, as in IntersectLineArc.
    double s = -HalfPi;
    double e = 5 * HalfPi;
    PointRecord x1;
    PointRecord x2;
    ASSERT_TRUE(IntersectSegmentArc(Pt(0, -20), Pt(0, 20), Origin, 5, s, e, x1, x2));
    ExpectPoint(x1, 0, -5);
    ExpectPoint(x2, 0, -5);
    EXPECT_NEAR(s, ThreeHalfPi, 1e-12);
    EXPECT_NEAR(e, HalfPi, 1e-12);
}

TEST(IntersectArcsTest, CrossingsOnBothArcs)
{
    PointRecord x1;
    PointRecord x2;
    // Full circles of radius 5 about (0, 0) and (8, 0) meet at (4, ±3), with the left crossing
    // first as in IntersectCircles.
    ASSERT_TRUE(IntersectArcs(Origin, 5, TwoPi, 0, Pt(8, 0), 5, TwoPi, 0, x1, x2));
    ExpectPoint(x1, 4, 3);
    ExpectPoint(x2, 4, -3);

    // First arc covers the north-east quarter only.
    ASSERT_TRUE(IntersectArcs(Origin, 5, HalfPi, 0, Pt(8, 0), 5, TwoPi, 0, x1, x2));
    // (4, 3) lies at bearing atan2(4, 3), about 0.93, from the origin, inside 0 to Pi/2. (4, -3),
    // at about 2.21, falls outside, so the survivor is returned twice.
    ExpectPoint(x1, 4, 3);
    ExpectPoint(x2, 4, 3);
    // Second arc covers its southern half only.
    ASSERT_TRUE(IntersectArcs(Origin, 5, TwoPi, 0, Pt(8, 0), 5, ThreeHalfPi, HalfPi, x1, x2));
    // From (8, 0), (4, -3) lies at bearing about 4.07, within the half from 3Pi/2 down to Pi/2,
    // while (4, 3), at about 5.36, does not.
    ExpectPoint(x1, 4, -3);
    ExpectPoint(x2, 4, -3);

    // With both limits applied, neither crossing lies on both arcs; centres 20 apart leave the
    // circles apart.
    EXPECT_FALSE(IntersectArcs(Origin, 5, HalfPi, 0, Pt(8, 0), 5, ThreeHalfPi, HalfPi, x1, x2));
    EXPECT_FALSE(IntersectArcs(Origin, 5, TwoPi, 0, Pt(20, 0), 5, TwoPi, 0, x1, x2));
}

TEST(IntersectArcsTest, EndAngleCountsStartAngleDoesNot)
{
    // Touching circles meet at (5, 0), bearing pi/2 from the first centre.
    PointRecord x1;
    PointRecord x2;
    // The arc from Pi down to Pi/2 ends at the touch point's bearing and finds it; the arc from
    // Pi/2 down to 0 starts there and does not.
    ASSERT_TRUE(IntersectArcs(Origin, 5, Pi, HalfPi, Pt(10, 0), 5, TwoPi, 0, x1, x2));
    ExpectPoint(x1, 5, 0);
    ExpectPoint(x2, 5, 0);
    EXPECT_FALSE(IntersectArcs(Origin, 5, HalfPi, 0, Pt(10, 0), 5, TwoPi, 0, x1, x2));
}

TEST(CommonTangentsTest, PrintedCases)
{
    PointRecord t1;
    PointRecord t2;
    // Looking from (0, 0) toward (10, 0) the right side is south, so the right outer tangent of
    // two radius-2 circles runs along y = -2.
    ASSERT_TRUE(CalcOuterTangentRight(Origin, 2, Pt(10, 0), 2, t1, t2));
    ExpectPoint(t1, 0, -2);
    ExpectPoint(t2, 10, -2);

    // The radii differ by exactly the centre distance, so the circles touch inside at (5, 0),
    // returned as both touch points.
    ASSERT_TRUE(CalcOuterTangentRight(Origin, 5, Pt(3, 0), 2, t1, t2)); // r1 - r2 = d
    ExpectPoint(t1, 5, 0);
    ExpectPoint(t2, 5, 0);

    // Cross tangents of (0,0) r 1 and (4,0) r 1: arccos(0.5) = pi/3.
    const double h = std::sqrt(3.0) / 2;
    // The touch point on the first circle lies at bearing Pi/2 + Pi/3 = 5Pi/6, which is (0.5, -h).
    // The cross tangent reaches the second circle on the other side at (3.5, h), and
    // CalcCrossTangentLeft mirrors both points across the line of centres.
    ASSERT_TRUE(CalcCrossTangentRight(Origin, 1, Pt(4, 0), 1, t1, t2));
    ExpectPoint(t1, std::sin(HalfPi + Pi / 3), std::cos(HalfPi + Pi / 3));
    ExpectPoint(t1, 0.5, -h);
    ExpectPoint(t2, 3.5, h);
    ASSERT_TRUE(CalcCrossTangentLeft(Origin, 1, Pt(4, 0), 1, t1, t2));
    ExpectPoint(t1, 0.5, h);
    ExpectPoint(t2, 3.5, -h);

    // Circles touching from outside share one cross-tangent point, (2, 0), returned twice.
    ASSERT_TRUE(CalcCrossTangentRight(Origin, 2, Pt(4, 0), 2, t1, t2)); // touching circles
    ExpectPoint(t1, 2, 0);
    ExpectPoint(t2, 2, 0);
}

TEST(CommonTangentsTest, NoTangentCases)
{
    PointRecord t1;
    PointRecord t2;
    // Concentric circles have no tangents of either kind. A circle inside another has no outer
    // tangent, and overlapping circles have no cross tangent.
    EXPECT_FALSE(CalcOuterTangentRight(Origin, 2, Origin, 3, t1, t2));
    EXPECT_FALSE(CalcCrossTangentRight(Origin, 2, Origin, 3, t1, t2));
    EXPECT_FALSE(CalcCrossTangentLeft(Origin, 2, Origin, 3, t1, t2));
    EXPECT_FALSE(CalcOuterTangentRight(Origin, 5, Pt(1, 0), 1, t1, t2)); // one inside the other
    EXPECT_FALSE(CalcCrossTangentRight(Origin, 2, Pt(3, 0), 2, t1, t2)); // overlapping
    EXPECT_FALSE(CalcCrossTangentLeft(Origin, 2, Pt(3, 0), 2, t1, t2));
}

// Seeded random circle pairs: each tangent touches both circles at right
// angles to the radii and on the sides its name promises.
TEST(CommonTangentsTest, TouchPointsAreTangentOnTheNamedSides)
{
    // The fixed seed keeps the random cases the same on every run.
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> coord(-100, 100);
    std::uniform_real_distribution<double> radius(0.5, 20);

    auto dot = [](const PointRecord& a, const PointRecord& b, const PointRecord& c, const PointRecord& d) {
        return (b.X - a.X) * (d.X - c.X) + (b.Y - a.Y) * (d.Y - c.Y);
    };
    auto dist = [](const PointRecord& a, const PointRecord& b) { return std::hypot(b.X - a.X, b.Y - a.Y); };

    int checked = 0;
    for (int i = 0; i < 200; ++i) {
        const PointRecord c1 = Pt(coord(rng), coord(rng));
        const PointRecord c2 = Pt(coord(rng), coord(rng));
        const double r1 = radius(rng);
        const double r2 = radius(rng);
        // Pairs closer than r1 + r2 + 1 are skipped, so the circles stand at least 1 m apart and
        // cross tangents exist.
        if (dist(c1, c2) < r1 + r2 + 1)
            continue;
        ++checked;
        PointRecord t1;
        PointRecord t2;

        struct Tangent {
            bool (*fn)(const PointRecord&, double, const PointRecord&, double, PointRecord&, PointRecord&);
            int side1;
            int side2;
        };
        const Tangent tangents[] = {
            {CalcOuterTangentRight, 1, 1},
            {CalcCrossTangentRight, 1, -1},
            {CalcCrossTangentLeft, -1, 1},
        };
        for (const Tangent& t : tangents) {
            ASSERT_TRUE(t.fn(c1, r1, c2, r2, t1, t2));
            EXPECT_NEAR(dist(c1, t1), r1, 1e-9);
            EXPECT_NEAR(dist(c2, t2), r2, 1e-9);
            const double len = dist(t1, t2);
            // The dot product of radius and tangent segment, divided by their lengths, is the
            // cosine of the angle between them, which must be 0 for a right angle.
            EXPECT_NEAR(dot(c1, t1, t1, t2) / (r1 * len), 0.0, 1e-9);
            EXPECT_NEAR(dot(c2, t2, t1, t2) / (r2 * len), 0.0, 1e-9);
            // CalcOuterTangentRight expects 1 at both touch points, while each cross tangent
            // expects opposite values at its two points, in the order its name gives.
            EXPECT_EQ(CalcOrientation(c1, c2, t1), t.side1);
            EXPECT_EQ(CalcOrientation(c1, c2, t2), t.side2);
        }
    }
    // Checks that the distance filter leaves enough pairs for the loop to test.
    EXPECT_GT(checked, 50);
}

// Seeded random lines and circles: the crossings lie on both and are met in
// the order of travel.
TEST(IntersectLineCircleTest, CrossingsLieOnLineAndCircle)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-50, 50);
    std::uniform_real_distribution<double> bearing(0, TwoPi);
    for (int i = 0; i < 200; ++i) {
        const PointRecord p = Pt(coord(rng), coord(rng));
        const PointRecord c = Pt(coord(rng), coord(rng));
        const double b = bearing(rng);
        PointRecord x1;
        PointRecord x2;
        // Random lines that miss the radius-30 circle are skipped.
        if (!IntersectLineCircle(p, b, c, 30, x1, x2))
            continue;
        EXPECT_NEAR(std::hypot(x1.X - c.X, x1.Y - c.Y), 30, 1e-9);
        EXPECT_NEAR(std::hypot(x2.X - c.X, x2.Y - c.Y), 30, 1e-9);
        // Signed travel along b from p.
        const double s1 = (x1.X - p.X) * std::sin(b) + (x1.Y - p.Y) * std::cos(b);
        const double s2 = (x2.X - p.X) * std::sin(b) + (x2.Y - p.Y) * std::cos(b);
        // s1 <= s2 confirms travel order, and off1, the signed sideways distance of x1 from the
        // line, must be zero.
        EXPECT_LE(s1, s2);
        const double off1 = (x1.X - p.X) * std::cos(b) - (x1.Y - p.Y) * std::sin(b);
        EXPECT_NEAR(off1, 0.0, 1e-9);
    }
}

} // namespace
} // namespace tolve
