// The arc (or straight) tangent to a previous element, a middle circle and a
// target element: every case of kinds on one figure whose answer is known,
// the straights that replace the arc, and the refused kinds.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "paths/tangent_arc.h"

namespace tolve {
namespace {

constexpr double Deg = Pi / 180;

struct Element {
    PointRecord c;
    double r = 0;
    int16_t k = 0;
};

PointRecord At(const PointRecord& p, double d, double b) { return Geometry::GetPointAtBearing(p, d, b); }

double Dist(const PointRecord& a, const PointRecord& b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

// Signed distance of q from the directed line (p, b): positive on its right.
double Offset(const PointRecord& p, double b, const PointRecord& q)
{
    return (q.X - p.X) * std::sin(b + HalfPi) + (q.Y - p.Y) * std::cos(b + HalfPi);
}

struct Answer {
    bool ok = false;
    PointRecord f;
    double r = 0;
    int16_t k = 0;
};

Answer Fit(const Element& prev, const Element& mid, const Element& target)
{
    Answer a;
    a.ok = CalcTangentArc(prev.c, prev.r, prev.k, mid.c, mid.r, mid.k, target.c, target.r, target.k, a.f, a.r, a.k);
    return a;
}

// A figure built around the circle of radius 50 about the origin, travelled
// anticlockwise (middle kind 1) or clockwise (middle kind 2): traffic touches
// the target element at bearing 60 degrees, the middle circle (radius 20,
// inside) at 0 and the previous element at -60 (mirrored for kind 2). An
// element of the middle circle's kind touches it from inside (radius 15) or,
// when `around`, holds it (radius 80); one of the other kind touches it from
// outside; a line is its tangent in the direction of travel.
constexpr double FigureR = 50;

Element FigureElement(int16_t kind, int16_t middleKind, double atBearing, bool around)
{
    const PointRecord o{};
    if (kind == 3) {
        const double heading = middleKind == 1 ? atBearing - HalfPi : atBearing + HalfPi;
        return {At(o, FigureR, atBearing), heading, 3};
    }
    if (kind == middleKind) {
        const double r = around ? 80 : 15;
        return {At(o, FigureR - r, atBearing), r, kind};
    }
    return {At(o, FigureR + 15, atBearing), 15, kind};
}

struct Figure {
    Element prev;
    Element mid;
    Element target;
};

Figure MakeFigure(int16_t k1, int16_t k2, int16_t k3, bool prevAround = false, bool targetAround = false)
{
    const double s = k2 == 1 ? 1 : -1;
    Figure fig;
    fig.mid = {At(PointRecord{}, FigureR - 20, 0), 20, k2};
    fig.prev = FigureElement(k1, k2, -60 * Deg * s, prevAround);
    fig.target = FigureElement(k3, k2, 60 * Deg * s, targetAround);
    return fig;
}

// The fitted circle (f, r) of kind k2 touches the element as its kinds say.
void ExpectTouches(const Answer& a, const Element& e, const Element& mid, const std::string& what)
{
    if (e.k == 3) {
        const double off = Offset(e.c, e.r, a.f);
        // Centre left of the line for a left turn, right for a right turn.
        EXPECT_NEAR(off, mid.k == 1 ? -a.r : a.r, 1e-3) << what;
        return;
    }
    const double d = Dist(a.f, e.c);
    if (&e == &mid || (e.k == mid.k && !Geometry::IsCircleInsideCircle(mid.c, mid.r, e.c, e.r)))
        EXPECT_NEAR(d, a.r - e.r, 1e-3) << what << " (inside the arc)";
    else if (e.k == mid.k)
        EXPECT_NEAR(d, e.r - a.r, 1e-3) << what << " (holding the arc)";
    else
        EXPECT_NEAR(d, a.r + e.r, 1e-3) << what << " (outside the arc)";
}

// A straight answer (p, b): it touches each circle element on the side its
// kind turns to.
void ExpectStraightTouches(const Answer& a, const Element& e, const std::string& what)
{
    const double off = Offset(a.f, a.r, e.c);
    // A left-turning circle lies on the left of the straight, a right-turning one on the right.
    EXPECT_NEAR(off, e.k == 1 ? -e.r : e.r, 1e-6) << what;
}

// One case of kinds: the three elements and the answer wanted, an arc of the
// middle circle's kind (centre, radius) or a straight (k 3: point, bearing).
struct TableRow {
    std::string name;
    Element prev, mid, target;
    int16_t wantK;
    PointRecord wantF;
    double wantR;
};

std::vector<TableRow> CaseTable()
{
    std::vector<TableRow> rows;
    // Every case of kinds on the figure: the middle circle protrudes across
    // every straight, so the arc the figure was built on is the answer.
    struct Kinds {
        int16_t k1, k2, k3;
        bool prevAround, targetAround;
    };
    const Kinds figures[] = {
        {1, 1, 1, false, false}, {1, 1, 1, true, false},  {1, 1, 1, false, true}, {1, 1, 2, false, false},
        {1, 1, 2, true, false},  {1, 2, 1, false, false}, {1, 2, 2, false, false}, {1, 2, 2, false, true},
        {2, 1, 1, false, false}, {2, 1, 1, false, true},  {2, 1, 2, false, false}, {2, 2, 1, false, false},
        {2, 2, 1, true, false},  {2, 2, 2, false, false}, {2, 2, 2, true, true},   {1, 1, 3, false, false},
        {1, 1, 3, true, false},  {1, 2, 3, false, false}, {2, 1, 3, false, false}, {2, 2, 3, false, false},
        {2, 2, 3, true, false},  {3, 1, 1, false, false}, {3, 1, 1, false, true},  {3, 1, 2, false, false},
        {3, 2, 1, false, false}, {3, 2, 2, false, false}, {3, 2, 2, false, true},  {3, 1, 3, false, false},
        {3, 2, 3, false, false},
    };
    for (const Kinds& c : figures) {
        const Figure fig = MakeFigure(c.k1, c.k2, c.k3, c.prevAround, c.targetAround);
        rows.push_back({std::to_string(c.k1) + std::to_string(c.k2) + std::to_string(c.k3) + " arc"
                            + (c.prevAround ? ", previous around" : "") + (c.targetAround ? ", target around" : ""),
                        fig.prev, fig.mid, fig.target, c.k2, PointRecord{}, FigureR});
    }

    // Straights: traffic runs north along x = 0 between two curves or
    // beside a line; the middle circle lies beside the road.
    const PointRecord south{0, -60, 0};
    const PointRecord north{0, 60, 0};
    const Element leftSouth{At(south, 30, -HalfPi), 30, 1}; // touches x = 0 at (0, -60), turning left
    const Element leftNorth{At(north, 30, -HalfPi), 30, 1};
    const Element rightSouth{At(south, 30, HalfPi), 30, 2};
    const Element rightNorth{At(north, 30, HalfPi), 30, 2};
    const Element smallRightEast{{10, 0, 0}, 5, 2}; // clear of the road on the right
    const Element smallLeftWest{{-10, 0, 0}, 5, 1}; // clear on the left
    const Element roadLine{{0, -200, 0}, 0, 3};      // the road itself, heading north
    const Element roadLineAhead{{0, 200, 0}, 0, 3};
    const std::vector<TableRow> straights = {
        // Direct common tangent of two left curves (1, 2, 1) and of two right curves (2, 1, 2).
        {"121 direct straight", leftNorth, smallRightEast, leftSouth, 3, {0, -60, 0}, 0},
        {"212 direct straight", rightNorth, smallLeftWest, rightSouth, 3, {0, -60, 0}, 0},
        // A middle circle that touches the straight does not stop it.
        {"121 middle on the straight", leftNorth, {{5, 0, 0}, 5, 2}, leftSouth, 3, {0, -60, 0}, 0},
        {"212 middle on the straight", rightNorth, {{-5, 0, 0}, 5, 1}, rightSouth, 3, {0, -60, 0}, 0},
        // Parallel straights beside a line.
        {"123 parallel straight", leftNorth, smallRightEast, roadLine, 3, {0, 60, 0}, 0},
        {"213 parallel straight", rightNorth, smallLeftWest, roadLine, 3, {0, 60, 0}, 0},
        {"312 parallel straight", roadLineAhead, smallLeftWest, rightSouth, 3, {0, -60, 0}, 0},
        {"321 parallel straight", roadLineAhead, smallRightEast, leftSouth, 3, {0, -60, 0}, 0},
        {"113 parallel straight", leftNorth, smallLeftWest, roadLine, 3, {0, 60, 0}, 0},
        {"223 parallel straight", rightNorth, smallRightEast, roadLine, 3, {0, 60, 0}, 0},
        {"311 parallel straight", roadLineAhead, smallLeftWest, leftSouth, 3, {0, -60, 0}, 0},
        {"322 parallel straight", roadLineAhead, smallRightEast, rightSouth, 3, {0, -60, 0}, 0},
    };
    rows.insert(rows.end(), straights.begin(), straights.end());
    return rows;
}

TEST(CalcTangentArc, EveryCaseOfKindsTouchesAllThreeElements)
{
    for (const TableRow& c : CaseTable()) {
        const Answer a = Fit(c.prev, c.mid, c.target);
        ASSERT_TRUE(a.ok) << c.name;
        ASSERT_EQ(a.k, c.wantK) << c.name;
        if (c.wantK != 3) {
            EXPECT_NEAR(a.f.X, c.wantF.X, 1e-3) << c.name;
            EXPECT_NEAR(a.f.Y, c.wantF.Y, 1e-3) << c.name;
            EXPECT_NEAR(a.r, c.wantR, 1e-3) << c.name;
            ExpectTouches(a, c.prev, c.mid, c.name + ": previous");
            ExpectTouches(a, c.mid, c.mid, c.name + ": middle");
            ExpectTouches(a, c.target, c.mid, c.name + ": target");
            continue;
        }
        EXPECT_NEAR(a.f.X, c.wantF.X, 1e-6) << c.name;
        EXPECT_NEAR(a.f.Y, c.wantF.Y, 1e-6) << c.name;
        EXPECT_NEAR(std::remainder(a.r - c.wantR, TwoPi), 0, 1e-9) << c.name;
        EXPECT_GE(a.r, 0) << c.name;
        EXPECT_LT(a.r, TwoPi) << c.name;
        // Touches the circle elements, runs along the line element ...
        for (const Element* e : {&c.prev, &c.target}) {
            if (e->k != 3)
                ExpectStraightTouches(a, *e, c.name);
            else
                EXPECT_NEAR(std::remainder(a.r - e->r, TwoPi), 0, 1e-9) << c.name;
        }
        // ... and keeps the middle circle wholly on its own side.
        const double off = Offset(a.f, a.r, c.mid.c);
        if (c.mid.k == 1)
            EXPECT_LE(off, -c.mid.r + 1e-9) << c.name;
        else
            EXPECT_GE(off, c.mid.r - 1e-9) << c.name;
    }
}

TEST(CalcTangentArc, RefusesKindsOutsideTheirRanges)
{
    const Figure fig = MakeFigure(1, 1, 1);
    for (int16_t bad : {int16_t{0}, int16_t{3}, int16_t{4}, int16_t{-1}}) {
        Element mid = fig.mid;
        mid.k = bad;
        EXPECT_FALSE(Fit(fig.prev, mid, fig.target).ok) << "middle kind " << bad;
    }
    for (int16_t bad : {int16_t{0}, int16_t{4}}) {
        Element prev = fig.prev;
        prev.k = bad;
        Element target = fig.target;
        target.k = bad;
        EXPECT_FALSE(Fit(prev, fig.mid, fig.target).ok) << "previous kind " << bad;
        EXPECT_FALSE(Fit(fig.prev, fig.mid, target).ok) << "target kind " << bad;
    }
}

// The point p turned clockwise by a about the origin.
PointRecord Turned(const PointRecord& p, double a)
{
    double d = 0;
    double b = 0;
    Geometry::CalcDistAndBearing(PointRecord{}, p, d, b);
    return At(PointRecord{}, d, b + a);
}

TEST(CalcTangentArc, ParallelStraightBringsTheLinesBearingIntoOneTurn)
{
    // A left curve ahead, a small right-turning circle clear on the right and
    // the road behind as a line, all turned by a; the line is given with the
    // bearing a itself.
    for (double a : {-0.5, 7.0}) {
        const Element prev{Turned({-30, 60, 0}, a), 30, 1};
        const Element mid{Turned({10, 0, 0}, a), 5, 2};
        const Element target{Turned({0, -200, 0}, a), a, 3};
        const Answer got = Fit(prev, mid, target);
        ASSERT_TRUE(got.ok) << a;
        EXPECT_EQ(got.k, 3) << a;
        EXPECT_NEAR(got.r, a < 0 ? a + TwoPi : a - TwoPi, 1e-12) << a;
        const PointRecord want = Turned({0, 60, 0}, a);
        EXPECT_NEAR(got.f.X, want.X, 1e-9) << a;
        EXPECT_NEAR(got.f.Y, want.Y, 1e-9) << a;
    }
}

TEST(CalcTangentArc, CrossingTangentAfterAFailedFit)
{
    // Left curve ahead, right curve behind: the crossing tangent is x = 0.
    // The middle circle pokes into the target circle, so no arc can hold it
    // and touch the target from outside, and it reaches across x = 0.
    const Element leftNorth{{-30, 60, 0}, 30, 1};
    const Element rightSouth{{30, -60, 0}, 30, 2};
    const Element leftMiddle{{3, -50, 0}, 5, 1};
    const Answer taken = Fit(leftNorth, leftMiddle, rightSouth);
    ASSERT_TRUE(taken.ok) << "a left turn takes the tangent although it cuts the middle circle";
    EXPECT_EQ(taken.k, 3);
    EXPECT_NEAR(taken.f.X, 0, 1e-9);
    EXPECT_NEAR(taken.f.Y, -60, 1e-9);
    EXPECT_NEAR(std::remainder(taken.r, TwoPi), 0, 1e-9);

    // The mirror figure (right curve ahead, left behind) is refused.
    const Element rightNorth{{30, 60, 0}, 30, 2};
    const Element leftSouth{{-30, -60, 0}, 30, 1};
    const Element rightMiddle{{-3, -50, 0}, 5, 2};
    EXPECT_FALSE(Fit(rightNorth, rightMiddle, leftSouth).ok);

    // Overlapping outer circles have no crossing tangent.
    const Element prevOverlap{{-10, 0, 0}, 30, 1};
    const Element targetOverlap{{10, 0, 0}, 30, 2};
    const Element midInTarget{{15, 5, 0}, 5, 1};
    EXPECT_FALSE(Fit(prevOverlap, midInTarget, targetOverlap).ok);
}

TEST(CalcTangentArc, NoParallelStraightWhenTheMiddleCircleIsInsideTheCurve)
{
    // The middle circle lies inside the previous left curve; the straight
    // parallel to the road would clear it, but is not tried.
    const Element prev{{-30, 60, 0}, 30, 1};
    const Element mid{{-30, 60, 0}, 5, 1};
    const Element road{{0, -200, 0}, 0, 3};
    const Answer a = Fit(prev, mid, road);
    if (a.ok) {
        EXPECT_EQ(a.k, 1);
    }
    // The same with the curve as the target of a previous line.
    const Element ahead{{0, 200, 0}, 0, 3};
    const Element leftSouth{{-30, -60, 0}, 30, 1};
    const Element midSouth{{-30, -60, 0}, 5, 1};
    const Answer b = Fit(ahead, midSouth, leftSouth);
    if (b.ok) {
        EXPECT_EQ(b.k, 1);
    }
}

} // namespace
} // namespace tolve
