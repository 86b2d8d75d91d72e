/*
 * Checks the lane lines drawn on the exit side of a leg. The fixture builds the exit edges, which
 * leave the touch points tR and tL, then GenerateExitLaneLines places lane lines between those
 * points: 2 exit lanes give 1 line, 3 give 2 and 4 give 3. Each lane line is a list holding a
 * curve into the roundabout and a final line, with its own curve type. Worked examples pin
 * coordinates to 0.5 mm. Further cases cover equal spacing, lane counts below two, circulating
 * counts below one and the cut-off between a straight and a curve.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/layout_containers.h"
#include "geometry/run_time_error.h"
#include "layout/exit_edges.h"
#include "layout/exit_lane_lines.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "layout_fixtures.h"

namespace tolve {
namespace {

using LayoutTest::ExpectPoint;
using LayoutTest::ExpectSameElements;

using ExitLinesFixture = LayoutTest::LegSideFixture<&BuildExitEdges, &GenerateExitLaneLines>;

TEST_F(ExitLinesFixture, ExampleA_LeftTurningLaneLine)
{
    area.SetNoOfCirculatingLanes(2);
    leg.SetExitNoOfLanes(2);
    Build();
    ASSERT_EQ(edges.NoOfExitLaneMarkingCurves(), 1);
    EXPECT_EQ(edges.ExitLaneMarkingCurveType(1), 1);
    const EdgeListClass& lane = *edges.ExitLaneMarkings(1);
    ASSERT_EQ(lane.NoOfArcs(), 1);
    ASSERT_EQ(lane.NoOfLines(), 1);
    const ArcEdgeClass& a = *lane.ArcEdge(1);
    // The arc ends due west of its centre, since 77.438 − 74.938 = 2.5. EndAngle 4.7124 is 3π/2,
    // the bearing of west, and StartAngle 5.0895 is the bearing of the start point from the
    // centre.
    ExpectPoint(a.Centre(), 77.438, -42.716);
    EXPECT_NEAR(a.Radius(), 74.938, 0.0005);
    ExpectPoint(a.StartPoint(), 7.765, -15.123);
    ExpectPoint(a.EndPoint(), 2.5, -42.716);
    EXPECT_NEAR(a.StartAngle(), 5.0895, 0.00005);
    EXPECT_NEAR(a.EndAngle(), 4.7124, 0.00005);
    EXPECT_EQ(a.CurveType(), 0);
    EXPECT_EQ(a.LineType(), 1);
    EXPECT_EQ(a.LineWidth(), 1);
    EXPECT_EQ(a.ArcDirection(), 2);
    // The line carries on 50 m due south from the arc's end, from y −42.716 to −92.716.
    ExpectPoint(lane.LineEdge(1)->StartPoint(), 2.5, -42.716);
    ExpectPoint(lane.LineEdge(1)->EndPoint(), 2.5, -92.716);
    EXPECT_EQ(lane.LineEdge(1)->LineType(), 1);
}

TEST_F(ExitLinesFixture, ExampleC_RightTurningLaneLine)
{
    area.SetNoOfCirculatingLanes(2);
    leg.SetExitNoOfLanes(2);
    // A 15 m exit offset bends the lane line the other way: curve type 2 and ArcDirection 1
    // instead of 1 and 2.
    leg.SetExitOffset(15);
    Build();
    ASSERT_EQ(edges.NoOfExitLaneMarkingCurves(), 1);
    EXPECT_EQ(edges.ExitLaneMarkingCurveType(1), 2);
    const EdgeListClass& lane = *edges.ExitLaneMarkings(1);
    ASSERT_EQ(lane.NoOfArcs(), 1);
    const ArcEdgeClass& a = *lane.ArcEdge(1);
    // Here the angles swap: StartAngle π/2 is the bearing of the end point, due east of the centre
    // since −56.894 + 74.394 = 17.5. EndAngle 1.36 is the bearing of the start point (15.853,
    // −6.139).
    ExpectPoint(a.Centre(), -56.894, -21.706);
    EXPECT_NEAR(a.Radius(), 74.394, 0.0005);
    ExpectPoint(a.StartPoint(), 15.853, -6.139);
    ExpectPoint(a.EndPoint(), 17.5, -21.706);
    EXPECT_NEAR(a.StartAngle(), 1.5708, 0.00005);
    EXPECT_NEAR(a.EndAngle(), 1.3600, 0.00005);
    EXPECT_EQ(a.ArcDirection(), 1);
    ExpectPoint(lane.LineEdge(1)->EndPoint(), 17.5, -71.706);
}

TEST_F(ExitLinesFixture, ExampleD_StraightAndEmptyLaneLines)
{
    leg.SetExitOffset(12);
    leg.SetExitRoadWidth(8);
    leg.SetExitRightRadius(5);
    leg.SetExitLeftRadius(10);
    leg.SetExitNoOfLanes(3);
    Build();
    ASSERT_EQ(edges.NoOfExitLaneMarkingCurves(), 2);
    EXPECT_EQ(edges.ExitLaneMarkingCurveType(1), 1);
    const EdgeListClass& first = *edges.ExitLaneMarkings(1);
    ASSERT_EQ(first.NoOfArcs(), 1);
    const ArcEdgeClass& a = *first.ArcEdge(1);
    EXPECT_EQ(a.Radius(), StraightRadius);
    // The straight starts on the outer circle (14.667² + 8.596² ≈ 17²) and runs 50 m south, the
    // bearing π given as its StartAngle.
    ExpectPoint(a.StartPoint(), 14.667, -8.596);
    ExpectPoint(a.EndPoint(), 14.667, -58.596);
    EXPECT_EQ(a.StartAngle(), Pi);
    EXPECT_EQ(a.LineType(), 1);
    ExpectPoint(first.LineEdge(1)->EndPoint(), 14.667, -108.596);
    // Lane line 2 misses the outer circle: stored, but empty.
    EXPECT_EQ(edges.ExitLaneMarkingCurveType(2), 1);
    EXPECT_EQ(edges.ExitLaneMarkings(2)->NoOfArcs(), 0);
    EXPECT_EQ(edges.ExitLaneMarkings(2)->NoOfLines(), 0);
}

TEST_F(ExitLinesFixture, PositionPointsDivideTheSegmentEqually)
{
    area.SetNoOfCirculatingLanes(4);
    leg.SetExitNoOfLanes(4);
    leg.SetExitRoadWidth(12);
    PointRecord tR;
    PointRecord tL;
    BuildExitEdges(area, leg, edges, tR, tL);
    GenerateExitLaneLines(area, leg, edges, tR, tL);
    ASSERT_EQ(edges.NoOfExitLaneMarkingCurves(), 3);
    for (int16_t j = 1; j <= 3; ++j) {
        const EdgeListClass& lane = *edges.ExitLaneMarkings(j);
        ASSERT_EQ(lane.NoOfLines(), 1);
        // Lane line j starts at tR + (tL − tR)·j/4, so the three lines sit a quarter, a half and
        // three quarters of the way from tR to tL.
        ExpectPoint(lane.LineEdge(1)->StartPoint(), tR.X + (tL.X - tR.X) * j / 4, tR.Y + (tL.Y - tR.Y) * j / 4,
                    1e-9);
    }
}

TEST_F(ExitLinesFixture, FewerThanTwoLanesLeaveNoLaneLines)
{
    area.SetNoOfCirculatingLanes(2);
    leg.SetExitNoOfLanes(3);
    Build();
    // Two lane lines exist before the loop, so the zero counts below show they are cleared, not
    // merely never made.
    ASSERT_EQ(edges.NoOfExitLaneMarkingCurves(), 2);
    for (int16_t lanes : {1, 0, -1}) {
        leg.SetExitNoOfLanes(lanes);
        area.SetNoOfCirculatingLanes(0);  // never divided by
        EXPECT_NO_THROW(Build()) << lanes;
        EXPECT_EQ(edges.NoOfExitLaneMarkingCurves(), 0) << lanes;
    }
}

TEST_F(ExitLinesFixture, CirculatingLaneCountBelowOneReadsAsOne)
{
    // A count of 0 or below (only possible from a project file) divides
    // nothing by zero: the lane lines are those of one circulating lane.
    leg.SetExitNoOfLanes(3);
    area.SetNoOfCirculatingLanes(1);
    Build();
    // A copy, because Build rewrites edges in place.
    const LegEdgeListClass one = edges;
    for (int16_t n : {0, -2}) {
        area.SetNoOfCirculatingLanes(n);
        ASSERT_NO_THROW(Build()) << n;
        ASSERT_EQ(edges.NoOfExitLaneMarkingCurves(), 2) << n;
        for (int16_t j = 1; j <= 2; ++j)
            ExpectSameElements(*edges.ExitLaneMarkings(j), *one.ExitLaneMarkings(j),
                               std::to_string(n) + " lane line " + std::to_string(j));
    }
}

TEST_F(ExitLinesFixture, StraightOrCurveThreshold)
{
    // A position point just outside the outer circle.
    leg.SetExitNoOfLanes(2);
    area.SetNoOfCirculatingLanes(2);
    struct Case {
        double outside;
        bool straight;
    } cases[] = {{0.0004, true}, {0.0006, false}};
    for (const Case& c : cases) {
        // The outer circle has radius 10 + 7 = 17, so this point lies 0.4 mm or 0.6 mm outside it.
        // Since tR and tL coincide, the single lane line starts there.
        const PointRecord p{0, -(17 + c.outside), 0};
        GenerateExitLaneLines(area, leg, edges, p, p);
        ASSERT_EQ(edges.NoOfExitLaneMarkingCurves(), 1);
        EXPECT_EQ(edges.ExitLaneMarkingCurveType(1), 1);
        ASSERT_EQ(edges.ExitLaneMarkings(1)->NoOfArcs(), 1) << c.outside;
        // At 0.4 mm outside the line still becomes a straight, and at 0.6 mm it becomes a curve,
        // so the cut-off lies between the two.
        EXPECT_EQ(edges.ExitLaneMarkings(1)->ArcEdge(1)->Radius() == StraightRadius, c.straight) << c.outside;
    }
}

} // namespace
} // namespace tolve
