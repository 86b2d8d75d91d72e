#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "layout/road_markings.h"
#include "geometry/layout_containers.h"
#include "layout/layout_driver.h"
#include "model/leg.h"
#include "model/roundabout_data.h"

namespace tolve {
namespace {

constexpr double Ro = 17;  // new central area: 10 + 7
constexpr double Tol = 1e-9;

double Rad(double deg) { return deg * Pi / 180; }

// Outer-circle bearings of one leg in degrees; a negative value leaves that
// edge list empty (the leg cannot supply the point).
struct LegSpec {
    int16_t type;
    double exitLeft = -1;
    double exitRight = -1;
    double entRight = -1;
    double entLeft = -1;
};

void SetOnCircle(PointClass& p, double deg)
{
    p.SetX(Ro * std::sin(Rad(deg)));
    p.SetY(Ro * std::cos(Rad(deg)));
}

void AddEdgeStartingAt(EdgeListClass& list, double deg)
{
    if (deg < 0)
        return;
    list.AddArcEdge();
    SetOnCircle(list.ArcEdge(1)->StartPoint(), deg);
}

// Builds legs and their edge lists by hand and stores the same points as
// the legs' intersection points, so that GetPrevLeg sees this layout.
class RoadMarkingsTest : public ::testing::Test {
protected:
    void Build(const std::vector<LegSpec>& legs)
    {
        for (const LegSpec& s : legs) {
            data.AddLeg();
            LegClass& leg = *data.Leg(data.NoOfLegs());
            leg.SetLegType(s.type);
            geom.AddLegEdges();
            LegEdgeListClass& e = *geom.LegEdges(geom.NoOfLegs());
            AddEdgeStartingAt(e.ExitLeftEdges(), s.exitLeft);
            AddEdgeStartingAt(e.ExitRightEdges(), s.exitRight);
            AddEdgeStartingAt(e.EntRightEdges(), s.entRight);
            AddEdgeStartingAt(e.EntLeftEdges(), s.entLeft);
            if (s.exitLeft >= 0) SetOnCircle(leg.ExitLeftIntPoint(), s.exitLeft);
            if (s.exitRight >= 0) SetOnCircle(leg.ExitRightIntPoint(), s.exitRight);
            if (s.entRight >= 0) SetOnCircle(leg.EntRightIntPoint(), s.entRight);
            if (s.entLeft >= 0) SetOnCircle(leg.EntLeftIntPoint(), s.entLeft);
        }
        GenerateCentreAreaRoadMarkings(data, geom);
    }

    const EdgeListClass& Markings() const
    {
        return geom.CentreAreaEdges().RoadMarkings();
    }

    // Expected arc: from the point at startDeg to the point at endDeg.
    struct Arc {
        double startDeg;
        double endDeg;
        int16_t lineType;
    };

    void ExpectArcs(const std::vector<Arc>& expected) const
    {
        const EdgeListClass& m = Markings();
        ASSERT_EQ(m.NoOfArcs(), static_cast<int16_t>(expected.size()));
        EXPECT_EQ(m.NoOfLines(), 0);
        for (size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(k + 1);
            const ArcEdgeClass& a = *m.ArcEdge(static_cast<int16_t>(k + 1));
            EXPECT_EQ(a.Centre().X(), 0);
            EXPECT_EQ(a.Centre().Y(), 0);
            EXPECT_EQ(a.Radius(), Ro);
            // StartPoint lies at EndAngle and EndPoint at StartAngle.
            EXPECT_NEAR(a.EndAngle(), Rad(expected[k].startDeg), Tol);
            EXPECT_NEAR(a.StartAngle(), Rad(expected[k].endDeg), Tol);
            EXPECT_NEAR(a.StartPoint().X(), Ro * std::sin(Rad(expected[k].startDeg)), Tol);
            EXPECT_NEAR(a.StartPoint().Y(), Ro * std::cos(Rad(expected[k].startDeg)), Tol);
            EXPECT_NEAR(a.EndPoint().X(), Ro * std::sin(Rad(expected[k].endDeg)), Tol);
            EXPECT_NEAR(a.EndPoint().Y(), Ro * std::cos(Rad(expected[k].endDeg)), Tol);
            EXPECT_EQ(a.LineType(), expected[k].lineType);
            EXPECT_EQ(a.Color(), 0);
            EXPECT_EQ(a.LineWidth(), 1);
            EXPECT_EQ(a.CurveType(), 0);
            EXPECT_EQ(a.Length(), 0);
        }
    }

    RoundaboutDataClass data;
    RoundaboutGeometryClass geom;
};

constexpr int16_t Solid = 0;
constexpr int16_t Dashed = 1;

TEST_F(RoadMarkingsTest, NoLegsGiveTheWholeOuterCircle)
{
    Build({});
    ASSERT_EQ(Markings().NoOfArcs(), 1);
    const ArcEdgeClass& c = *Markings().ArcEdge(1);
    EXPECT_EQ(c.Radius(), Ro);
    EXPECT_EQ(c.StartAngle(), 6.28318530717958);
    EXPECT_EQ(c.EndAngle(), 0);
    EXPECT_EQ(c.LineType(), Solid);
    EXPECT_EQ(c.LineWidth(), 1);
    EXPECT_EQ(c.StartPoint().X(), 0);
    EXPECT_EQ(c.EndPoint().Y(), 0);
}

TEST_F(RoadMarkingsTest, SingleEntryOnlyLeg)
{
    Build({{1, -1, -1, 170, 190}});
    ExpectArcs({{170, 190, Dashed}, {190, 170, Solid}});
}

TEST_F(RoadMarkingsTest, SingleExitOnlyLeg)
{
    Build({{2, 160, 175}});
    ExpectArcs({{175, 160, Solid}});
}

TEST_F(RoadMarkingsTest, TwoWayLegAndEntryOnlyLeg)
{
    Build({{3, 160, 175, 185, 200}, {1, -1, -1, 20, 35}});
    ExpectArcs({{185, 200, Dashed},
                {175, 185, Solid},
                {35, 160, Solid},
                {20, 35, Dashed},
                {200, 20, Solid}});
}

TEST_F(RoadMarkingsTest, OverlappingEntriesGiveAReversedKerbArc)
{
    Build({{1, -1, -1, 100, 130}, {1, -1, -1, 95, 120}});
    // Leg 1 is overlapped by leg 2 (A = 10 deg < B = 30 deg): reversed.
    // Leg 2's previous leg 1 ends at 130 deg, outside leg 2's span: normal.
    ExpectArcs({{100, 130, Dashed}, {100, 120, Solid}, {95, 120, Dashed}, {130, 95, Solid}});
}

TEST_F(RoadMarkingsTest, PreviousLegEndingAtTheFirstPointGivesAnEmptyArc)
{
    // Leg 2 ends exactly where leg 1 begins: a normal arc with equal angles.
    Build({{1, -1, -1, 100, 130}, {1, -1, -1, 80, 100}});
    const ArcEdgeClass& kerb = *Markings().ArcEdge(2);
    EXPECT_NEAR(kerb.StartAngle(), kerb.EndAngle(), Tol);
    EXPECT_NEAR(kerb.StartAngle(), Rad(100), Tol);
}

TEST_F(RoadMarkingsTest, PreviousExitOnlyLegEndsAtItsExitRightPoint)
{
    Build({{1, -1, -1, 100, 130}, {2, 300, 320}});
    ExpectArcs({{100, 130, Dashed}, {320, 100, Solid}, {130, 300, Solid}});
}

TEST_F(RoadMarkingsTest, ArcsNeedingAMissingPointAreLeftOut)
{
    // Leg 1 two-way without its entry right edge: no give-way and no
    // splitter-nose arc, but its kerb arc (F = L_x) stays. Leg 2's kerb arc
    // ends at leg 1's L_e, which exists.
    Build({{3, 160, 175, -1, 200}, {1, -1, -1, 20, 35}});
    ExpectArcs({{35, 160, Solid}, {20, 35, Dashed}, {200, 20, Solid}});
}

TEST_F(RoadMarkingsTest, MissingLastPointOfPreviousLegDropsTheKerbArc)
{
    // Leg 2 has no entry left edge (L_e): leg 1's kerb arc has no start.
    // Leg 2's own kerb arc is normal, its overlap test lacking Y.
    Build({{1, -1, -1, 100, 130}, {1, -1, -1, 20, -1}});
    ExpectArcs({{100, 130, Dashed}, {130, 20, Solid}});
}

TEST_F(RoadMarkingsTest, LegsWithoutACarriagewayAreSkipped)
{
    // Leg 2 of type 0 and leg 3 of type 7 give no arcs, and leg 1 stays
    // its own previous leg.
    Build({{1, -1, -1, 170, 190}, {0}, {7, 10, 20, 30, 40}});
    ExpectArcs({{170, 190, Dashed}, {190, 170, Solid}});
}

TEST(RoadMarkingsLayoutTest, GeneratedEntryWithoutRightEdgeGetsNoArcs)
{
    // Leg 1 two-way at the defaults; leg 2 an entry whose median-side edge
    // cannot be built (no fillet, base line beyond the outer circle).
    RoundaboutDataClass data;
    RoundaboutGeometryClass layout;
    data.AddLeg();
    data.Leg(1)->SetLegType(3);
    data.AddLeg();
    data.Leg(2)->SetLegType(1);
    data.Leg(2)->SetLegBearing(180);
    data.Leg(2)->SetLegOffset(-40);
    data.Leg(2)->SetEntRightRadius(5);
    CalcLegIntersectPoints(data);
    GenerateRoundaboutLayout(data, layout, nullptr);
    ASSERT_EQ(layout.LegEdges(2)->EntRightEdges().NoOfArcs(), 0);

    // Leg 1: give-way, splitter nose and kerb arc from leg 2's kerb-side
    // point; leg 2 supplies no first point, so it gets no arc of its own.
    const EdgeListClass& m = layout.CentreAreaEdges().RoadMarkings();
    ASSERT_EQ(m.NoOfArcs(), 3);
    const LegEdgeListClass& leg1 = *layout.LegEdges(1);
    const LegEdgeListClass& leg2 = *layout.LegEdges(2);
    EXPECT_EQ(m.ArcEdge(1)->LineType(), 1);
    EXPECT_EQ(m.ArcEdge(2)->LineType(), 0);
    // The kerb arc joins leg 1's first point and leg 2's last point (in the
    // order the overlap test picks).
    const ArcEdgeClass& kerb = *m.ArcEdge(3);
    const double xs[] = {kerb.StartPoint().X(), kerb.EndPoint().X()};
    const double lx = leg1.ExitLeftEdges().ArcEdge(1)->StartPoint().X();
    const double le = leg2.EntLeftEdges().ArcEdge(1)->StartPoint().X();
    EXPECT_TRUE((xs[0] == lx && xs[1] == le) || (xs[0] == le && xs[1] == lx));
}

} // namespace
} // namespace tolve
