/*
 * Tests GenerateRoundaboutLayout, which turns a RoundaboutDataClass into a
 * RoundaboutGeometryClass. The result holds the central island, dashed lane circles and road
 * markings, plus one edge container per leg with only the sides its leg type asks for. Every test
 * with legs runs CalcLegIntersectPoints on the data first. The cases cover an empty roundabout,
 * circulating lane counts including those below one, regenerating into the same layout, and
 * failure messages, which go to the optional prompt and are not shown when it is null.
 */
#include <vector>

#include <gtest/gtest.h>

#include "layout/layout_driver.h"
#include "geometry/layout_containers.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "model/reverse_curve.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"

namespace tolve {
namespace {

// A full circle about the origin has StartAngle 2π to 14 decimals, EndAngle 0, colour 0, width 1,
// curve type 0 and zero length. Of its points, only the start X and end Y are checked against 0.
void ExpectFullCircle(const ArcEdgeClass& c, double radius, int16_t lineType)
{
    EXPECT_EQ(c.Centre().X(), 0);
    EXPECT_EQ(c.Centre().Y(), 0);
    EXPECT_DOUBLE_EQ(c.Radius(), radius);
    EXPECT_EQ(c.StartAngle(), 6.28318530717958);
    EXPECT_EQ(c.EndAngle(), 0);
    EXPECT_EQ(c.Color(), 0);
    EXPECT_EQ(c.LineType(), lineType);
    EXPECT_EQ(c.LineWidth(), 1);
    EXPECT_EQ(c.CurveType(), 0);
    EXPECT_EQ(c.Length(), 0);
    EXPECT_EQ(c.StartPoint().X(), 0);
    EXPECT_EQ(c.EndPoint().Y(), 0);
}

TEST(LayoutDriverTest, RoundaboutWithoutLegs)
{
    // Default data gives an island of radius 10 and a road marking at 17, the outer circle of a 7
    // m circulating width.
    RoundaboutDataClass data;
    RoundaboutGeometryClass layout;
    GenerateRoundaboutLayout(data, layout, nullptr);
    const RoundaboutGeometryClass& g = layout;
    EXPECT_EQ(g.NoOfLegs(), 0);
    const CentreAreaEdgeListClass& c = g.CentreAreaEdges();
    ASSERT_EQ(c.CentreIsland().NoOfArcs(), 1);
    EXPECT_EQ(c.CentreIsland().NoOfLines(), 0);
    ExpectFullCircle(*c.CentreIsland().ArcEdge(1), 10, LayoutStyle::Solid);
    EXPECT_EQ(c.LaneMarkings().NoOfArcs(), 0);
    ASSERT_EQ(c.RoadMarkings().NoOfArcs(), 1);
    ExpectFullCircle(*c.RoadMarkings().ArcEdge(1), 17, LayoutStyle::Solid);
    EXPECT_EQ(c.KerbingEdges().NoOfArcs(), 0);
    EXPECT_EQ(c.BoundaryLineEdges().NoOfArcs(), 0);
}

// One circulating-area setup holds island radius rc, width w, lane count n and the radii expected
// for its dashed lane circles.
struct LaneCase {
    double rc;
    double w;
    int16_t n;
    std::vector<double> radii;
};

TEST(LayoutDriverTest, CirculatingLaneCircles)
{
    // Lane circle k sits at rc + w·k/n for k = 1 … n − 1. That gives 10 + 12/3 = 14 and 10 + 24/3
    // = 18, and 15 + 8/2 = 19. A single lane gives no circle.
    const LaneCase cases[] = {
        {10, 7, 1, {}},
        {10, 12, 3, {14, 18}},
        {15, 8, 2, {19}},
        {10, 7, 0, {}},   // from a project file: reads as one lane
        {10, 7, -2, {}},  // no circle and no division for a count below 1
    };
    for (const LaneCase& lc : cases) {
        SCOPED_TRACE(lc.n);
        RoundaboutDataClass data;
        RoundaboutGeometryClass layout;
        CentreAreaClass& area = data.CentreArea();
        area.SetCentreIslandRadius(lc.rc);
        area.SetCirculatingRoadWidth(lc.w);
        area.SetNoOfCirculatingLanes(lc.n);
        GenerateRoundaboutLayout(data, layout, nullptr);
        const EdgeListClass& lanes = layout.CentreAreaEdges().LaneMarkings();
        // The count is asserted before the loop indexes the list, so a missing circle stops the
        // case instead of reading past the end.
        ASSERT_EQ(lanes.NoOfArcs(), static_cast<int16_t>(lc.radii.size()));
        EXPECT_EQ(lanes.NoOfLines(), 0);
        for (size_t k = 0; k < lc.radii.size(); ++k)
            ExpectFullCircle(*lanes.ArcEdge(static_cast<int16_t>(k + 1)), lc.radii[k], LayoutStyle::Dashed);
        ExpectFullCircle(*layout.CentreAreaEdges().CentreIsland().ArcEdge(1), lc.rc,
                         LayoutStyle::Solid);
    }
}

TEST(LayoutDriverTest, CirculatingLaneCountBelowOneLaysOutLegsAsOneLane)
{
    // A two-lane entry and exit: their lane and centre lines aim at circles
    // that divide the circulating width by the lane count.
    auto generate = [](int16_t n, RoundaboutDataClass& data, RoundaboutGeometryClass& layout) {
        data.CentreArea().SetCirculatingRoadWidth(10);
        data.CentreArea().SetNoOfCirculatingLanes(n);
        data.AddLeg();
        LegClass& leg = *data.Leg(1);
        // Leg type 3 builds both sides; the EveryLeg test below shows type 1 builds only the entry
        // and type 2 only the exit.
        leg.SetLegType(3);
        leg.SetEntRoadWidth(8);
        leg.SetExitRoadWidth(8);
        leg.SetEntNoOfLanes(2);
        leg.SetExitNoOfLanes(2);
        // The leg intersect points are computed from the leg settings before the layout is
        // generated.
        CalcLegIntersectPoints(data);
        GenerateRoundaboutLayout(data, layout, nullptr);
    };
    RoundaboutDataClass oneData;
    RoundaboutGeometryClass one;
    generate(1, oneData, one);
    // This is the reference: the same leg laid out around exactly one circulating lane.
    const LegEdgeListClass& want = *one.LegEdges(1);
    for (int16_t n : {0, -1}) {
        SCOPED_TRACE(n);
        RoundaboutDataClass data;
        RoundaboutGeometryClass layout;
        ASSERT_NO_THROW(generate(n, data, layout));
        const LegEdgeListClass& got = *layout.LegEdges(1);
        ASSERT_EQ(got.NoOfEntLaneMarkingCurves(), 1);
        ASSERT_EQ(got.NoOfExitLaneMarkingCurves(), 1);
        // These are the five lists aimed at circles that depend on the lane count: the entry lane
        // line, the entry centre line, both entry lane centre lines and the exit lane line. Each
        // must equal the one-lane layout exactly in radius and start point.
        const EdgeListClass* g[] = {got.EntLaneMarkings(1), &got.EntCentreLine(), &got.EntInnerLaneCentreLine(),
                                    &got.EntOuterLaneCentreLine(), got.ExitLaneMarkings(1)};
        const EdgeListClass* w[] = {want.EntLaneMarkings(1), &want.EntCentreLine(), &want.EntInnerLaneCentreLine(),
                                    &want.EntOuterLaneCentreLine(), want.ExitLaneMarkings(1)};
        for (size_t k = 0; k < 5; ++k) {
            ASSERT_EQ(g[k]->NoOfArcs(), w[k]->NoOfArcs()) << k;
            for (int16_t a = 1; a <= g[k]->NoOfArcs(); ++a) {
                EXPECT_EQ(g[k]->ArcEdge(a)->Radius(), w[k]->ArcEdge(a)->Radius()) << k;
                EXPECT_EQ(g[k]->ArcEdge(a)->StartPoint().X(), w[k]->ArcEdge(a)->StartPoint().X()) << k;
                EXPECT_EQ(g[k]->ArcEdge(a)->StartPoint().Y(), w[k]->ArcEdge(a)->StartPoint().Y()) << k;
            }
        }
        // A count below one draws no circulating lane circle either.
        EXPECT_EQ(layout.CentreAreaEdges().LaneMarkings().NoOfArcs(), 0);
    }
}

// Checks a side the leg type leaves out: it has no edges, lane lines or centre lines, and each of
// its curve types is 1.
void ExpectEmptyLeg(const LegEdgeListClass& e, bool entry, bool exit)
{
    if (entry) {
        EXPECT_EQ(e.EntRightEdges().NoOfArcs() + e.EntRightEdges().NoOfLines(), 0);
        EXPECT_EQ(e.EntLeftEdges().NoOfArcs() + e.EntLeftEdges().NoOfLines(), 0);
        EXPECT_EQ(e.NoOfEntLaneMarkingCurves(), 0);
        EXPECT_EQ(e.EntCentreLine().NoOfArcs(), 0);
        EXPECT_EQ(e.EntInnerLaneCentreLine().NoOfArcs(), 0);
        EXPECT_EQ(e.EntOuterLaneCentreLine().NoOfArcs(), 0);
        EXPECT_EQ(e.EntRightCurveType(), 1);
        EXPECT_EQ(e.EntLeftCurveType(), 1);
        EXPECT_EQ(e.EntCentreLineCurveType(), 1);
    }
    if (exit) {
        EXPECT_EQ(e.ExitRightEdges().NoOfArcs() + e.ExitRightEdges().NoOfLines(), 0);
        EXPECT_EQ(e.ExitLeftEdges().NoOfArcs() + e.ExitLeftEdges().NoOfLines(), 0);
        EXPECT_EQ(e.NoOfExitLaneMarkingCurves(), 0);
        EXPECT_EQ(e.ExitRightCurveType(), 1);
        EXPECT_EQ(e.ExitLeftCurveType(), 1);
    }
}

TEST(LayoutDriverTest, EveryLegGetsItsContainerAndOnlyItsOwnSides)
{
    RoundaboutDataClass data;
    RoundaboutGeometryClass layout;
    // Leg k gets type k − 1 at bearing 90·(k − 1). Type 0 builds neither side, 1 the entry only, 2
    // the exit only and 3 both.
    const double bearings[] = {0, 90, 180, 270};
    const int16_t types[] = {0, 1, 2, 3};
    for (int k = 0; k < 4; ++k) {
        data.AddLeg();
        data.Leg(data.NoOfLegs())->SetLegBearing(bearings[k]);
        data.Leg(data.NoOfLegs())->SetLegType(types[k]);
    }
    CalcLegIntersectPoints(data);
    GenerateRoundaboutLayout(data, layout, nullptr);
    const RoundaboutGeometryClass& g = layout;
    ASSERT_EQ(g.NoOfLegs(), 4);
    ExpectEmptyLeg(*g.LegEdges(1), true, true);
    ExpectEmptyLeg(*g.LegEdges(2), false, true);
    // The built entry of leg 2 has arcs, while its exit stays empty.
    EXPECT_GT(g.LegEdges(2)->EntRightEdges().NoOfArcs(), 0);
    EXPECT_GT(g.LegEdges(2)->EntLeftEdges().NoOfArcs(), 0);
    ExpectEmptyLeg(*g.LegEdges(3), true, false);
    EXPECT_GT(g.LegEdges(3)->ExitRightEdges().NoOfArcs(), 0);
    EXPECT_GT(g.LegEdges(3)->ExitLeftEdges().NoOfArcs(), 0);
    EXPECT_GT(g.LegEdges(4)->EntRightEdges().NoOfArcs(), 0);
    EXPECT_GT(g.LegEdges(4)->ExitRightEdges().NoOfArcs(), 0);
}

TEST(LayoutDriverTest, SecondRunReplacesTheFirst)
{
    RoundaboutDataClass data;
    RoundaboutGeometryClass layout;
    data.CentreArea().SetCirculatingRoadWidth(12);
    data.CentreArea().SetNoOfCirculatingLanes(3);
    for (double b : {0.0, 120.0, 240.0}) {
        data.AddLeg();
        data.Leg(data.NoOfLegs())->SetLegBearing(b);
        data.Leg(data.NoOfLegs())->SetLegType(3);
    }
    CalcLegIntersectPoints(data);
    GenerateRoundaboutLayout(data, layout, nullptr);
    RoundaboutGeometryClass first;
    // A copy is needed because the second run rewrites layout in place; comparing layout with
    // itself would always pass.
    layout.CopyDataTo(first);
    GenerateRoundaboutLayout(data, layout, nullptr);
    const RoundaboutGeometryClass& second = layout;

    ASSERT_EQ(second.NoOfLegs(), first.NoOfLegs());
    // Compares two lists arc by arc for exact equality of radius, both angles, start X and end Y.
    const auto sameList = [](const EdgeListClass& a, const EdgeListClass& b) {
        ASSERT_EQ(a.NoOfArcs(), b.NoOfArcs());
        ASSERT_EQ(a.NoOfLines(), b.NoOfLines());
        for (int16_t k = 1; k <= a.NoOfArcs(); ++k) {
            EXPECT_EQ(a.ArcEdge(k)->Radius(), b.ArcEdge(k)->Radius());
            EXPECT_EQ(a.ArcEdge(k)->StartAngle(), b.ArcEdge(k)->StartAngle());
            EXPECT_EQ(a.ArcEdge(k)->EndAngle(), b.ArcEdge(k)->EndAngle());
            EXPECT_EQ(a.ArcEdge(k)->StartPoint().X(), b.ArcEdge(k)->StartPoint().X());
            EXPECT_EQ(a.ArcEdge(k)->EndPoint().Y(), b.ArcEdge(k)->EndPoint().Y());
        }
    };
    const CentreAreaEdgeListClass& c1 = first.CentreAreaEdges();
    const CentreAreaEdgeListClass& c2 = second.CentreAreaEdges();
    sameList(c1.CentreIsland(), c2.CentreIsland());
    sameList(c1.LaneMarkings(), c2.LaneMarkings());
    sameList(c1.RoadMarkings(), c2.RoadMarkings());
    // Three circulating lanes give two dashed lane circles, at a third and two thirds of the 12 m
    // width.
    EXPECT_EQ(c2.LaneMarkings().NoOfArcs(), 2);
    // Three two-way legs: give-way, splitter nose and kerb arc each.
    EXPECT_EQ(c2.RoadMarkings().NoOfArcs(), 9);
    // Every leg's four edge lists keep the same counts and values, so the second run neither
    // appends to nor leaves behind anything of the first.
    for (int16_t i = 1; i <= second.NoOfLegs(); ++i) {
        sameList(first.LegEdges(i)->EntRightEdges(), second.LegEdges(i)->EntRightEdges());
        sameList(first.LegEdges(i)->EntLeftEdges(), second.LegEdges(i)->EntLeftEdges());
        sameList(first.LegEdges(i)->ExitRightEdges(), second.LegEdges(i)->ExitRightEdges());
        sameList(first.LegEdges(i)->ExitLeftEdges(), second.LegEdges(i)->ExitLeftEdges());
    }
}

// Four two-way legs whose approach curves are too flat for any line's centre
// to be found: every line of every leg fails at every curve.
void AddFailingLegs(RoundaboutDataClass& data)
{
    for (double b : {0.0, 90.0, 180.0, 270.0}) {
        data.AddLeg();
        LegClass& leg = *data.Leg(data.NoOfLegs());
        leg.SetLegBearing(b);
        leg.SetLegType(3);
        for (int c = 0; c < 3; ++c) {
            leg.EntReverseCurveList().AddReverseCurve();
            // Each leg gets three reverse curves with radii of 10^6 m on both sides.
            leg.EntReverseCurve(leg.NoOfEntReverseCurves())->SetRightRadius(1e6);
            leg.EntReverseCurve(leg.NoOfEntReverseCurves())->SetLeftRadius(1e6);
        }
    }
}

TEST(LayoutDriverTest, OneGenerationShowsAMessageOnceAndTheScratchLayoutNone)
{
    RoundaboutDataClass data;
    AddFailingLegs(data);
    RecordingPrompt prompt;
    CalcLegIntersectPoints(data);
    RoundaboutGeometryClass layout;
    GenerateRoundaboutLayout(data, layout, &prompt);
    // Although every line of all four legs fails, one generation shows exactly one message, with
    // this text and title.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Error: Cannot determine lane marking geometry for reverse curve");
    EXPECT_EQ(prompt.messages[0].title, "Unexpected Error");
    // The failing centre line still holds four arcs, one more than the three reverse curves, so
    // generation carries on past the failure.
    EXPECT_EQ(layout.LegEdges(4)->EntCentreLine().NoOfArcs(), 4);
    GenerateRoundaboutLayout(data, layout, &prompt);
    // A second generation with the prompt shows the message again, once more.
    EXPECT_EQ(prompt.messages.size(), 2u);
    GenerateRoundaboutLayout(data, layout, nullptr);
    // With a null prompt the failure is not shown, and the recorded count stays at two.
    EXPECT_EQ(prompt.messages.size(), 2u);
}

} // namespace
} // namespace tolve
