// The left-turn join of crossing arrival and departure arcs: the worked
// layout of Figure 6.2, corners too sharp for a car to turn round, the guide
// clearance, the fallback to the arcs' ends, the distance to a guide
// element, and the search for the join radius, which passes over steps and
// must find what trying every millimetre finds.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "paths/arrival_segments.h"
#include "paths/circulating_segments.h"
#include "paths/departure_curve_fits.h"
#include "paths/left_turn_join.h"
#include "path_checks.h"

namespace tolve {
namespace {

using namespace PathTest;

double Degrees(double rad) { return rad * 180 / Pi; }

TEST(LeftTurnJoinTest, Figure62FirstExitTurnsLeftThroughTheJoinCircle)
{
    LoadedProject project(fs::path(TOLVE_SOURCE_DIR) / "data/templates/Figure 6.2.rnd");
    const std::unique_ptr<VehiclePathClass> p = project.rb.GenerateVPath(1, 2, 1);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->CirSegmentType(), 2);
    const ArcEdgeClass& a = *p->ArrivalSegments().ArcEdge(1);
    const ArcEdgeClass& c = *p->CirSegments().ArcEdge(1);
    const ArcEdgeClass& d = *p->DepartSegments().ArcEdge(1);
    EXPECT_NEAR(a.Radius(), 36.84, 0.01);
    EXPECT_NEAR(d.Radius(), 57.45, 0.01);
    EXPECT_NEAR(c.Radius(), 24.965, 0.01);
    EXPECT_NEAR(c.Centre().X(), 28.149, 0.01);
    EXPECT_NEAR(c.Centre().Y(), 30.169, 0.01);
    EXPECT_NEAR(c.StartPoint().X(), 4.624, 0.01);
    EXPECT_NEAR(c.StartPoint().Y(), 21.815, 0.01);
    EXPECT_NEAR(c.EndPoint().X(), 18.177, 0.01);
    EXPECT_NEAR(c.EndPoint().Y(), 7.282, 0.01);
    EXPECT_NEAR(Degrees(c.Length() / c.Radius()), 46.91, 0.01);
    EXPECT_NEAR(c.Length(), 20.44, 0.01);
    // The arrival arc ends and the departure arc begins at the touch points.
    EXPECT_LT(Distance(a.EndPoint(), c.StartPoint()), 1e-9);
    EXPECT_LT(Distance(c.EndPoint(), d.StartPoint()), 1e-9);

    const RoundaboutDataClass& data = project.rb.RoundaboutData();
    const RoundaboutGeometryClass& layout = project.rb.RoundaboutGeometry();
    const std::optional<PathGuide> entry = ArrivalStageGuide(data, layout, 1, 1, 1);
    const std::optional<PathGuide> exit = DepartureLeftCurveGuide(data, layout, 2, 1);
    ASSERT_TRUE(entry && entry->edge && exit && exit->edge);
    const PointRecord cc = ToPointRecord(c.Centre());
    EXPECT_NEAR(DistanceToGuide(cc, c.Radius(), ToPointRecord(c.StartPoint()), ToPointRecord(c.EndPoint()),
                                *entry->edge),
                1.500, 0.001);
    EXPECT_NEAR(DistanceToGuide(cc, c.Radius(), ToPointRecord(c.StartPoint()), ToPointRecord(c.EndPoint()),
                                *exit->edge),
                1.708, 0.001);
}

// Where the entry kerb of one leg and the exit kerb of the leg before it
// cross (a sharp corner, no rounded kerb), a left turn's crossing curves
// could only be joined by a turn tighter than a car can drive: 0.02 mm for
// 4 -> 5 of a (by the arcs' ends), 3.9 cm (SIIL) and 9.2 cm (CAL) for
// 8 -> 1 of b. Such paths are not generated and each failed fit is told
// once; every other movement keeps its path.
TEST(LeftTurnJoinTest, ACornerTooSharpToDriveRoundGivesNoPathAndIsToldOnce)
{
    struct Refused {
        int16_t type, from, to;
    };
    struct Case {
        const char* file;
        int movements;  // of each type: the paths generated and the movements refused
        std::vector<Refused> named;
    };
    const Case cases[] = {
        {"tight-corner-a.rnd", 48, {{1, 4, 5}, {2, 4, 5}, {3, 4, 5}}},
        {"tight-corner-b.rnd", 64, {{1, 8, 1}, {2, 8, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LoadedProject project(fs::path(TOLVE_TEST_DATA_DIR) / "left_turns" / c.file);
        project.rb.GenerateAllVehiclePaths();
        std::set<std::string> told;
        for (const RecordingPrompt::Message& m : project.prompt.messages) {
            EXPECT_EQ(m.title, CirSegmentFailureTitle);
            EXPECT_TRUE(told.insert(m.text).second) << "told twice: " << m.text;
        }
        for (const Refused& r : c.named)
            EXPECT_EQ(told.count(CirSegmentFailureText(r.type, r.from, r.to)), 1u) << r.type << " " << r.from;
        // The movements told of have no path of that type; all others keep theirs.
        const int16_t legs = project.rb.RoundaboutData().NoOfLegs();
        for (int16_t type = 1; type <= 3; ++type) {
            const VehiclePathListClass& list = ListOf(project.rb.RoundaboutVPath(), type);
            int refused = 0;
            for (int16_t from = 1; from <= legs; ++from)
                for (int16_t to = 1; to <= legs; ++to)
                    if (told.count(CirSegmentFailureText(type, from, to)) != 0) {
                        ++refused;
                        EXPECT_EQ(list.GetVPath(from, to), nullptr) << type << ": " << from << " -> " << to;
                    }
            EXPECT_GT(refused, 0) << type;
            EXPECT_EQ(list.NoOfVPaths(), c.movements - refused) << type;
        }
    }
}

// Two left-turning arcs of radius 30 about (10, 0) and (0, 0) that cross
// once, at (5, -29.58), where the departure arc heads 19.2 degrees left of
// the arrival arc.
struct CrossingArcs : ::testing::Test {
    LeftArc a{{10, 0, 0}, 30, 260 * Pi / 180, 100 * Pi / 180};
    LeftArc d{{0, 0, 0}, 30, 240 * Pi / 180, 20 * Pi / 180};
    PointRecord x1, x2;

    void SetUp() override
    {
        ASSERT_TRUE(Geometry::IntersectArcs(a.centre, a.radius, a.startAngle, a.endAngle, d.centre, d.radius,
                                            d.startAngle, d.endAngle, x1, x2));
    }

    // The touch point of the join circle on arc e.
    static PointRecord Touch(const LeftArc& e, const LeftTurnCircle& j)
    {
        const double b = std::atan2(j.centre.X - e.centre.X, j.centre.Y - e.centre.Y);
        return {e.centre.X + e.radius * std::sin(b), e.centre.Y + e.radius * std::cos(b), 0};
    }
};

// Without guides the join runs from the arrival arc's upstream end: its
// centre lies on the ray from the arrival centre at 260 degrees, where it is
// as far from both centres' circles (x = 5): 5.077 m out, radius 24.923 m.
TEST_F(CrossingArcs, WithoutGuidesTheArcsEndsBoundTheJoin)
{
    const std::optional<LeftTurnCircle> j = FitLeftTurnJoin(a, d, x1, x2, std::nullopt, std::nullopt, 0).join;
    ASSERT_TRUE(j);
    const double s = 5 / std::cos(10 * Pi / 180);
    EXPECT_NEAR(j->radius, 30 - s, 1e-9);
    EXPECT_NEAR(j->centre.X, 5, 1e-9);
    EXPECT_NEAR(j->centre.Y, -s * std::sin(10 * Pi / 180), 1e-9);
    EXPECT_NEAR(std::hypot(j->centre.X - d.centre.X, j->centre.Y - d.centre.Y), d.radius - j->radius, 1e-9);
}

TEST_F(CrossingArcs, AGuideTooCloseLowersTheRadiusByMillimetres)
{
    const std::optional<LeftTurnCircle> free = FitLeftTurnJoin(a, d, x1, x2, std::nullopt, std::nullopt, 0).join;
    ASSERT_TRUE(free);
    // A straight guide 0.5 m above the join's higher end, with 1 m of
    // clearance to keep: a smaller circle sits lower, nearer the crossing.
    const double top = std::max(Touch(a, *free).Y, Touch(d, *free).Y) + 0.5;
    ArcEdgeClass wall;
    wall.SetRadius(StraightRadius);
    wall.StartPoint().SetX(-50);
    wall.StartPoint().SetY(top);
    wall.EndPoint().SetX(50);
    wall.EndPoint().SetY(top);
    PathGuide g;
    g.edge = &wall;
    g.clearance = 1.0;
    const std::optional<LeftTurnCircle> j = FitLeftTurnJoin(a, d, x1, x2, g, std::nullopt, 0).join;
    ASSERT_TRUE(j);
    const double gap = top - std::max(Touch(a, *j).Y, Touch(d, *j).Y);
    EXPECT_GE(gap, 1.0 - 1e-6);
    EXPECT_LT(gap, 1.0 + 0.01);
    // Lowered by whole millimetres.
    const double steps = (free->radius - j->radius) / 0.001;
    EXPECT_GT(steps, 0.5);
    EXPECT_NEAR(steps, std::round(steps), 1e-6);
}

// Below MinLeftTurnRadius a circle is no join. The join circles shrink
// towards the crossing, which lies 30 m from the origin; a join of radius
// 6 m comes within 29.58 m of it, one of 1 m within 29.94 m. An island
// clearance of 29.9 m leaves room only for a circle too tight to drive; one
// of 100 m, which takes in both arcs, for no circle at all.
TEST_F(CrossingArcs, ACircleTighterThanACarCanDriveIsNoJoin)
{
    const LeftTurnJoinFit tight = FitLeftTurnJoin(a, d, x1, x2, std::nullopt, std::nullopt, 29.9);
    EXPECT_FALSE(tight.join);
    EXPECT_TRUE(tight.tooTight);

    const LeftTurnJoinFit none = FitLeftTurnJoin(a, d, x1, x2, std::nullopt, std::nullopt, 100);
    EXPECT_FALSE(none.join);
    EXPECT_FALSE(none.tooTight);

    const LeftTurnJoinFit room = FitLeftTurnJoin(a, d, x1, x2, std::nullopt, std::nullopt, 29.5);
    ASSERT_TRUE(room.join);
    EXPECT_GE(room.join->radius, MinLeftTurnRadius);
}

// The join the search finds and the join found by trying every step are the
// same to the bit.
void ExpectSameAsWalk(const LeftTurnJoinFit& skip, const LeftTurnJoinFit& walk)
{
    EXPECT_EQ(skip.tooTight, walk.tooTight);
    ASSERT_EQ(skip.join.has_value(), walk.join.has_value());
    if (skip.join) {
        EXPECT_EQ(skip.join->radius, walk.join->radius);
        EXPECT_EQ(skip.join->centre.X, walk.join->centre.X);
        EXPECT_EQ(skip.join->centre.Y, walk.join->centre.Y);
    }
}

// The family of join circles of CrossingArcs have their centres on x = 5
// and shrink towards the crossing: the lowest point of the join of radius r
// lies at y = -sqrt((30 - r)^2 - 25) - r, 25.8 m below the origin at the
// largest circle and 29.3 m at r = 12. A short straight guide across x = 5
// at y = -29.29 comes within its clearance of the joins of radius about
// 11.5 to 12.5 m; an island clearance of radius R keeps out the larger
// circles down to one that falls with R. So from the largest circle down,
// the joins miss the island clearance, keep it in a window above the
// guide's band, miss the guide in the band, and keep both below it. As R
// sweeps the top of the window across the band's top by 0.05 mm at a time,
// the window holds a step or none (the steps are 1 mm apart): the first
// step that keeps the clearances lies in the window or below the band.
TEST_F(CrossingArcs, TheSearchFindsTheStepThatTryingEveryStepFindsWhereTheClearancesKeepInTwoWindows)
{
    ArcEdgeClass bar;
    bar.SetRadius(StraightRadius);
    bar.StartPoint().SetX(4.9);
    bar.StartPoint().SetY(-29.29);
    bar.EndPoint().SetX(5.1);
    bar.EndPoint().SetY(-29.29);
    PathGuide g;
    g.edge = &bar;
    g.clearance = 0.05;
    const auto fit = [&](double island, JoinSearch search) {
        return FitLeftTurnJoin(a, d, x1, x2, g, std::nullopt, island, search);
    };
    // The join of the island clearance alone: the largest that keeps it.
    const auto islandOnly = [&](double island) {
        return FitLeftTurnJoin(a, d, x1, x2, std::nullopt, std::nullopt, island).join;
    };
    // The island clearance at which the window closes: above it, the two
    // together find the join of the island clearance alone, in the window;
    // below it, a join below the band.
    double low = 28.6, high = 28.9;
    ASSERT_TRUE(fit(low, JoinSearch::Skip).join && islandOnly(low));
    ASSERT_EQ(fit(low, JoinSearch::Skip).join->radius, islandOnly(low)->radius);
    ASSERT_TRUE(fit(high, JoinSearch::Skip).join && islandOnly(high));
    ASSERT_LT(fit(high, JoinSearch::Skip).join->radius, islandOnly(high)->radius - 0.5);
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        const LeftTurnJoinFit both = fit(mid, JoinSearch::Skip);
        const std::optional<LeftTurnCircle> alone = islandOnly(mid);
        (both.join && alone && both.join->radius == alone->radius ? low : high) = mid;
    }
    const double bandTop = islandOnly(low)->radius;
    // How much the island clearance changes per metre of the join's radius.
    const double perMetre = (islandOnly(low + 0.001)->radius - bandTop) / -0.001;
    ASSERT_GT(perMetre, 0);

    int inWindow = 0, belowBand = 0;
    for (int i = -20; i <= 20; ++i) {
        const double island = low + i * 0.00005 / perMetre;
        SCOPED_TRACE(island);
        const LeftTurnJoinFit walk = fit(island, JoinSearch::Walk);
        ExpectSameAsWalk(fit(island, JoinSearch::Skip), walk);
        ASSERT_TRUE(walk.join);
        if (walk.join->radius > bandTop - 0.5)
            ++inWindow;
        else
            ++belowBand;
    }
    EXPECT_GT(inWindow, 0);
    EXPECT_GT(belowBand, 0);
}

// Island clearances whose first step that keeps lies just above the floor
// of a drivable join, or just below it (too tight), by fractions of a step.
TEST_F(CrossingArcs, TheSearchFindsTheStepThatTryingEveryStepFindsJustAboveAndBelowTheFloor)
{
    // The island clearance whose largest keeping circle is the floor.
    double low = 29.5, high = 29.9;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (FitLeftTurnJoin(a, d, x1, x2, std::nullopt, std::nullopt, mid).join ? low : high) = mid;
    }
    const std::optional<LeftTurnCircle> atFloor = FitLeftTurnJoin(a, d, x1, x2, std::nullopt, std::nullopt, low).join;
    ASSERT_TRUE(atFloor);
    ASSERT_LT(atFloor->radius, MinLeftTurnRadius + 0.001);
    int joins = 0, tooTight = 0;
    for (int i = -10; i <= 10; ++i) {
        const double island = low + i * 2e-6;
        SCOPED_TRACE(island);
        const LeftTurnJoinFit walk = FitLeftTurnJoin(a, d, x1, x2, std::nullopt, std::nullopt, island, JoinSearch::Walk);
        ExpectSameAsWalk(FitLeftTurnJoin(a, d, x1, x2, std::nullopt, std::nullopt, island), walk);
        joins += walk.join ? 1 : 0;
        tooTight += walk.tooTight ? 1 : 0;
    }
    EXPECT_GT(joins, 0);
    EXPECT_GT(tooTight, 0);
}

// Crossing arcs of random radii and places, with random guides (arcs and
// straights about the crossing) and island clearances: the search finds
// what trying every step finds.
TEST(LeftTurnJoinSearchTest, RandomCrossingArcsWithGuidesFindWhatTryingEveryStepFinds)
{
    std::mt19937 random(20261214);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    int compared = 0, joins = 0;
    for (int attempt = 0; attempt < 1500 && compared < 150; ++attempt) {
        // Two arcs crossing at x, turning left, d heading left of a.
        const PointRecord x{uniform(-20, 20), uniform(-40, -20), 0};
        const double ra = uniform(12, 45), rd = uniform(12, 45);
        const double headingA = uniform(0, TwoPi), turn = uniform(0.2, 1.4);
        const double headingD = headingA - turn;
        // A left-turning arc heading h at x has its centre to the left of x.
        const auto arcThrough = [&](double heading, double r, double before, double after) {
            const PointRecord c{x.X + r * std::sin(heading - HalfPi), x.Y + r * std::cos(heading - HalfPi), 0};
            const double at = std::atan2(x.X - c.X, x.Y - c.Y);
            return LeftArc{c, r, at + before / r, at - after / r};
        };
        const LeftArc a = arcThrough(headingA, ra, uniform(5, 25), uniform(1, 10));
        const LeftArc d = arcThrough(headingD, rd, uniform(1, 10), uniform(5, 25));
        PointRecord x1, x2;
        if (!Geometry::IntersectArcs(a.centre, a.radius, a.startAngle, a.endAngle, d.centre, d.radius, d.startAngle,
                                     d.endAngle, x1, x2))
            continue;
        ArcEdgeClass guides[2];
        std::optional<PathGuide> g[2];
        for (int i = 0; i < 2; ++i) {
            const PointRecord p{x.X + uniform(-15, 15), x.Y + uniform(-15, 15), 0};
            if (uniform(0, 1) < 0.5) {
                const double b = uniform(0, TwoPi), length = uniform(0.5, 30);
                guides[i].SetRadius(StraightRadius);
                guides[i].StartPoint().SetX(p.X);
                guides[i].StartPoint().SetY(p.Y);
                guides[i].EndPoint().SetX(p.X + length * std::sin(b));
                guides[i].EndPoint().SetY(p.Y + length * std::cos(b));
            } else {
                guides[i].SetRadius(uniform(3, 60));
                guides[i].Centre().SetX(p.X);
                guides[i].Centre().SetY(p.Y);
                const double start = uniform(0, TwoPi);
                guides[i].SetStartAngle(start);
                guides[i].SetEndAngle(start - uniform(0.1, 3));
            }
            if (uniform(0, 1) < 0.8) {
                PathGuide pg;
                pg.edge = &guides[i];
                pg.clearance = uniform(0.05, 1.5);
                pg.centre = ToPointRecord(guides[i].Centre());
                pg.radius = guides[i].Radius() + pg.clearance;
                g[i] = pg;
            }
        }
        const double island = uniform(0, 1) < 0.3 ? 0 : uniform(0.5, 1.0) * std::hypot(x.X, x.Y);
        const LeftTurnJoinFit skip = FitLeftTurnJoin(a, d, x1, x2, g[0], g[1], island);
        const LeftTurnJoinFit walk = FitLeftTurnJoin(a, d, x1, x2, g[0], g[1], island, JoinSearch::Walk);
        SCOPED_TRACE(attempt);
        ExpectSameAsWalk(skip, walk);
        ++compared;
        joins += walk.join ? 1 : 0;
    }
    EXPECT_EQ(compared, 150);
    EXPECT_GT(joins, 20);
}

// Arcs of millions of metres (kerbs and approach curves entered as
// straights) crossing 30 m from the centre at half a radian, each with a
// straight guide 1 m to its left that ends 60 m short of the crossing: the
// join's largest circle, touching the arrival arc 2 km upstream, is some
// kilometres, and the search finds the join in a few thousand steps
// of the millions below it. The join keeps both clearances and the circle
// one step larger misses one.
TEST(LeftTurnJoinSearchTest, ArcsOfMillionsOfMetresAreJoinedInAFewThousandSteps)
{
    const PointRecord x{0, -30, 0};
    const auto arc = [&](double heading, double r, double before, double after) {
        const PointRecord c{x.X + r * std::sin(heading - HalfPi), x.Y + r * std::cos(heading - HalfPi), 0};
        const double at = std::atan2(x.X - c.X, x.Y - c.Y);
        return LeftArc{c, r, at + before / r, at - after / r};
    };
    const double headingA = HalfPi, headingD = HalfPi - 0.5;
    const LeftArc a = arc(headingA, 1.4e7, 2000, 100);
    const LeftArc d = arc(headingD, 3.2e7, 100, 2000);
    PointRecord x1, x2;
    ASSERT_TRUE(Geometry::IntersectArcs(a.centre, a.radius, a.startAngle, a.endAngle, d.centre, d.radius, d.startAngle,
                                        d.endAngle, x1, x2));
    // A straight 1 m to the left of a heading through x, from `from` to `to`
    // metres along it.
    const auto wall = [&](ArcEdgeClass& e, double heading, double from, double to) {
        const double lx = std::sin(heading - HalfPi), ly = std::cos(heading - HalfPi);
        e.SetRadius(StraightRadius);
        e.StartPoint().SetX(x.X + from * std::sin(heading) + lx);
        e.StartPoint().SetY(x.Y + from * std::cos(heading) + ly);
        e.EndPoint().SetX(x.X + to * std::sin(heading) + lx);
        e.EndPoint().SetY(x.Y + to * std::cos(heading) + ly);
    };
    ArcEdgeClass wallA, wallD;
    wall(wallA, headingA, -2000, -60);
    wall(wallD, headingD, 60, 2000);
    PathGuide ga, gd;
    ga.edge = &wallA;
    gd.edge = &wallD;
    ga.clearance = gd.clearance = 0.999;
    const LeftTurnJoinFit fit = FitLeftTurnJoin(a, d, x1, x2, ga, gd, 0);
    ASSERT_TRUE(fit.join);
    EXPECT_LT(fit.stepsTried, 20000);
    const LeftTurnCircle& j = *fit.join;
    const auto touch = [](const LeftArc& e, const PointRecord& c) {
        const double b = std::atan2(c.X - e.centre.X, c.Y - e.centre.Y);
        return PointRecord{e.centre.X + e.radius * std::sin(b), e.centre.Y + e.radius * std::cos(b), 0};
    };
    const auto nearest = [&](const PointRecord& c, double r) {
        return std::min(DistanceToGuide(c, r, touch(a, c), touch(d, c), wallA),
                        DistanceToGuide(c, r, touch(a, c), touch(d, c), wallD));
    };
    EXPECT_GE(nearest(j.centre, j.radius), 0.999 - 1e-6);
    // The family's circle one step larger, on the same side.
    const double larger = j.radius + 0.001;
    PointRecord c1, c2;
    ASSERT_TRUE(Geometry::IntersectCircles(a.centre, a.radius - larger, d.centre, d.radius - larger, c1, c2));
    const PointRecord& c = std::hypot(c1.X - j.centre.X, c1.Y - j.centre.Y) < std::hypot(c2.X - j.centre.X, c2.Y - j.centre.Y) ? c1 : c2;
    EXPECT_LT(nearest(c, larger), 0.999 - 1e-6);
}

TEST(DistanceToGuideTest, NearestPointsOfAJoinArcAndAGuide)
{
    // Join arc of radius 10 about the origin from bearing Pi/2 anticlockwise
    // to 0 (the quarter in the north-east).
    const PointRecord o{0, 0, 0};
    const PointRecord t1{10, 0, 0};
    const PointRecord t2{0, 10, 0};
    ArcEdgeClass concentric;  // radius 12, the same quarter
    concentric.SetRadius(12);
    concentric.SetStartAngle(HalfPi);
    concentric.SetEndAngle(0);
    ArcEdgeClass opposite;  // radius 12, the south-west quarter only
    opposite.SetRadius(12);
    opposite.SetStartAngle(1.5 * Pi);
    opposite.SetEndAngle(Pi);
    ArcEdgeClass line;  // the straight x = 13 from y = -5 to y = 5
    line.SetRadius(StraightRadius);
    line.StartPoint().SetX(13);
    line.StartPoint().SetY(-5);
    line.EndPoint().SetX(13);
    line.EndPoint().SetY(5);
    struct Case {
        const ArcEdgeClass* guide;
        double distance;
    } cases[] = {{&concentric, 2}, {&opposite, std::hypot(10.0, 12.0)}, {&line, 3}};
    for (const Case& c : cases)
        EXPECT_NEAR(DistanceToGuide(o, 10, t1, t2, *c.guide), c.distance, 1e-9);
}

} // namespace
} // namespace tolve
