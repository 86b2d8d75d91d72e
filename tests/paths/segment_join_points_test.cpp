// Join points of a finished path: where arrival element 1, the circulating
// element and the departure element meet, with their angles and lengths.

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/constants.h"
#include "geometry/path_builders.h"
#include "model/roundabout_data.h"
#include "paths/segment_join_points.h"

namespace tolve {
namespace {

using geometry_test::AtBearing;
using geometry_test::Pt;

constexpr double Tol = 1e-9;
const double R2 = std::sqrt(2.0);

void ExpectAt(const PointClass& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.X(), x, tol);
    EXPECT_NEAR(p.Y(), y, tol);
}

// Leg 1 approached heading north (bearing 0), leg 2 at bearing 270 (its
// departing traffic heads east) and leg 3 at bearing 180 (departing north).
struct JoinFixture : ::testing::Test {
    RoundaboutDataClass data;
    VehiclePathClass path;

    void SetUp() override
    {
        const double bearings[] = {0, 270, 180};
        for (double b : bearings) {
            data.AddLeg();
            data.Leg(data.NoOfLegs())->SetLegType(3);
            data.Leg(data.NoOfLegs())->SetLegBearing(b);
        }
        path.SetFromLeg(1);
        path.SetToLeg(2);
    }

    ArcEdgeClass& Add(EdgeListClass& list)
    {
        list.AddArcEdge();
        return *list.ArcEdge(list.NoOfArcs());
    }
    ArcEdgeClass& A() { return *path.ArrivalSegments().ArcEdge(1); }
    ArcEdgeClass& C() { return *path.CirSegments().ArcEdge(1); }
    ArcEdgeClass& D() { return *path.DepartSegments().ArcEdge(1); }

    void ArrivalStraight(double x1, double y1, double x2, double y2)
    {
        ArcEdgeClass& a = Add(path.ArrivalSegments());
        a.SetRadius(StraightRadius);
        a.StartPoint() = Pt(x1, y1);
        a.EndPoint() = Pt(x2, y2);
        path.SetArrivalSegmentType(3);
    }
    void ArrivalArc(int16_t kind, double cx, double cy, double r)
    {
        ArcEdgeClass& a = Add(path.ArrivalSegments());
        a.Centre() = Pt(cx, cy);
        a.SetRadius(r);
        a.SetCurveType(kind);
        path.SetArrivalSegmentType(kind);
    }
    void CirculatingArc(double cx, double cy, double r)
    {
        ArcEdgeClass& c = Add(path.CirSegments());
        c.Centre() = Pt(cx, cy);
        c.SetRadius(r);
        path.SetCirSegmentType(1);
    }
    void CirculatingStraight(double x1, double y1, double x2, double y2)
    {
        ArcEdgeClass& c = Add(path.CirSegments());
        c.SetRadius(StraightRadius);
        c.StartPoint() = Pt(x1, y1);
        c.EndPoint() = Pt(x2, y2);
        path.SetCirSegmentType(3);
    }
    void DepartureArc(int16_t kind, double cx, double cy, double r)
    {
        ArcEdgeClass& d = Add(path.DepartSegments());
        d.Centre() = Pt(cx, cy);
        d.SetRadius(r);
        path.SetDepartSegmentType(kind);
    }
    void DepartureStraight(double x1, double y1, double x2, double y2)
    {
        ArcEdgeClass& d = Add(path.DepartSegments());
        d.SetRadius(StraightRadius);
        d.StartPoint() = Pt(x1, y1);
        d.EndPoint() = Pt(x2, y2);
        path.SetDepartSegmentType(3);
    }
};

TEST_F(JoinFixture, StraightArrivalMeetsTheCirculatingArcAtTheFootOfThePerpendicular)
{
    ArrivalStraight(-3, -100, -3, -9);
    CirculatingArc(0, 0, 10);
    DepartureArc(1, 20, 20, 10);
    ASSERT_TRUE(CalcSegmentJoinPoints(data, path));

    // The foot lies 3 m (the miss) from the circulating centre; the upstream end stays.
    ExpectAt(A().StartPoint(), -3, -100);
    ExpectAt(A().EndPoint(), -3, 0);
    EXPECT_NEAR(A().Length(), 100, Tol);
    EXPECT_NEAR(A().StartAngle(), 0, Tol);
    EXPECT_NEAR(A().EndAngle(), 0, Tol);

    // The departure arc turns left onto bearing 90 (leg 2's departure direction).
    ExpectAt(D().StartPoint(), 20 - 10 / R2, 20 - 10 / R2);
    ExpectAt(D().EndPoint(), 20, 10);
    EXPECT_NEAR(D().StartAngle(), 5 * Pi / 4, Tol);
    EXPECT_NEAR(D().EndAngle(), Pi, Tol);
    EXPECT_NEAR(D().Length(), 10 * Pi / 4, 1e-6);

    // Clockwise on the circulating circle from bearing 270 to bearing 45.
    ExpectAt(C().StartPoint(), -10, 0);
    ExpectAt(C().EndPoint(), 10 / R2, 10 / R2);
    EXPECT_NEAR(C().EndAngle(), 3 * Pi / 2, Tol);
    EXPECT_NEAR(C().StartAngle(), Pi / 4, Tol);
    EXPECT_NEAR(C().Length(), 10 * 3 * Pi / 4, 1e-6);

    // A second call on the unchanged path sets the same values.
    const VehiclePathClass once = path;
    ASSERT_TRUE(CalcSegmentJoinPoints(data, path));
    for (int part = 0; part < 3; ++part) {
        const ArcEdgeClass& x = part == 0 ? A() : part == 1 ? C() : D();
        const ArcEdgeClass& y = part == 0 ? *once.ArrivalSegments().ArcEdge(1)
                              : part == 1 ? *once.CirSegments().ArcEdge(1)
                                          : *once.DepartSegments().ArcEdge(1);
        ExpectAt(x.StartPoint(), y.StartPoint().X(), y.StartPoint().Y(), 1e-9);
        ExpectAt(x.EndPoint(), y.EndPoint().X(), y.EndPoint().Y(), 1e-9);
        EXPECT_NEAR(x.Length(), y.Length(), 1e-9);
        EXPECT_NEAR(x.StartAngle(), y.StartAngle(), 1e-9);
        EXPECT_NEAR(x.EndAngle(), y.EndAngle(), 1e-9);
    }
}

// Arrival arcs: without approach curves the upstream end moves to where the
// arc runs along the approach direction (north); with approach curves the
// builder's start stays.
TEST_F(JoinFixture, ArrivalArcEnds)
{
    struct Case {
        int16_t kind;
        bool approachCurve;
        double cx, cy, r;
        double sx, sy, ex, ey;
        double startAngle, endAngle, length;
    };
    const double e45 = 10 / R2;
    const Case cases[] = {
        {1, false, -20, -20, 10, -10, -20, -20 + e45, -20 + e45, Pi / 2, Pi / 4, 10 * Pi / 4},
        {1, true, -20, -20, 10, -20 + 10 * std::sin(2 * Pi / 3), -20 + 10 * std::cos(2 * Pi / 3), -20 + e45,
         -20 + e45, 2 * Pi / 3, Pi / 4, 10 * (2 * Pi / 3 - Pi / 4)},
        {2, false, 0, -5, 30, -30, -5, 0, 25, 0, 3 * Pi / 2, 30 * Pi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " curve " << c.approachCurve);
        data = RoundaboutDataClass();
        SetUp();
        if (c.approachCurve)
            data.Leg(1)->EntReverseCurveList().AddReverseCurve();
        path = VehiclePathClass();
        path.SetFromLeg(1);
        path.SetToLeg(2);
        ArrivalArc(c.kind, c.cx, c.cy, c.r);
        A().StartPoint() = c.approachCurve ? AtBearing(c.cx, c.cy, c.r, 2 * Pi / 3) : Pt(123, 456);
        A().SetStartAngle(2 * Pi / 3);
        CirculatingArc(0, 0, 10);
        DepartureArc(1, 20, 20, 10);
        ASSERT_TRUE(CalcSegmentJoinPoints(data, path));
        ExpectAt(A().StartPoint(), c.sx, c.sy);
        ExpectAt(A().EndPoint(), c.ex, c.ey);
        EXPECT_NEAR(A().StartAngle(), c.startAngle, Tol);
        EXPECT_NEAR(A().EndAngle(), c.endAngle, Tol);
        EXPECT_NEAR(A().Length(), c.length, 1e-6);
    }
}

TEST_F(JoinFixture, RightTurningDepartureEndsAlongTheExitLeg)
{
    ArrivalStraight(-3, -100, -3, -9);
    CirculatingArc(0, 0, 10);
    DepartureArc(2, 20, -40, 50);  // the circulating circle lies inside it
    D().StartPoint() = Pt(7, 7);
    ASSERT_TRUE(CalcSegmentJoinPoints(data, path));
    // Heading east at the downstream end: bearing 0 from the centre.
    ExpectAt(D().EndPoint(), 20, 10);
    EXPECT_NEAR(std::remainder(D().StartAngle(), 2 * Pi), 0, Tol);
    const double toCentre = std::atan2(-20.0, 40.0) + 2 * Pi;  // bearing from (20, -40) to (0, 0)
    EXPECT_NEAR(D().EndAngle(), toCentre, Tol);
    ExpectAt(D().StartPoint(), 20 + 50 * std::sin(toCentre), -40 + 50 * std::cos(toCentre));
    EXPECT_NEAR(D().Length(), 50 * (2 * Pi - toCentre), 1e-6);
}

// The three parts of a straight path in line: arrival, circulating and
// departure straights meet at the circulating straight's ends.
TEST_F(JoinFixture, StraightsNextToACirculatingStraightMeetAtItsEnds)
{
    path.SetToLeg(3);
    ArrivalStraight(0, -100, 0, -12);
    CirculatingStraight(0, -10, 0, 10);
    DepartureStraight(0, 12, 0, 110);
    ASSERT_TRUE(CalcSegmentJoinPoints(data, path));
    ExpectAt(A().EndPoint(), 0, -10);
    EXPECT_NEAR(A().Length(), 90, Tol);
    ExpectAt(C().StartPoint(), 0, -10);
    ExpectAt(C().EndPoint(), 0, 10);
    EXPECT_NEAR(C().Length(), 20, Tol);
    EXPECT_NEAR(C().StartAngle(), 0, Tol);
    EXPECT_NEAR(C().EndAngle(), 0, Tol);
    ExpectAt(D().StartPoint(), 0, 10);
    ExpectAt(D().EndPoint(), 0, 110);
    EXPECT_NEAR(D().Length(), 100, Tol);
}

// An arc next to a circulating straight ends where its circle points at the
// straight's end.
TEST_F(JoinFixture, ArcsNextToACirculatingStraightTurnTowardsItsEnds)
{
    ArrivalArc(1, -20, -20, 10);
    CirculatingStraight(-20 + 10 / R2, -20 + 10 / R2, 12, 12);
    DepartureArc(1, 20, 20, 10 * R2 - 10);
    ASSERT_TRUE(CalcSegmentJoinPoints(data, path));
    ExpectAt(A().EndPoint(), -20 + 10 / R2, -20 + 10 / R2);
    EXPECT_NEAR(D().StartAngle(), 5 * Pi / 4, Tol);
    EXPECT_NEAR(C().StartAngle(), Pi / 4, Tol);
    EXPECT_NEAR(C().EndAngle(), Pi / 4, Tol);
    EXPECT_GT(C().Length(), 0);
}

TEST_F(JoinFixture, AnEmptyPartOrAnUnknownTypeIsRefused)
{
    ArrivalStraight(-3, -100, -3, -9);
    DepartureArc(1, 20, 20, 10);
    const VehiclePathClass before = path;
    EXPECT_FALSE(CalcSegmentJoinPoints(data, path));  // no circulating element
    ExpectAt(A().EndPoint(), -3, -9);
    EXPECT_EQ(A().Length(), 0);
    EXPECT_EQ(D().Length(), 0);

    CirculatingArc(0, 0, 10);
    path.SetCirSegmentType(2);
    EXPECT_FALSE(CalcSegmentJoinPoints(data, path));
    ExpectAt(A().EndPoint(), -3, -9);

    // A departure type it does not know: the arrival part is written, the rest stays.
    path.SetCirSegmentType(1);
    path.SetDepartSegmentType(0);
    EXPECT_FALSE(CalcSegmentJoinPoints(data, path));
    ExpectAt(A().EndPoint(), -3, 0);
    EXPECT_EQ(D().Length(), 0);
    EXPECT_EQ(C().Length(), 0);
}

} // namespace
} // namespace tolve
