#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/layout_containers.h"
#include "geometry/run_time_error.h"
#include "layout/entry_edges.h"
#include "layout/entry_lane_lines.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "layout_fixtures.h"

namespace tolve {
namespace {

using LayoutTest::ExpectPoint;
using LayoutTest::ExpectSameElements;

// The defaults of a new leg, N 1.
using EntryLinesFixture = LayoutTest::LegSideFixture<&BuildEntEdges, &GenerateEntLaneLines>;

TEST_F(EntryLinesFixture, DefaultLegCentreLines)
{
    Build();
    EXPECT_EQ(edges.NoOfEntLaneMarkingCurves(), 0);
    const EdgeListClass* lists[] = {&edges.EntCentreLine(), &edges.EntInnerLaneCentreLine(),
                                    &edges.EntOuterLaneCentreLine()};
    EXPECT_EQ(edges.EntCentreLineCurveType(), 1);
    EXPECT_EQ(edges.EntInnerCentreLineCurveType(), 1);
    EXPECT_EQ(edges.EntOuterCentreLineCurveType(), 1);
    for (const EdgeListClass* list : lists) {
        ASSERT_EQ(list->NoOfArcs(), 1);
        ASSERT_EQ(list->NoOfLines(), 1);
        const ArcEdgeClass& a = *list->ArcEdge(1);
        EXPECT_EQ(a.CurveType(), 1);
        ExpectPoint(a.Centre(), -52.478, -35.714);
        EXPECT_NEAR(a.Radius(), 49.978, 0.0005);
        ExpectPoint(a.StartPoint(), -6.719, -15.616);
        ExpectPoint(a.EndPoint(), -2.5, -35.714);
        EXPECT_NEAR(a.StartAngle(), 1.5708, 0.00005);
        EXPECT_NEAR(a.EndAngle(), 1.1569, 0.00005);
        EXPECT_EQ(a.LineType(), 4);
        EXPECT_EQ(a.LineWidth(), 1);
        EXPECT_EQ(a.Color(), 0);
        const LineEdgeClass& l = *list->LineEdge(1);
        ExpectPoint(l.StartPoint(), -2.5, -35.714);
        ExpectPoint(l.EndPoint(), -2.5, -85.714);
        EXPECT_EQ(l.LineType(), 4);
    }
}

TEST_F(EntryLinesFixture, TwoLanesTwoCirculatingLanes)
{
    area.SetNoOfCirculatingLanes(2);
    leg.SetEntNoOfLanes(2);
    Build();
    ASSERT_EQ(edges.NoOfEntLaneMarkingCurves(), 1);
    const EdgeListClass& lane = *edges.EntLaneMarkings(1);
    const EdgeListClass& centre = edges.EntCentreLine();
    ASSERT_EQ(lane.NoOfArcs(), 1);
    ASSERT_EQ(centre.NoOfArcs(), 1);
    // Same geometry, different line types.
    EXPECT_EQ(lane.ArcEdge(1)->LineType(), 1);
    EXPECT_EQ(lane.LineEdge(1)->LineType(), 1);
    EXPECT_EQ(centre.ArcEdge(1)->LineType(), 4);
    EXPECT_EQ(lane.ArcEdge(1)->Radius(), centre.ArcEdge(1)->Radius());
    EXPECT_EQ(lane.ArcEdge(1)->StartPoint().X(), centre.ArcEdge(1)->StartPoint().X());
    EXPECT_EQ(edges.EntLaneMarkingCurveType(1), edges.EntCentreLineCurveType());

    // Position points a quarter, half and three quarters of the way.
    const double fractions[] = {0.25, 0.5, 0.75};
    const EdgeListClass* lists[] = {&edges.EntInnerLaneCentreLine(), &centre, &edges.EntOuterLaneCentreLine()};
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(lists[k]->NoOfArcs(), 1);
        const double x = tR.X + (tL.X - tR.X) * fractions[k];
        const double y = tR.Y + (tL.Y - tR.Y) * fractions[k];
        ExpectPoint(lists[k]->ArcEdge(1)->EndPoint(), x, y, 1e-9);
    }
    // Inner aims at Rc + W/4, outer at Rc + 3W/4: their centres lie that far
    // plus their radius from O.
    const ArcEdgeClass& inner = *edges.EntInnerLaneCentreLine().ArcEdge(1);
    const ArcEdgeClass& outer = *edges.EntOuterLaneCentreLine().ArcEdge(1);
    EXPECT_NEAR(std::hypot(inner.Centre().X(), inner.Centre().Y()), inner.Radius() + 11.75, 1e-6);
    EXPECT_NEAR(std::hypot(outer.Centre().X(), outer.Centre().Y()), outer.Radius() + 15.25, 1e-6);
}

TEST_F(EntryLinesFixture, RegenerationKeepsExactlyNMinusOneLaneLines)
{
    area.SetNoOfCirculatingLanes(2);
    leg.SetEntNoOfLanes(4);
    Build();
    Build();
    EXPECT_EQ(edges.NoOfEntLaneMarkingCurves(), 3);
    leg.SetEntNoOfLanes(2);
    Build();
    EXPECT_EQ(edges.NoOfEntLaneMarkingCurves(), 1);
    EXPECT_EQ(edges.EntCentreLine().NoOfArcs(), 1);
}

TEST_F(EntryLinesFixture, LaneCountBelowOneBuildsNoLines)
{
    area.SetNoOfCirculatingLanes(2);
    leg.SetEntNoOfLanes(3);
    Build();
    for (int16_t lanes : {0, -1}) {
        leg.SetEntNoOfLanes(lanes);
        area.SetNoOfCirculatingLanes(lanes == 0 ? 0 : 2);
        EXPECT_NO_THROW(Build()) << lanes;
        EXPECT_EQ(edges.NoOfEntLaneMarkingCurves(), 0);
        EXPECT_EQ(edges.EntCentreLine().NoOfArcs(), 0);
        EXPECT_EQ(edges.EntInnerLaneCentreLine().NoOfArcs(), 0);
        EXPECT_EQ(edges.EntOuterLaneCentreLine().NoOfLines(), 0);
        // The edges themselves are still built.
        EXPECT_EQ(edges.EntRightEdges().NoOfArcs(), 1);
    }
}

TEST_F(EntryLinesFixture, CirculatingLaneCountBelowOneReadsAsOne)
{
    // A count of 0 or below (only possible from a project file) divides
    // nothing by zero: the lines are those of one circulating lane.
    leg.SetEntNoOfLanes(3);
    area.SetNoOfCirculatingLanes(1);
    Build();
    const LegEdgeListClass one = edges;
    for (int16_t n : {0, -2}) {
        area.SetNoOfCirculatingLanes(n);
        ASSERT_NO_THROW(Build()) << n;
        ASSERT_EQ(edges.NoOfEntLaneMarkingCurves(), 2) << n;
        const EdgeListClass* got[] = {edges.EntLaneMarkings(1), edges.EntLaneMarkings(2), &edges.EntCentreLine(),
                                      &edges.EntInnerLaneCentreLine(), &edges.EntOuterLaneCentreLine()};
        const EdgeListClass* want[] = {one.EntLaneMarkings(1), one.EntLaneMarkings(2), &one.EntCentreLine(),
                                       &one.EntInnerLaneCentreLine(), &one.EntOuterLaneCentreLine()};
        for (size_t i = 0; i < 5; ++i) {
            // With one circulating lane the lane lines aim at the outer
            // circle itself and may be stored empty; the centre lines are built.
            const std::string what = std::to_string(n) + " line " + std::to_string(i);
            ExpectSameElements(*got[i], *want[i], what);
            if (i >= 2) {
                ASSERT_EQ(got[i]->NoOfArcs(), 1) << what;
            }
        }
    }
}

TEST_F(EntryLinesFixture, StraightOrCurveThreshold)
{
    // All lines start at one point just outside the outer circle.
    struct Case {
        double outside;
        int16_t curveType;
    } cases[] = {{0.0004, 3}, {0.0006, 1}};
    for (const Case& c : cases) {
        const PointRecord p{0, -(17 + c.outside), 0};
        GenerateEntLaneLines(area, leg, edges, p, p);
        ASSERT_EQ(edges.EntCentreLine().NoOfArcs(), 1);
        EXPECT_EQ(edges.EntCentreLine().ArcEdge(1)->CurveType(), c.curveType) << c.outside;
        EXPECT_EQ(edges.EntCentreLineCurveType(), 1);
    }
}

TEST_F(EntryLinesFixture, PositionInsideOuterCircleGivesFiftyMetreStraight)
{
    // Outside the target circle (13.5), inside the outer circle (17).
    const PointRecord p{5, -15, 0};
    GenerateEntLaneLines(area, leg, edges, p, p);
    const EdgeListClass& c = edges.EntCentreLine();
    ASSERT_EQ(c.NoOfArcs(), 1);
    const ArcEdgeClass& a = *c.ArcEdge(1);
    EXPECT_EQ(a.CurveType(), 3);
    EXPECT_EQ(a.Radius(), StraightRadius);
    EXPECT_EQ(a.StartAngle(), 0);
    EXPECT_EQ(a.EndAngle(), 0);
    const double y = -std::sqrt(17.0 * 17.0 - 25.0);
    ExpectPoint(a.StartPoint(), 5, y, 1e-9);
    ExpectPoint(a.EndPoint(), 5, y - 50, 1e-9);
    ExpectPoint(c.LineEdge(1)->EndPoint(), 5, y - 100, 1e-9);
    EXPECT_EQ(edges.EntCentreLineCurveType(), 1);
}

TEST_F(EntryLinesFixture, NoTangentCircleGivesStraightToFarPoint)
{
    // Inside the target circle: no tangent circle; the straight runs from the
    // first crossing to Ro + 50 upstream of the position point.
    const PointRecord p{5, -10, 0};
    GenerateEntLaneLines(area, leg, edges, p, p);
    const EdgeListClass& c = edges.EntCentreLine();
    ASSERT_EQ(c.NoOfArcs(), 1);
    EXPECT_EQ(c.ArcEdge(1)->CurveType(), 3);
    EXPECT_EQ(edges.EntCentreLineCurveType(), 1);
    ExpectPoint(c.ArcEdge(1)->StartPoint(), 5, -std::sqrt(17.0 * 17.0 - 25.0), 1e-9);
    ExpectPoint(c.ArcEdge(1)->EndPoint(), 5, -77, 1e-9);
    ExpectPoint(c.LineEdge(1)->EndPoint(), 5, -127, 1e-9);
}

TEST_F(EntryLinesFixture, LineMissingOuterCircleIsStoredEmpty)
{
    // n 1, N 3: lane line 2 aims at Rc + 2W = 24; its position point lies
    // inside that circle and its straight course misses the outer circle.
    leg.SetEntNoOfLanes(3);
    const PointRecord p{20, 0, 0};
    GenerateEntLaneLines(area, leg, edges, p, p);
    ASSERT_EQ(edges.NoOfEntLaneMarkingCurves(), 2);
    EXPECT_EQ(edges.EntLaneMarkings(2)->NoOfArcs(), 0);
    EXPECT_EQ(edges.EntLaneMarkings(2)->NoOfLines(), 0);
    EXPECT_EQ(edges.EntLaneMarkingCurveType(2), 1);
}

} // namespace
} // namespace tolve
