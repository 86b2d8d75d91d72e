// The left-turn join of crossing arrival and departure arcs: the worked
// layout of Figure 6.2, corners too sharp for a car to turn round, the guide
// clearance, the fallback to the arcs' ends and the distance to a guide
// element.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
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
        int pathsBefore;  // of each type, before joins were kept to a car's turn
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
            EXPECT_EQ(list.NoOfVPaths(), c.pathsBefore - refused) << type;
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
