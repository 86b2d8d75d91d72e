/*
 * Tests of how a leg's four intersection points are filled in. StoreLegIntersectPoints copies them
 * from a hand-made edge layout, and CalcLegIntersectPoints computes them from the roundabout data
 * alone. One test checks which points each leg type receives. One checks the positions for a
 * default two-way leg. One checks that legs yielding no points keep the values they held.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/geometry_points.h"
#include "layout/leg_intersection_points.h"
#include "geometry/layout_containers.h"
#include "layout/layout_driver.h"
#include "model/leg.h"
#include "model/roundabout_data.h"

namespace tolve {
namespace {

// Returns the bearing from the origin to p, converted from radians to degrees; the distance is
// discarded.
double BearingDeg(const PointClass& p)
{
    double d = 0;
    double b = 0;
    Geometry::CalcDistAndBearing(PointRecord{}, PointRecord{p.X(), p.Y(), 0}, d, b);
    return b * 180 / Pi;
}

// Z must be exactly 0: the source start points get z = 5, so this also checks that z is not
// copied.
void ExpectPoint(const PointClass& p, double x, double y)
{
    EXPECT_NEAR(p.X(), x, 0.0005);
    EXPECT_NEAR(p.Y(), y, 0.0005);
    EXPECT_EQ(p.z(), 0);
}

// Which edge lists of a hand-made layout hold an arc, and which points the
// leg then receives.
struct StoreCase {
    // In the cases below, type 1 writes only entry points, 2 only exit points, 3 both, and 0 and 5
    // none.
    int16_t type;
    bool entLeft, entRight, exitLeft, exitRight;  // lists present
    // Each flag covers a pair: entWritten means both entry points, exitWritten both exit points.
    bool entWritten, exitWritten;
};

TEST(LegIntersectPointsTest, PointsAreWrittenOnlyWhenEveryListConcernedHoldsAnArc)
{
    // Example: type 1 with only entLeft present leaves both entry points at -1, so a pair is
    // written only when both its lists hold an arc. Type 1 with all four lists still writes no
    // exit points.
    const StoreCase cases[] = {
        {1, true, true, false, false, true, false},
        {1, true, false, false, false, false, false},
        {1, true, true, true, true, true, false},
        {2, false, false, true, true, false, true},
        {2, true, true, true, false, false, false},
        {3, true, true, true, true, true, true},
        {3, true, true, true, false, false, false},
        {0, true, true, true, true, false, false},
        {5, true, true, true, true, false, false},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " lists " << c.entLeft << c.entRight
                                          << c.exitLeft << c.exitRight);
        RoundaboutDataClass data;
        data.AddLeg();
        data.Leg(1)->SetLegType(c.type);
        RoundaboutGeometryClass generated;
        generated.AddLegEdges();
        LegEdgeListClass& e = *generated.LegEdges(1);
        // Arc 1's start point is the one expected; arc 2 gets x = 99, so reading the wrong arc
        // would show.
        const auto add = [](EdgeListClass& list, bool present, double x, double y) {
            if (!present)
                return;
            list.AddArcEdge();
            list.ArcEdge(1)->StartPoint().SetX(x);
            list.ArcEdge(1)->StartPoint().SetY(y);
            list.ArcEdge(1)->StartPoint().SetZ(5);  // never copied
            list.AddArcEdge();                      // a further arc upstream
            list.ArcEdge(2)->StartPoint().SetX(99);
        };
        add(e.EntLeftEdges(), c.entLeft, 1, 2);
        add(e.EntRightEdges(), c.entRight, 3, 4);
        add(e.ExitLeftEdges(), c.exitLeft, 5, 6);
        add(e.ExitRightEdges(), c.exitRight, 7, 8);

        RoundaboutDataClass target;
        target.AddLeg();
        LegClass& leg = *target.Leg(1);
        // Presetting -1 tells an untouched point apart from one written as 0.
        for (PointClass* p : {&leg.EntLeftIntPoint(), &leg.EntRightIntPoint(), &leg.ExitLeftIntPoint(),
                              &leg.ExitRightIntPoint()}) {
            p->SetX(-1);
            p->SetY(-1);
        }
        // data supplies the leg types, generated the arcs, and target receives the points.
        StoreLegIntersectPoints(data, generated, target);

        ExpectPoint(leg.EntLeftIntPoint(), c.entWritten ? 1 : -1, c.entWritten ? 2 : -1);
        ExpectPoint(leg.EntRightIntPoint(), c.entWritten ? 3 : -1, c.entWritten ? 4 : -1);
        ExpectPoint(leg.ExitLeftIntPoint(), c.exitWritten ? 5 : -1, c.exitWritten ? 6 : -1);
        ExpectPoint(leg.ExitRightIntPoint(), c.exitWritten ? 7 : -1, c.exitWritten ? 8 : -1);
    }
}

TEST(LegIntersectPointsTest, DefaultTwoWayLeg)
{
    RoundaboutDataClass data;
    data.AddLeg();
    LegClass& leg = *data.Leg(1);
    // Type 3 gets both entry and exit points, here from default dimensions.
    leg.SetLegType(3);
    CalcLegIntersectPoints(data);

    // For example, sqrt(14.783² + 8.395²) ≈ 17, matching the radius-17 check below.
    ExpectPoint(leg.ExitLeftIntPoint(), 14.783, -8.395);
    ExpectPoint(leg.ExitRightIntPoint(), 3.750, -16.581);
    const double xl = BearingDeg(leg.ExitLeftIntPoint());
    const double xr = BearingDeg(leg.ExitRightIntPoint());
    const double er = BearingDeg(leg.EntRightIntPoint());
    const double el = BearingDeg(leg.EntLeftIntPoint());
    // The bearings rise strictly from exit left through exit right and entry right to entry left,
    // all between 90 and 270.
    EXPECT_GT(xl, 90);
    EXPECT_LT(xl, xr);
    EXPECT_LT(xr, er);
    EXPECT_LT(er, el);
    EXPECT_LT(el, 270);
    for (const PointClass* p : {&leg.EntLeftIntPoint(), &leg.EntRightIntPoint(), &leg.ExitLeftIntPoint(),
                                &leg.ExitRightIntPoint()})
        EXPECT_NEAR(std::hypot(p->X(), p->Y()), 17, 1e-6);

    // A second call gives the same points.
    const double x = leg.EntLeftIntPoint().X();
    const double y = leg.EntLeftIntPoint().Y();
    // Compared with exact equality, so a repeat call must reproduce the same doubles.
    CalcLegIntersectPoints(data);
    EXPECT_EQ(leg.EntLeftIntPoint().X(), x);
    EXPECT_EQ(leg.EntLeftIntPoint().Y(), y);
}

TEST(LegIntersectPointsTest, LegsWithoutPointsKeepTheirFormerValues)
{
    RoundaboutDataClass data;
    RoundaboutGeometryClass layout;
    data.AddLeg();
    // Type 0 receives no points, so its points stay at their defaults of 0.
    data.Leg(1)->SetLegType(0);
    data.AddLeg();
    // An entry whose median-side edge has no fillet and whose base line
    // misses the outer circle (radius 17): its right edge list stays empty.
    data.Leg(2)->SetLegType(1);
    data.Leg(2)->SetLegOffset(-40);
    data.Leg(2)->SetEntRightRadius(5);
    // This preset must survive, because the empty right list blocks the entry pair.
    data.Leg(2)->EntLeftIntPoint().SetX(1.5);
    data.Leg(2)->EntLeftIntPoint().SetY(2.5);
    GenerateRoundaboutLayout(data, layout, nullptr);
    // These asserts pin down the layout this data produces; the expectations below assume
    // CalcLegIntersectPoints meets the same empty right list.
    ASSERT_EQ(layout.LegEdges(2)->EntRightEdges().NoOfArcs(), 0);
    ASSERT_EQ(layout.LegEdges(2)->EntLeftEdges().NoOfArcs(), 1);
    CalcLegIntersectPoints(data);

    ExpectPoint(data.Leg(1)->EntLeftIntPoint(), 0, 0);
    ExpectPoint(data.Leg(1)->ExitRightIntPoint(), 0, 0);
    ExpectPoint(data.Leg(2)->EntLeftIntPoint(), 1.5, 2.5);
    ExpectPoint(data.Leg(2)->EntRightIntPoint(), 0, 0);
}

} // namespace
} // namespace tolve
