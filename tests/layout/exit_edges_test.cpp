/*
 * Checks the exit kerb edges that the leg-side fixture builds through BuildExitEdges, and
 * GenerateExitEdges writing into a full layout. Each case sets the exit offset, width or radii on
 * the leg, calls Build, and compares both edge lists against hand-worked points, angles, curve
 * types and touch points. As on the entry side, each list holds one arc element (a fillet or a
 * straight stored as an arc) followed by a 50 m line leading outward.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/layout_containers.h"
#include "geometry/run_time_error.h"
#include "layout/exit_edges.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "model/roundabout_data.h"
#include "layout_fixtures.h"

namespace tolve {
namespace {

using LayoutTest::ExpectPoint;
using LayoutTest::Turn;

// Expected exit element and outward line.
struct Element {
    // Angles are in radians; the line starts at the element's end point, so only the line's end is
    // given.
    double startX, startY, endX, endY;
    double startAngle, endAngle;
    double lineEndX, lineEndY;
};

// Asserts the one-arc, one-line shape and that exit elements carry curve type 0, where entry
// fillets carry 1.
void ExpectElement(const EdgeListClass& list, const Element& e)
{
    ASSERT_EQ(list.NoOfArcs(), 1);
    ASSERT_EQ(list.NoOfLines(), 1);
    const ArcEdgeClass& a = *list.ArcEdge(1);
    ExpectPoint(a.StartPoint(), e.startX, e.startY);
    ExpectPoint(a.EndPoint(), e.endX, e.endY);
    EXPECT_NEAR(a.StartAngle(), e.startAngle, 0.00005);
    EXPECT_NEAR(a.EndAngle(), e.endAngle, 0.00005);
    EXPECT_EQ(a.CurveType(), 0);
    EXPECT_EQ(a.LineType(), 0);
    EXPECT_EQ(a.LineWidth(), 1);
    EXPECT_EQ(a.Color(), 0);
    EXPECT_EQ(a.Length(), 0);
    const LineEdgeClass& l = *list.LineEdge(1);
    ExpectPoint(l.StartPoint(), e.endX, e.endY);
    ExpectPoint(l.EndPoint(), e.lineEndX, e.lineEndY);
    EXPECT_EQ(l.LineType(), 0);
}

// A new leg: bearing 0, width 5, radii 75.
using ExitFixture = LayoutTest::LegSideFixture<&BuildExitEdges>;

TEST_F(ExitFixture, ExampleA_TwoLeftTurningCurves)
{
    Build();
    EXPECT_EQ(edges.ExitRightCurveType(), 1);
    EXPECT_EQ(edges.ExitLeftCurveType(), 1);
    // Right fillet: base line x = 0 and radius 75, with its centre 85 from O (10 + 75), so y =
    // -sqrt(85² - 75²) = -40; the element ends there and the line runs on to -90.
    ExpectElement(edges.ExitRightEdges(), {3.750, -16.581, 0, -40, 5.0299, 4.7124, 0, -90});
    ExpectElement(edges.ExitLeftEdges(), {14.783, -8.395, 5, -45.431, 5.2289, 4.7124, 5, -95.431});
    const ArcEdgeClass& r = *edges.ExitRightEdges().ArcEdge(1);
    ExpectPoint(r.Centre(), 75, -40);
    EXPECT_EQ(r.Radius(), 75);
    // Direction 2 here, against 1 for the entry fillets and for Example C.
    EXPECT_EQ(r.ArcDirection(), 2);
    EXPECT_NEAR(std::hypot(r.StartPoint().X(), r.StartPoint().Y()), 17, 1e-9);
    // The left centre lies 92 from O (17 + 75), so y = -sqrt(92² - 80²) = -45.431.
    ExpectPoint(edges.ExitLeftEdges().ArcEdge(1)->Centre(), 80, -45.431);
    ExpectPoint(tR, 0, -40);
    ExpectPoint(tL, 5, -45.431);
}

TEST_F(ExitFixture, ExampleB_StraightAfterFillet)
{
    leg.SetExitOffset(8);
    leg.SetExitRightRadius(5);
    Build();
    EXPECT_EQ(edges.ExitRightCurveType(), 1);
    // Radius 5 is below 10, so the edge is a straight starting at (8, -15), on the outer circle
    // since 8² + 15² = 17², and running 50 m; at bearing 0 both its angles are Pi.
    ExpectElement(edges.ExitRightEdges(), {8, -15, 8, -65, Pi, Pi, 8, -115});
    const ArcEdgeClass& r = *edges.ExitRightEdges().ArcEdge(1);
    EXPECT_EQ(r.Radius(), StraightRadius);
    EXPECT_EQ(r.Centre().X(), 0);
    EXPECT_EQ(r.StartAngle(), 0 + Pi);
    ExpectPoint(tR, 8, -15);
}

TEST_F(ExitFixture, ExampleC_TwoRightTurningCurves)
{
    leg.SetExitOffset(15);
    Build();
    EXPECT_EQ(edges.ExitRightCurveType(), 2);
    EXPECT_EQ(edges.ExitLeftCurveType(), 2);
    ExpectElement(edges.ExitRightEdges(), {13.541, -10.278, 15, -25, 1.5708, 1.3732, 15, -75});
    // Right-turning case: the centre lies 65 from O (75 - 10), so y = -sqrt(65² - 60²) = -25.
    ExpectPoint(edges.ExitRightEdges().ArcEdge(1)->Centre(), -60, -25);
    EXPECT_EQ(edges.ExitRightEdges().ArcEdge(1)->ArcDirection(), 1);
    ExpectElement(edges.ExitLeftEdges(), {16.121, 5.397, 20, -18.412, 1.5708, 1.2478, 20, -68.412});
    // The left centre lies 58 from O (75 - 17), so y = -sqrt(58² - 55²) = -18.412.
    ExpectPoint(edges.ExitLeftEdges().ArcEdge(1)->Centre(), -55, -18.412);
    ExpectPoint(tR, 15, -25);
    ExpectPoint(tL, 20, -18.412);
}

TEST_F(ExitFixture, ExampleD_NoFillets)
{
    leg.SetExitOffset(12);
    leg.SetExitRoadWidth(8);
    leg.SetExitRightRadius(5);
    leg.SetExitLeftRadius(10);
    Build();
    EXPECT_EQ(edges.ExitRightCurveType(), 1);
    EXPECT_EQ(edges.ExitLeftCurveType(), 1);
    ExpectElement(edges.ExitRightEdges(), {12, -12.042, 12, -67, Pi, Pi, 12, -117});
    // The left base line at x = 20 misses the outer circle, yet a straight is still built from y =
    // 0, as on the entry side; both straights end at -67, which is 17 + 50.
    ExpectElement(edges.ExitLeftEdges(), {20, 0, 20, -67, Pi, Pi, 20, -117});
    ExpectPoint(tR, 12, -12.042);
    ExpectPoint(tL, 20, 0);
}

TEST_F(ExitFixture, EveryPointTurnsWithTheLeg)
{
    const double offsets[] = {0, 8, 15};
    for (double offset : offsets) {
        // The bearing is reset to 0 because the inner loop leaves it at 200 degrees.
        leg.SetLegBearing(0);
        leg.SetExitOffset(offset);
        // Offset 8 is paired with radius 5 to repeat Example B's straight; the other offsets keep
        // the 75 m fillets.
        leg.SetExitRightRadius(offset == 8 ? 5 : 75);
        Build();
        const LegEdgeListClass base = edges;
        for (double degrees : {45.0, 200.0}) {
            leg.SetLegBearing(degrees);
            Build();
            const double beta = degrees * Pi / 180;
            for (bool isRight : {true, false}) {
                const EdgeListClass& was = isRight ? base.ExitRightEdges() : base.ExitLeftEdges();
                const EdgeListClass& now = isRight ? edges.ExitRightEdges() : edges.ExitLeftEdges();
                ASSERT_EQ(now.NoOfArcs(), 1);
                const PointRecord s = Turn(was.ArcEdge(1)->StartPoint().X(), was.ArcEdge(1)->StartPoint().Y(), beta);
                const PointRecord e = Turn(was.LineEdge(1)->EndPoint().X(), was.LineEdge(1)->EndPoint().Y(), beta);
                ExpectPoint(now.ArcEdge(1)->StartPoint(), s.X, s.Y, 1e-6);
                ExpectPoint(now.LineEdge(1)->EndPoint(), e.X, e.Y, 1e-6);
            }
        }
        // Straight angles are the plain sum beta + Pi, above 2 Pi past 180 degrees.
        if (offset == 8) {
            // With the bearing left at 200 degrees, this expects about 6.632.
            EXPECT_DOUBLE_EQ(edges.ExitRightEdges().ArcEdge(1)->StartAngle(), 200.0 * Pi / 180 + Pi);
        }
    }
}

TEST_F(ExitFixture, StraightOrCurveThreshold)
{
    // The right fillet's touch point lies 40 m from O; the outer circle is
    // placed just inside it.
    struct Case {
        double outside;
        bool straight;
    } cases[] = {{0.0004, true}, {0.0006, false}};
    for (const Case& c : cases) {
        // The outer radius is 10 plus this width, giving 40 - outside; 0.0004 still yields a
        // straight and 0.0006 a fillet.
        area.SetCirculatingRoadWidth(30 - c.outside);
        Build();
        ASSERT_EQ(edges.ExitRightEdges().NoOfArcs(), 1);
        EXPECT_EQ(edges.ExitRightEdges().ArcEdge(1)->Radius() == StraightRadius, c.straight) << c.outside;
        // The leg curve type stays 1 either way.
        EXPECT_EQ(edges.ExitRightCurveType(), 1);
    }
}

TEST_F(ExitFixture, RightBaseLineMissingOuterCircleLeavesEdgeEmpty)
{
    // Offset 20 puts the right base line beyond the 17 m outer circle.
    leg.SetExitOffset(20);
    leg.SetExitRightRadius(5);
    Build();
    EXPECT_EQ(edges.ExitRightCurveType(), 1);
    EXPECT_EQ(edges.ExitRightEdges().NoOfArcs(), 0);
    EXPECT_EQ(edges.ExitRightEdges().NoOfLines(), 0);
    // An empty right edge leaves tR at the origin, while the left edge is still built.
    ExpectPoint(tR, 0, 0, 0);
    EXPECT_EQ(edges.ExitLeftEdges().NoOfArcs(), 1);
}

TEST_F(ExitFixture, EdgeTypesChangeNothing)
{
    Build();
    const LegEdgeListClass kerb = edges;
    leg.SetExitRightEdgeType(2);
    leg.SetExitLeftEdgeType(2);
    Build();
    EXPECT_EQ(kerb.ExitRightEdges().ArcEdge(1)->StartPoint().X(), edges.ExitRightEdges().ArcEdge(1)->StartPoint().X());
    EXPECT_EQ(kerb.ExitLeftEdges().ArcEdge(1)->LineWidth(), edges.ExitLeftEdges().ArcEdge(1)->LineWidth());
}

TEST(ExitEdgesTest, GeneratesIntoTheLayout)
{
    RoundaboutDataClass data;
    RoundaboutGeometryClass layout;
    data.AddLeg();
    // The layout has no leg edges for leg 1 yet, so generation throws.
    EXPECT_THROW(GenerateExitEdges(data, layout, 1), RunTimeError);
    layout.AddLegEdges();
    // Two exit lanes give one lane marking curve, so generation also builds the lane markings.
    data.Leg(1)->SetExitNoOfLanes(2);
    GenerateExitEdges(data, layout, 1);
    EXPECT_EQ(layout.LegEdges(1)->ExitRightEdges().NoOfArcs(), 1);
    EXPECT_EQ(layout.LegEdges(1)->NoOfExitLaneMarkingCurves(), 1);
}

} // namespace
} // namespace tolve
