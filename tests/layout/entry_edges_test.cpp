/*
 * Checks the entry kerb edges that the leg-side fixture builds through BuildEntEdges, and the
 * GenerateEntEdges entry point that writes into a full layout. Each test changes the fixture's leg
 * or centre area, calls Build, then reads back the right and left edge lists, the leg curve types
 * and the touch points tR and tL. An edge list holds one arc element, which is either a real
 * fillet or a straight stored as an arc, followed by one 50 m line leading away from the
 * roundabout.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/layout_containers.h"
#include "geometry/run_time_error.h"
#include "layout/entry_edges.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "model/roundabout_data.h"
#include "layout_fixtures.h"

namespace tolve {
namespace {

using LayoutTest::ExpectPoint;
using LayoutTest::Turn;

// A new leg: bearing 0, offsets 0, width 5, radii 50.
using EntryFixture = LayoutTest::LegSideFixture<&BuildEntEdges>;

TEST_F(EntryFixture, DefaultLegGivesTwoEntryCurves)
{
    Build();
    EXPECT_EQ(edges.EntRightCurveType(), 1);
    EXPECT_EQ(edges.EntLeftCurveType(), 1);

    // Right fillet: base line x = 0 and radius 50, with its centre 60 from O (10 + 50), so y =
    // -sqrt(60² - 50²) = -sqrt(1100) = -33.166, which is also the touch point tR.
    const EdgeListClass& right = edges.EntRightEdges();
    ASSERT_EQ(right.NoOfArcs(), 1);
    ASSERT_EQ(right.NoOfLines(), 1);
    const ArcEdgeClass& r = *right.ArcEdge(1);
    EXPECT_EQ(r.CurveType(), 1);
    ExpectPoint(r.Centre(), -50, -33.166);
    EXPECT_DOUBLE_EQ(r.Radius(), 50);
    ExpectPoint(r.StartPoint(), -2.763, -16.774);
    ExpectPoint(r.EndPoint(), 0, -33.166);
    EXPECT_NEAR(r.StartAngle(), 1.5708, 0.00005);
    EXPECT_NEAR(r.EndAngle(), 1.2368, 0.00005);
    EXPECT_EQ(r.Color(), 0);
    EXPECT_EQ(r.LineType(), 0);
    EXPECT_EQ(r.LineWidth(), 1);
    EXPECT_EQ(r.Length(), 0);
    EXPECT_EQ(r.ArcDirection(), 1);
    // The arc starts where it crosses the outer circle, whose radius is 17 with the default centre
    // area.
    EXPECT_NEAR(std::hypot(r.StartPoint().X(), r.StartPoint().Y()), 17, 1e-9);
    // The line runs straight on from the touch point for 50 m, to -33.166 - 50.
    const LineEdgeClass& rl = *right.LineEdge(1);
    ExpectPoint(rl.StartPoint(), 0, -33.166);
    ExpectPoint(rl.EndPoint(), 0, -83.166);
    EXPECT_EQ(rl.LineType(), 0);
    EXPECT_EQ(rl.LineWidth(), 1);

    const EdgeListClass& left = edges.EntLeftEdges();
    ASSERT_EQ(left.NoOfArcs(), 1);
    ASSERT_EQ(left.NoOfLines(), 1);
    // Left fillet: base line x = -5, with its centre 67 from O (17 + 50), so y = -sqrt(67² - 55²)
    // = -38.262.
    const ArcEdgeClass& l = *left.ArcEdge(1);
    EXPECT_EQ(l.CurveType(), 1);
    ExpectPoint(l.Centre(), -55, -38.262);
    EXPECT_DOUBLE_EQ(l.Radius(), 50);
    ExpectPoint(l.StartPoint(), -13.955, -9.708);
    ExpectPoint(l.EndPoint(), -5, -38.262);
    EXPECT_NEAR(l.StartAngle(), 1.5708, 0.00005);
    EXPECT_NEAR(l.EndAngle(), 0.9630, 0.00005);
    ExpectPoint(left.LineEdge(1)->StartPoint(), -5, -38.262);
    ExpectPoint(left.LineEdge(1)->EndPoint(), -5, -88.262);

    ExpectPoint(tR, 0, -33.166);
    ExpectPoint(tL, -5, -38.262);
}

TEST_F(EntryFixture, EveryPointTurnsWithTheLeg)
{
    Build();
    // Copy taken at bearing 0, so every later point must equal this one turned by the new bearing.
    const LegEdgeListClass base = edges;
    for (double degrees : {37.0, 180.0, 291.5}) {
        leg.SetLegBearing(degrees);
        Build();
        // The bearing is set in degrees, but Turn takes radians.
        const double beta = degrees * Pi / 180;
        for (bool isRight : {true, false}) {
            const EdgeListClass& was = isRight ? base.EntRightEdges() : base.EntLeftEdges();
            const EdgeListClass& now = isRight ? edges.EntRightEdges() : edges.EntLeftEdges();
            ASSERT_EQ(now.NoOfArcs(), 1);
            // The arc's start, end and centre and the line's far end cover every point the element
            // stores.
            const PointClass* pairs[][2] = {
                {&was.ArcEdge(1)->StartPoint(), &now.ArcEdge(1)->StartPoint()},
                {&was.ArcEdge(1)->EndPoint(), &now.ArcEdge(1)->EndPoint()},
                {&was.ArcEdge(1)->Centre(), &now.ArcEdge(1)->Centre()},
                {&was.LineEdge(1)->EndPoint(), &now.LineEdge(1)->EndPoint()},
            };
            for (const auto& pair : pairs) {
                const PointRecord t = Turn(pair[0]->X(), pair[0]->Y(), beta);
                ExpectPoint(*pair[1], t.X, t.Y, 1e-6);
            }
        }
    }
}

TEST_F(EntryFixture, TouchPointInsideOuterCircleGivesStraight)
{
    // A base line at x = -12 crosses the outer circle at y = -sqrt(17² - 12²) = -12.042, the
    // asserted start point.
    leg.SetLegOffset(-12);
    leg.SetEntRightRadius(30);
    Build();
    EXPECT_EQ(edges.EntRightCurveType(), 2);
    const EdgeListClass& right = edges.EntRightEdges();
    ASSERT_EQ(right.NoOfArcs(), 1);
    const ArcEdgeClass& r = *right.ArcEdge(1);
    // The leg reports curve type 2, while the element itself is a straight (type 3) with no centre
    // or angles.
    EXPECT_EQ(r.CurveType(), 3);
    EXPECT_EQ(r.Radius(), StraightRadius);
    EXPECT_EQ(r.Centre().X(), 0);
    EXPECT_EQ(r.Centre().Y(), 0);
    ExpectPoint(r.StartPoint(), -12, -12.042);
    ExpectPoint(r.EndPoint(), -12, -29.042);
    EXPECT_EQ(r.StartAngle(), 0);
    EXPECT_EQ(r.EndAngle(), 0);
    ExpectPoint(right.LineEdge(1)->EndPoint(), -12, -79.042);
    ExpectPoint(tR, -12, -12.042);
}

TEST_F(EntryFixture, StraightOrCurveThreshold)
{
    // With the base line through O and rR 50 the touch point lies
    // sqrt(1100) from O; the outer circle is placed just inside it.
    const double touch = std::sqrt(1100.0);
    struct Case {
        double outside;
        int16_t curveType;
    } cases[] = {{0.0004, 3}, {0.0006, 1}};
    for (const Case& c : cases) {
        // The outer radius is 10 plus this width, so the outer circle lies touch - outside from O;
        // 0.0004 still yields a straight and 0.0006 an arc, so the switch lies between them.
        area.SetCirculatingRoadWidth(touch - 10 - c.outside);
        Build();
        ASSERT_EQ(edges.EntRightEdges().NoOfArcs(), 1) << c.outside;
        EXPECT_EQ(edges.EntRightEdges().ArcEdge(1)->CurveType(), c.curveType) << c.outside;
        // Only the element type switches; the leg's right curve type stays 1 in both cases.
        EXPECT_EQ(edges.EntRightCurveType(), 1);
    }
}

TEST_F(EntryFixture, RightEdgeWithoutFillet)
{
    // rR below Rc and the base line 12 m to the left: no fillet either way.
    leg.SetLegOffset(-12);
    leg.SetEntRightRadius(5);
    Build();
    EXPECT_EQ(edges.EntRightCurveType(), 1);
    ASSERT_EQ(edges.EntRightEdges().NoOfArcs(), 1);
    const ArcEdgeClass& r = *edges.EntRightEdges().ArcEdge(1);
    EXPECT_EQ(r.CurveType(), 3);
    ExpectPoint(r.StartPoint(), -12, -12.042);
    // With no fillet the straight runs to y = -67, which is 17 + 50.
    ExpectPoint(r.EndPoint(), -12, -67);
    ExpectPoint(tR, -12, -12.042);

    // A base line that misses the outer circle leaves the right edge empty.
    leg.SetLegOffset(-20);
    // At offset -20 the base line is 20 from O, beyond the 17 m outer circle.
    Build();
    EXPECT_EQ(edges.EntRightCurveType(), 1);
    EXPECT_EQ(edges.EntRightEdges().NoOfArcs(), 0);
    EXPECT_EQ(edges.EntRightEdges().NoOfLines(), 0);
    // With no edge built, tR reads as the origin.
    ExpectPoint(tR, 0, 0, 0);
}

TEST_F(EntryFixture, LeftBaseLineMissingOuterCircle)
{
    // An offset of -15 and a width of 5 put the left base line at x = -20, beyond the outer
    // circle.
    leg.SetLegOffset(-15);
    leg.SetEntLeftRadius(5);
    Build();
    EXPECT_EQ(edges.EntLeftCurveType(), 1);
    const EdgeListClass& left = edges.EntLeftEdges();
    ASSERT_EQ(left.NoOfArcs(), 1);
    const ArcEdgeClass& l = *left.ArcEdge(1);
    EXPECT_EQ(l.CurveType(), 3);
    // Unlike the right edge, the left straight is still built: it starts level with O at y = 0 and
    // runs to -(17 + 50).
    ExpectPoint(l.StartPoint(), -20, 0);
    ExpectPoint(l.EndPoint(), -20, -67);
    ExpectPoint(left.LineEdge(1)->EndPoint(), -20, -117);
    ExpectPoint(tL, -20, 0);
}

TEST_F(EntryFixture, EdgeTypesChangeNothing)
{
    Build();
    const LegEdgeListClass kerb = edges;
    // Edge type 2 alters neither the coordinates nor the line width.
    leg.SetEntRightEdgeType(2);
    leg.SetEntLeftEdgeType(2);
    Build();
    for (bool isRight : {true, false}) {
        const ArcEdgeClass& a = *(isRight ? kerb.EntRightEdges() : kerb.EntLeftEdges()).ArcEdge(1);
        const ArcEdgeClass& b = *(isRight ? edges.EntRightEdges() : edges.EntLeftEdges()).ArcEdge(1);
        EXPECT_EQ(a.StartPoint().X(), b.StartPoint().X());
        EXPECT_EQ(a.EndPoint().Y(), b.EndPoint().Y());
        EXPECT_EQ(a.LineWidth(), b.LineWidth());
    }
}

TEST(EntryEdgesTest, MissingLegEdgesRaiseSubscriptError)
{
    RoundaboutDataClass data;
    RoundaboutGeometryClass layout;
    data.AddLeg();
    // Leg 1 exists in the data, but the layout has no leg edges yet, so generation throws
    // ErrSubscriptOutOfRange.
    try {
        GenerateEntEdges(data, layout, 1);
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), ErrSubscriptOutOfRange);
    }
    layout.AddLegEdges();
    GenerateEntEdges(data, layout, 1);
    EXPECT_EQ(layout.LegEdges(1)->EntRightEdges().NoOfArcs(), 1);
    // Generating into the layout also fills the entry centre line, not only the kerb edges.
    EXPECT_EQ(layout.LegEdges(1)->EntCentreLine().NoOfArcs(), 1);
}

} // namespace
} // namespace tolve
