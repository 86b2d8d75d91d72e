/*
 * These tests check the roundabout's layout steps. Computing leg intersect points only writes
 * points into the leg data, and it never touches or replaces the live layout object. The member
 * calls on RoundaboutClass must give results identical to the free functions
 * CalcLegIntersectPoints and GenerateRoundaboutLayout applied to a copy of the data. The free
 * layout run gets a null prompt. With a recording prompt attached, point calculation stays silent
 * and generating the live layout records exactly one message.
 */
#include <memory>

#include <gtest/gtest.h>

#include "geometry/layout_containers.h"
#include "layout/layout_driver.h"
#include "model/leg.h"
#include "model/reverse_curve.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace {

TEST(RoundaboutLayoutTest, LegIntersectPointsLeaveTheLiveLayoutAlone)
{
    RoundaboutClass rb;
    rb.RoundaboutData().AddLeg();
    rb.RoundaboutData().Leg(1)->SetLegType(1);
    rb.GenerateRoundaboutGeometry();
    // The address taken here is compared after the point calculation, to prove the same layout
    // object is still in place.
    const RoundaboutGeometryClass* before = &rb.RoundaboutGeometry();
    const int16_t arcs = rb.RoundaboutGeometry().CentreAreaEdges().RoadMarkings().NoOfArcs();
    // A single arc on the entry right edge is required, so ArcEdge(1) below is a valid 1-based
    // index.
    ASSERT_EQ(rb.RoundaboutGeometry().LegEdges(1)->EntRightEdges().NoOfArcs(), 1);
    const double x = rb.RoundaboutGeometry().LegEdges(1)->EntRightEdges().ArcEdge(1)->StartPoint().X();

    // This call is expected to write into leg data only. The marking count, the layout address and
    // the arc start point are all checked unchanged afterwards.
    rb.CalcLegIntersectPoints();
    EXPECT_EQ(&rb.RoundaboutGeometry(), before);
    EXPECT_EQ(rb.RoundaboutGeometry().CentreAreaEdges().RoadMarkings().NoOfArcs(), arcs);
    EXPECT_EQ(rb.RoundaboutGeometry().LegEdges(1)->EntRightEdges().ArcEdge(1)->StartPoint().X(), x);
    // The intersect point starts at zero, so a nonzero X shows the call did compute it.
    EXPECT_NE(rb.RoundaboutData().Leg(1)->EntRightIntPoint().X(), 0);
}

TEST(RoundaboutLayoutTest, GeneratesTheSameLayoutAsTheLayoutDriver)
{
    RoundaboutClass rb;
    RoundaboutDataClass& data = rb.RoundaboutData();
    // Three type-3 legs at 0, 120 and 240 degrees, each with one entry reverse curve.
    // Leg(NoOfLegs()) addresses the leg just added, because legs are numbered from 1.
    for (double b : {0.0, 120.0, 240.0}) {
        data.AddLeg();
        data.Leg(data.NoOfLegs())->SetLegBearing(b);
        data.Leg(data.NoOfLegs())->SetLegType(3);
        data.Leg(data.NoOfLegs())->EntReverseCurveList().AddReverseCurve();
    }
    // Points are computed before the layout, and the free-function run below repeats that order.
    rb.CalcLegIntersectPoints();
    rb.GenerateRoundaboutGeometry();

    // The free functions on a copy give the same points and the same layout.
    RoundaboutDataClass fresh;
    data.CopyDataTo(fresh);
    // The copied intersect points are zeroed, so the free CalcLegIntersectPoints must recompute
    // them rather than pass copies through.
    for (int16_t i = 1; i <= 3; ++i) {
        fresh.Leg(i)->EntRightIntPoint().SetX(0);
        fresh.Leg(i)->EntRightIntPoint().SetY(0);
    }
    CalcLegIntersectPoints(fresh);
    RoundaboutGeometryClass layout;
    GenerateRoundaboutLayout(fresh, layout, nullptr);
    for (int16_t i = 1; i <= 3; ++i) {
        // Exact double equality is used, so both routes must do the same arithmetic, not merely
        // close arithmetic.
        EXPECT_EQ(fresh.Leg(i)->EntRightIntPoint().X(), data.Leg(i)->EntRightIntPoint().X());
        EXPECT_EQ(fresh.Leg(i)->EntRightIntPoint().Y(), data.Leg(i)->EntRightIntPoint().Y());
        const EdgeListClass& a = rb.RoundaboutGeometry().LegEdges(i)->EntCentreLine();
        const EdgeListClass& b = layout.LegEdges(i)->EntCentreLine();
        // With one reverse curve per entry, each entry centre line has two arcs.
        ASSERT_EQ(a.NoOfArcs(), 2);
        ASSERT_EQ(a.NoOfArcs(), b.NoOfArcs());
        for (int16_t k = 1; k <= a.NoOfArcs(); ++k) {
            EXPECT_EQ(a.ArcEdge(k)->EndPoint().X(), b.ArcEdge(k)->EndPoint().X());
            EXPECT_EQ(a.ArcEdge(k)->EndPoint().Y(), b.ArcEdge(k)->EndPoint().Y());
        }
    }
    const EdgeListClass& m1 = rb.RoundaboutGeometry().CentreAreaEdges().RoadMarkings();
    const EdgeListClass& m2 = layout.CentreAreaEdges().RoadMarkings();
    // Three legs of this kind give nine road-marking arcs. Their start angles must match one for
    // one.
    ASSERT_EQ(m1.NoOfArcs(), 9);
    ASSERT_EQ(m1.NoOfArcs(), m2.NoOfArcs());
    for (int16_t k = 1; k <= m1.NoOfArcs(); ++k)
        EXPECT_EQ(m1.ArcEdge(k)->StartAngle(), m2.ArcEdge(k)->StartAngle());
}

TEST(RoundaboutLayoutTest, OnlyTheLiveLayoutPromptsAndOnlyOnce)
{
    RoundaboutClass rb;
    RecordingPrompt prompt;
    rb.SetPrompt(&prompt);
    RoundaboutDataClass& data = rb.RoundaboutData();
    // Two opposite type-3 legs, each with two lanes, a road width of 7 and one entry reverse curve
    // whose left and right radii are 1e6.
    for (double b : {0.0, 180.0}) {
        data.AddLeg();
        LegClass& leg = *data.Leg(data.NoOfLegs());
        leg.SetLegBearing(b);
        leg.SetLegType(3);
        leg.SetEntNoOfLanes(2);
        leg.SetEntRoadWidth(7);
        leg.EntReverseCurveList().AddReverseCurve();
        leg.EntReverseCurve(1)->SetRightRadius(1e6);
        leg.EntReverseCurve(1)->SetLeftRadius(1e6);
    }
    rb.CalcLegIntersectPoints();
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_NE(data.Leg(2)->EntRightIntPoint().X(), 0);
    rb.GenerateRoundaboutGeometry();
    // Generating the layout records exactly one message for this setup.
    EXPECT_EQ(prompt.messages.size(), 1u);
}

} // namespace
} // namespace tolve
