// The circulating segment of a path: the nine join cases, the inner
// clearance circle, the shift joins, the retry with the next arrival
// element, and the message of a failed fit.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "geometry/constants.h"
#include "geometry/geometry_tangent_circles.h"
#include "geometry/path_builders.h"
#include "model/process_globals.h"
#include "model/temp_folder.h"
#include "paths/circulating_segments.h"

namespace tolve {
namespace {

using geometry_test::AtBearing;
using geometry_test::Pt;

double Hyp(const PointClass& a, double x, double y) { return std::hypot(a.X() - x, a.Y() - y); }

void ExpectAt(const PointClass& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.X(), x, tol);
    EXPECT_NEAR(p.Y(), y, tol);
}

TEST(InnerClearanceTest, RadiusByPathTypeLanesAndIslandEdge)
{
    struct Case {
        int16_t pathType, lanes, islandEdge;
        double expected;
    };
    const Case cases[] = {
        {1, 2, 1, 11.5}, {2, 2, 2, 11.0}, {1, 1, 0, 10.0}, {2, 3, 7, 10.0},
        // SIOL on two lanes of total width 8: 1 m outside the lane line.
        {3, 2, 1, 15.0}, {3, 2, 2, 15.0}, {3, 2, 0, 15.0},
        // SIOL on one lane keeps the island clearance.
        {3, 1, 1, 11.5}, {3, 1, 2, 11.0},
    };
    for (const Case& c : cases) {
        CentreAreaClass area;
        area.SetCentreIslandRadius(10);
        area.SetCirculatingRoadWidth(8);
        area.SetNoOfCirculatingLanes(c.lanes);
        area.SetCentreIslandEdgeType(c.islandEdge);
        EXPECT_DOUBLE_EQ(InnerClearanceRadius(area, c.pathType), c.expected)
            << c.pathType << " " << c.lanes << " " << c.islandEdge;
    }
}

TEST(InnerClearanceTest, FailureText)
{
    EXPECT_EQ(CirSegmentFailureText(1, 2, 10), "Cannot generate CAL path from leg 2  to  10\rFeature not yet implemented");
    EXPECT_EQ(CirSegmentFailureText(2, 1, 1), "Cannot generate SIIL path from leg 1  to  1\rFeature not yet implemented");
    EXPECT_EQ(CirSegmentFailureText(3, 3, 4), "Cannot generate SIOL path from leg 3  to  4\rFeature not yet implemented");
    EXPECT_EQ(CirSegmentFailureTitle, "Feature not yet implemented");
}

// Island radius 10 m with kerbing, two circulating lanes on 8 m: the CAL
// clearance circle has radius 11.5 m. Leg 1 is approached heading north
// (bearing 0), leg 2 lies east (bearing 270: its departures head east),
// leg 3 north (bearing 180: departures head north), leg 4 west (bearing 90:
// departures head west).
struct CirFixture : ::testing::Test {
    RoundaboutDataClass data;
    RoundaboutGeometryClass layout;
    VehiclePathClass path;
    RecordingPrompt prompt;
    static constexpr double Rcl = 11.5;

    void SetUp() override
    {
        data.CentreArea().SetCentreIslandRadius(10);
        data.CentreArea().SetCirculatingRoadWidth(8);
        data.CentreArea().SetNoOfCirculatingLanes(2);
        data.CentreArea().SetCentreIslandEdgeType(1);
        for (double b : {0.0, 270.0, 180.0, 90.0}) {
            data.AddLeg();
            data.Leg(data.NoOfLegs())->SetLegType(3);
            data.Leg(data.NoOfLegs())->SetLegBearing(b);
            layout.AddLegEdges();
        }
        path.SetFromLeg(1);
        path.SetToLeg(2);
    }

    ArcEdgeClass& Add(EdgeListClass& list)
    {
        list.AddArcEdge();
        return *list.ArcEdge(list.NoOfArcs());
    }
    ArcEdgeClass& A(int16_t i = 1) { return *path.ArrivalSegments().ArcEdge(i); }
    ArcEdgeClass& C() { return *path.CirSegments().ArcEdge(1); }
    ArcEdgeClass& D() { return *path.DepartSegments().ArcEdge(1); }

    // Arrival elements are appended outwards; element 1 sets the type.
    void ArrivalStraight(double x1, double y1, double x2, double y2)
    {
        ArcEdgeClass& a = Add(path.ArrivalSegments());
        a.SetRadius(StraightRadius);
        a.SetCurveType(3);
        a.StartPoint() = Pt(x1, y1);
        a.EndPoint() = Pt(x2, y2);
        a.SetStartAngle(std::atan2(x2 - x1, y2 - y1));
        a.SetEndAngle(a.StartAngle());
        AddIndex();
    }
    // An arc travelled from bearing `from` to bearing `to` about (cx, cy).
    void ArrivalArc(int16_t kind, double cx, double cy, double r, double from, double to)
    {
        geometry_test::AddArc(path.ArrivalSegments(), cx, cy, r, from, to, kind == 2);
        A(path.ArrivalSegments().NoOfArcs()).SetCurveType(kind);
        AddIndex();
    }
    void AddIndex()
    {
        path.AddArrivalCurveIndex();
        const int16_t k = path.NoOfArrivalCurveIndex();
        path.SetArrivalCurveIndex(k, k);
        path.SetArrivalSegmentType(A().CurveType());
    }
    void DepartureArc(int16_t kind, double cx, double cy, double r, double startAngle = 0, double endAngle = 0)
    {
        ArcEdgeClass& d = Add(path.DepartSegments());
        d.Centre() = Pt(cx, cy);
        d.SetRadius(r);
        d.SetStartAngle(startAngle);
        d.SetEndAngle(endAngle);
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
    bool Generate(int16_t pathType = 1) { return GenerateCirSegments(data, layout, path, pathType, &prompt); }

    void ExpectStraight(double x1, double y1, double x2, double y2)
    {
        ASSERT_EQ(path.CirSegments().NoOfArcs(), 1);
        EXPECT_EQ(path.CirSegmentType(), 3);
        EXPECT_EQ(C().Radius(), StraightRadius);
        ExpectAt(C().StartPoint(), x1, y1, 1e-6);
        ExpectAt(C().EndPoint(), x2, y2, 1e-6);
        EXPECT_EQ(C().Color(), 9);
        EXPECT_EQ(C().CurveType(), 0);
    }
    // A clockwise circulating arc whose circle contains the clearance
    // circle (touching it) and is tangent to the circle or line of
    // arrival element 1 and of the departure element.
    void ExpectArcTouchingClearance(double rcl = Rcl)
    {
        ASSERT_EQ(path.CirSegments().NoOfArcs(), 1);
        EXPECT_EQ(path.CirSegmentType(), 1);
        const double r = C().Radius();
        ASSERT_GT(r, 0);
        ASSERT_LT(r, StraightRadius);
        EXPECT_NEAR(Hyp(C().Centre(), 0, 0), r - rcl, 1e-4);
        // The join points lie on the circulating circle.
        EXPECT_NEAR(Hyp(C().StartPoint(), C().Centre().X(), C().Centre().Y()), r, 1e-6);
        EXPECT_NEAR(Hyp(C().EndPoint(), C().Centre().X(), C().Centre().Y()), r, 1e-6);
        ExpectAt(C().StartPoint(), A().EndPoint().X(), A().EndPoint().Y(), 1e-4);
        ExpectAt(C().EndPoint(), D().StartPoint().X(), D().StartPoint().Y(), 1e-4);
    }
};

// ---------------------------------------------------------------------------
// Both straight.

TEST_F(CirFixture, StraightsInLineAreJoinedByOneStraight)
{
    path.SetToLeg(3);
    ArrivalStraight(-3, -100, -3, -15);
    DepartureStraight(-3, 15, -3, 115);
    ASSERT_TRUE(Generate());
    ExpectStraight(-3, -15, -3, 15);
    EXPECT_NEAR(C().Length(), 30, 1e-9);  // the join points are set
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(CirFixture, StraightsInLineAcrossNorthAreJoinedByOneStraight)
{
    // Arrival bearing just below 2 pi, departure just above 0: the same
    // direction to 4 decimals, across the north seam.
    path.SetToLeg(3);
    const PointClass sa = Pt(0, -100);
    const PointClass ea = AtBearing(0, -100, 85, TwoPi - 0.00002);
    ArrivalStraight(sa.X(), sa.Y(), ea.X(), ea.Y());
    const PointClass sd = AtBearing(ea.X(), ea.Y(), 30, TwoPi - 0.00002);
    const PointClass ed = AtBearing(sd.X(), sd.Y(), 100, 0.00002);
    DepartureStraight(sd.X(), sd.Y(), ed.X(), ed.Y());
    ASSERT_TRUE(Generate());
    ExpectStraight(ea.X(), ea.Y(), sd.X(), sd.Y());
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(CirFixture, ParallelStraightsOffsetFailWithoutAMessage)
{
    path.SetToLeg(3);
    ArrivalStraight(-3, -100, -3, -15);
    DepartureStraight(3, 15, 3, 115);
    EXPECT_FALSE(Generate());
    EXPECT_EQ(path.CirSegments().NoOfArcs(), 0);
    EXPECT_EQ(path.ArrivalSegments().NoOfArcs(), 0);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(CirFixture, CrossingStraightsGetTheCircleTouchingBothAndTheClearanceCircle)
{
    ArrivalStraight(-14, -100, -14, -15);
    DepartureStraight(15, 14, 115, 14);
    ASSERT_TRUE(Generate());
    // Centre (-14 + R, 14 - R) at R - Rcl from the roundabout centre.
    const double r = (14 * std::sqrt(2.0) - Rcl) / (std::sqrt(2.0) - 1);
    EXPECT_NEAR(C().Radius(), r, 1e-6);
    ExpectAt(C().Centre(), -14 + r, 14 - r, 1e-6);
    ExpectArcTouchingClearance();
    ExpectAt(A().EndPoint(), -14, 14 - r, 1e-6);
    ExpectAt(D().StartPoint(), -14 + r, 14, 1e-6);
}

TEST_F(CirFixture, AFailedFitIsReportedOncePerAttemptAndEveryArrivalElementDrops)
{
    // Lines that cut through the clearance circle: no circle touches all three.
    ArrivalStraight(-3, -100, -3, -15);
    ArrivalStraight(-3, -200, -3, -100);
    ArrivalStraight(-3, -300, -3, -200);
    DepartureStraight(15, 3, 115, 3);
    EXPECT_FALSE(Generate());
    ASSERT_EQ(prompt.messages.size(), 3u);
    for (const RecordingPrompt::Message& m : prompt.messages) {
        EXPECT_EQ(m.text, CirSegmentFailureText(1, 1, 2));
        EXPECT_EQ(m.title, "Feature not yet implemented");
    }
    EXPECT_EQ(path.ArrivalSegments().NoOfArcs(), 0);
    EXPECT_EQ(path.CirSegments().NoOfArcs(), 0);
    // Two drops with an element left behind: 1, 2, 3 became -1, 0, 1.
    ASSERT_EQ(path.NoOfArrivalCurveIndex(), 3);
    EXPECT_EQ(path.ArrivalCurveIndex(1), -1);
    EXPECT_EQ(path.ArrivalCurveIndex(2), 0);
    EXPECT_EQ(path.ArrivalCurveIndex(3), 1);
}

TEST_F(CirFixture, WithoutAPromptAFailedFitGoesToTheErrorLog)
{
    const std::filesystem::path saved = UserDataFolder();
    const std::filesystem::path folder = FreshTestFolder("tolve_cir_");
    SetUserDataFolder(folder);
    ArrivalStraight(-3, -100, -3, -15);
    DepartureStraight(15, 3, 115, 3);
    EXPECT_FALSE(GenerateCirSegments(data, layout, path, 2, nullptr));
    SetUserDataFolder(saved);
    const std::string log = ReadBytes(folder / "error.log");
    std::filesystem::remove_all(folder);
    EXPECT_NE(log.find("Cannot generate SIIL path from leg 1  to  2"), std::string::npos) << log;
    EXPECT_NE(log.find("GenerateCirSegments"), std::string::npos);
}

TEST_F(CirFixture, ASilentRunWritesAFailedFitToTheErrorLogEvenWithAPrompt)
{
    const std::filesystem::path saved = UserDataFolder();
    const bool wasSilent = SilentMode();
    const std::filesystem::path folder = FreshTestFolder("tolve_cir_");
    SetUserDataFolder(folder);
    SetSilentMode(true);
    ArrivalStraight(-3, -100, -3, -15);
    DepartureStraight(15, 3, 115, 3);
    EXPECT_FALSE(Generate(3));
    SetSilentMode(wasSilent);
    SetUserDataFolder(saved);
    const std::string log = ReadBytes(folder / "error.log");
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_NE(log.find("Cannot generate SIOL path from leg 1  to  2"), std::string::npos) << log;
}

TEST_F(CirFixture, AnEmptyDepartureOrArrivalPartGivesFalse)
{
    ArrivalStraight(-3, -100, -3, -15);
    EXPECT_FALSE(Generate());
    EXPECT_EQ(path.ArrivalSegments().NoOfArcs(), 1);  // unchanged
    EXPECT_EQ(path.ArrivalCurveIndex(1), 1);

    VehiclePathClass noArrival;
    noArrival.SetFromLeg(1);
    noArrival.SetToLeg(2);
    path = noArrival;
    DepartureStraight(15, 14, 115, 14);
    EXPECT_FALSE(Generate());
    EXPECT_EQ(path.CirSegments().NoOfArcs(), 0);
}

// ---------------------------------------------------------------------------
// Arrival straight, departure turning left (and right).

TEST_F(CirFixture, StraightThenLeftTurnThroughTheTangentPointIsOneStraight)
{
    path.SetToLeg(4);
    ArrivalStraight(-3, -100, -3, -15);
    DepartureArc(1, -13, 20, 10);  // its east point (-3, 20) lies on the arrival line
    ASSERT_TRUE(Generate());
    ExpectStraight(-3, -15, -3, 20);
}

// A tangent point on the arrival line but behind the arrival's end: the
// straight to it would run back against the traffic, so it is no join.
TEST_F(CirFixture, AStraightBackToATangentPointBehindTheArrivalIsNoJoin)
{
    path.SetToLeg(4);
    ArrivalStraight(-3, -100, -3, -15);
    DepartureArc(1, -13, -40, 10);  // east point (-3, -40), 25 m behind the arrival's end
    EXPECT_FALSE(Generate());
    EXPECT_EQ(path.CirSegments().NoOfArcs(), 0);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(CirFixture, StraightThenLeftTurnOnTheLeftOfTheArrivalFails)
{
    ArrivalStraight(-3, -100, -3, -15);
    DepartureArc(1, -20, 20, 10);  // east point (-10, 20)
    EXPECT_FALSE(Generate());
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(CirFixture, StraightThenLeftTurnBeyondTheClearanceCircleIsFitted)
{
    path.SetToLeg(4);
    ArrivalStraight(-14, -100, -14, -15);
    DepartureArc(1, -10, 30, 10);  // east point (0, 30), right of the clearance circle's west edge
    ASSERT_TRUE(Generate());
    ExpectArcTouchingClearance();
    EXPECT_NEAR(Hyp(C().Centre(), -10, 30), C().Radius() + 10, 1e-4);
    EXPECT_NEAR(C().Centre().X() + 14, C().Radius(), 1e-4);
}

// The two-circles-and-line solver gives back the absolute value of its
// root, so it can answer a circle smaller than the clearance circle that
// should lie inside it; the arc would run through the island.
TEST_F(CirFixture, AFittedCircleThatCannotHoldTheClearanceCircleIsNoJoin)
{
    const double ax = -6.5649121026797221;
    const PointRecord cd{-14.577567219931598, 60.408291539586379, 0};
    const double rd = 55.258112474809934;
    PointRecord f;
    double r = 0;
    ASSERT_TRUE(Geometry::CalcCircleTangentTo2CirclesAndLine(cd, rd, PointRecord{}, Rcl, PointRecord{ax, -15, 0}, 0, 1,
                                                             -1, 1, false, f, r));
    ASSERT_LT(r, Rcl);

    path.SetToLeg(4);
    ArrivalStraight(ax, -100, ax, -15);
    DepartureArc(1, cd.X, cd.Y, rd);
    if (Generate()) {
        EXPECT_EQ(path.CirSegmentType(), 1);
        EXPECT_GE(C().Radius(), Rcl);
    }
    EXPECT_TRUE(prompt.messages.empty());
}

// Arrival line 14 m west of the centre, left of the clearance circle; the
// departure's tangent point lies between that line and the circle.
TEST_F(CirFixture, StraightThenLeftTurnShiftsTheArrivalOntoTheTangentPoint)
{
    path.SetToLeg(4);
    data.Leg(1)->SetEntOffset(12);  // median path line at 0 - 12 - 1.5 = -13.5
    data.Leg(1)->SetEntRightEdgeType(1);
    ArrivalStraight(-14, -100, -14, -15);
    DepartureArc(1, -23.9, 20, 10);  // tangent point (-13.9, 20), left of the median path line
    ASSERT_TRUE(Generate());
    // The arrival moves sideways by 0.1 m, keeping its length and direction.
    ExpectAt(A().StartPoint(), -13.9, -100, 1e-9);
    ExpectAt(A().EndPoint(), -13.9, -15, 1e-9);
    ExpectStraight(-13.9, -15, -13.9, 20);
}

TEST_F(CirFixture, StraightThenLeftTurnRightOfTheMedianPathLineReadsTheEntryMedianEdge)
{
    path.SetToLeg(4);
    data.Leg(1)->SetEntOffset(12);
    data.Leg(1)->SetEntRightEdgeType(1);
    ArrivalStraight(-14, -100, -14, -15);
    DepartureArc(1, -22, 20, 10);  // tangent point (-12, 20)

    // No median edge in the layout: no join.
    EXPECT_FALSE(Generate());

    // A straight median edge: the shift join.
    SetUp();
    path = VehiclePathClass();
    path.SetFromLeg(1);
    path.SetToLeg(4);
    ArrivalStraight(-14, -100, -14, -15);
    DepartureArc(1, -22, 20, 10);
    EdgeListClass& right = layout.LegEdges(1)->EntRightEdges();
    right.AddArcEdge();
    right.ArcEdge(1)->SetRadius(StraightRadius);
    ASSERT_TRUE(Generate());
    ExpectStraight(-12, -15, -12, 20);
}

TEST_F(CirFixture, StraightThenRightTurn)
{
    // Through the tangent point: one straight.
    ArrivalStraight(-3, -100, -3, -15);
    DepartureArc(2, 7, 20, 10);  // west point (-3, 20)
    ASSERT_TRUE(Generate());
    ExpectStraight(-3, -15, -3, 20);

    // Otherwise the fit with the clearance circle; a failure is reported.
    path = VehiclePathClass();
    path.SetFromLeg(1);
    path.SetToLeg(2);
    ArrivalStraight(-3, -100, -3, -15);
    DepartureArc(2, 0, 0, 5);
    EXPECT_FALSE(Generate());
    EXPECT_EQ(prompt.messages.size(), 1u);
}

// ---------------------------------------------------------------------------
// Arrival arcs.

TEST_F(CirFixture, LeftTurnThenStraightThroughTheTangentPointIsOneStraight)
{
    path.SetToLeg(3);
    // Departure north along x = -3; the arrival circle's point heading north is (-3, -20).
    ArrivalArc(1, -13, -20, 10, Pi, Pi / 2);
    DepartureStraight(-3, 15, -3, 115);
    ASSERT_TRUE(Generate());
    ExpectStraight(-3, -20, -3, 15);
}

TEST_F(CirFixture, RightTurnThenStraightThroughTheTangentPointIsOneStraight)
{
    path.SetFromLeg(2);  // approached heading west, turning right onto north
    path.SetToLeg(3);
    ArrivalArc(2, 7, -5, 10, Pi, 3 * Pi / 2);  // west point (-3, -5) heads north
    DepartureStraight(-3, 15, -3, 115);
    ASSERT_TRUE(Generate());
    ExpectStraight(-3, -5, -3, 15);
}

// The exit-side mirror of the arrival shift join: the departure straight
// moves sideways onto the arrival's tangent point.
TEST_F(CirFixture, LeftTurnThenStraightShiftsTheDepartureOntoTheTangentPoint)
{
    data.Leg(3)->SetExitOffset(12);  // median path line at 12 + 1.5 = 13.5 west of the centre
    data.Leg(3)->SetExitRightEdgeType(1);
    path.SetFromLeg(4);
    path.SetToLeg(3);
    ArrivalArc(1, -23.9, -5, 10, Pi, Pi / 2);  // tangent point (-13.9, -5)
    DepartureStraight(-14, 15, -14, 115);
    ASSERT_TRUE(Generate());
    ExpectStraight(-13.9, -5, -13.9, 15);
    ExpectAt(D().StartPoint(), -13.9, 15, 1e-9);
    ExpectAt(D().EndPoint(), -13.9, 115, 1e-9);
    EXPECT_NEAR(D().Length(), 100, 1e-9);
}

TEST_F(CirFixture, RightTurnThenStraightFitFailureIsReported)
{
    path.SetToLeg(3);
    ArrivalArc(2, 0, 0, 5, Pi, 3 * Pi / 2);
    DepartureStraight(3, 15, 3, 115);
    EXPECT_FALSE(Generate());
    EXPECT_EQ(prompt.messages.size(), 1u);
}

// Two left-turning arcs of radius 10 whose common tangent runs north-east
// from t1 to t2; their centres lie on its left, the roundabout centre on
// its right.
struct LeftPair {
    double t1x, t1y, t2x, t2y;
    double cax() const { return t1x - K; }
    double cay() const { return t1y + K; }
    double cdx() const { return t2x - K; }
    double cdy() const { return t2y + K; }
    static constexpr double R = 10;
    static constexpr double K = 7.0710678118654752;  // R / sqrt 2
};

constexpr LeftPair FarPair{-45, -15, -15, 15};   // tangent 21.2 m from the centre

// Two left-turning arcs of radius 10 that the circle of radius rcl + 2
// about (2, 0) touches from outside at its bearings 225 and 15 degrees;
// that circle touches the clearance circle of radius rcl at (-rcl, 0).
// Their common tangent passes on the far side of the centre.
struct TightPair {
    static constexpr double R = 10;
    static PointClass Ca(double rcl = CirFixture::Rcl) { return AtBearing(2, 0, rcl + 2 + R, 5 * Pi / 4); }
    static PointClass Cd(double rcl = CirFixture::Rcl) { return AtBearing(2, 0, rcl + 2 + R, Pi / 12); }
};

TEST_F(CirFixture, LeftTurnsWhoseTangentClearsTheClearanceCircleAreJoinedByIt)
{
    path.SetFromLeg(4);  // approached heading east: the arrival arc turns left onto the tangent
    path.SetToLeg(3);
    ArrivalArc(1, FarPair.cax(), FarPair.cay(), LeftPair::R, 5 * Pi / 4, 3 * Pi / 4);
    DepartureArc(1, FarPair.cdx(), FarPair.cdy(), LeftPair::R, 3 * Pi / 4, Pi / 4);
    ASSERT_TRUE(Generate());
    ExpectStraight(FarPair.t1x, FarPair.t1y, FarPair.t2x, FarPair.t2y);
}

TEST_F(CirFixture, LeftTurnsWhoseTangentCutsTheClearanceCircleGetTheThreeCircleFit)
{
    ArrivalArc(1, TightPair::Ca().X(), TightPair::Ca().Y(), TightPair::R, Pi / 2, Pi / 4);
    DepartureArc(1, TightPair::Cd().X(), TightPair::Cd().Y(), TightPair::R, 13 * Pi / 12, 11 * Pi / 12);
    ASSERT_TRUE(Generate());
    ExpectArcTouchingClearance();
    EXPECT_NEAR(C().Radius(), 13.5, 1e-6);
    ExpectAt(C().Centre(), 2, 0, 1e-6);
}

// The remaining arc pairs, each built round the circle of radius 13.5 about
// (2, 0) that touches the clearance circle: a left-turning element (radius
// 10) touches it from outside, a right-turning one (radius 40) holds it.
// The arrival touches it at its bearing 225 degrees, the departure at 15.
TEST_F(CirFixture, ArcPairsGetTheThreeCircleFitWithTheirContactFlags)
{
    struct Case {
        int16_t arrival, departure;
        double arrivalLeg, departureLeg;  // bearings that the elements' far ends turn onto
    };
    const Case cases[] = {{1, 2, 0, 330}, {2, 1, 270, 240}, {2, 2, 270, 330}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.arrival << "x" << k.departure);
        data = RoundaboutDataClass();
        layout = RoundaboutGeometryClass();
        prompt.messages.clear();
        SetUp();
        for (double b : {k.arrivalLeg, k.departureLeg}) {
            data.AddLeg();
            data.Leg(data.NoOfLegs())->SetLegType(3);
            data.Leg(data.NoOfLegs())->SetLegBearing(b);
            layout.AddLegEdges();
        }
        path = VehiclePathClass();
        path.SetFromLeg(static_cast<int16_t>(data.NoOfLegs() - 1));
        path.SetToLeg(data.NoOfLegs());
        const PointClass ca = k.arrival == 1 ? AtBearing(2, 0, 23.5, 5 * Pi / 4) : AtBearing(2, 0, 26.5, Pi / 4);
        const PointClass cd = k.departure == 1 ? AtBearing(2, 0, 23.5, Pi / 12) : AtBearing(2, 0, 26.5, 13 * Pi / 12);
        if (k.arrival == 1)
            ArrivalArc(1, ca.X(), ca.Y(), 10, Pi / 2, Pi / 4);
        else
            ArrivalArc(2, ca.X(), ca.Y(), 40, Pi, 5 * Pi / 4);
        DepartureArc(k.departure, cd.X(), cd.Y(), k.departure == 1 ? 10 : 40);
        ASSERT_TRUE(Generate());
        EXPECT_NEAR(C().Radius(), 13.5, 1e-6);
        ExpectAt(C().Centre(), 2, 0, 1e-6);
        ExpectArcTouchingClearance();
        ExpectAt(A().EndPoint(), 2 + 13.5 * std::sin(5 * Pi / 4), 13.5 * std::cos(5 * Pi / 4), 1e-6);
        ExpectAt(D().StartPoint(), 2 + 13.5 * std::sin(Pi / 12), 13.5 * std::cos(Pi / 12), 1e-6);
    }
}

TEST_F(CirFixture, SIOLOnTwoLanesKeepsOutsideTheInnerLane)
{
    // The fit touches the 15 m circle, 1 m outside the lane line.
    ArrivalArc(1, TightPair::Ca(15).X(), TightPair::Ca(15).Y(), TightPair::R, Pi / 2, Pi / 4);
    DepartureArc(1, TightPair::Cd(15).X(), TightPair::Cd(15).Y(), TightPair::R, 13 * Pi / 12, 11 * Pi / 12);
    ASSERT_TRUE(Generate(3));
    ExpectArcTouchingClearance(15.0);
    EXPECT_NEAR(C().Radius(), 17, 1e-6);
    EXPECT_EQ(C().Color(), 13);
}

// ---------------------------------------------------------------------------
// The accept-or-drop loop.

TEST_F(CirFixture, AJoinThatBreaksTheArrivalChainIsUndoneAndTheNextElementTried)
{
    // One approach curve, so the join points keep the builder's upstream
    // end. Element 1 turns left and starts heading north-east; element 2
    // (upstream) heads north: once element 1 is joined, the chain is not
    // tangent, so element 1 and its join are given up and element 2 carries
    // the join.
    data.Leg(1)->EntReverseCurveList().AddReverseCurve();
    ArrivalArc(1, TightPair::Ca().X(), TightPair::Ca().Y(), TightPair::R, 3 * Pi / 4, Pi / 4);
    ArrivalStraight(-50, -200, -50, -100);
    DepartureStraight(15, 14, 115, 14);
    ASSERT_TRUE(Generate());
    EXPECT_EQ(path.ArrivalSegments().NoOfArcs(), 1);
    EXPECT_EQ(path.ArrivalSegmentType(), 3);
    EXPECT_EQ(path.ArrivalCurveIndex(1), 0);
    EXPECT_EQ(path.ArrivalCurveIndex(2), 1);
    EXPECT_EQ(path.CirSegments().NoOfArcs(), 1);
    ExpectArcTouchingClearance();
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(CirFixture, AJoinThatKeepsTheArrivalChainTangentStands)
{
    // Element 2 runs on along element 1's circle, the same way: the join stands.
    data.Leg(1)->EntReverseCurveList().AddReverseCurve();
    ArrivalArc(1, TightPair::Ca().X(), TightPair::Ca().Y(), TightPair::R, Pi / 2, Pi / 4);
    ArrivalArc(1, TightPair::Ca().X(), TightPair::Ca().Y(), TightPair::R, 3 * Pi / 4, Pi / 2);
    DepartureArc(1, TightPair::Cd().X(), TightPair::Cd().Y(), TightPair::R, 13 * Pi / 12, 11 * Pi / 12);
    ASSERT_TRUE(Generate());
    EXPECT_EQ(path.ArrivalSegments().NoOfArcs(), 2);
    EXPECT_EQ(path.ArrivalCurveIndex(1), 1);
    EXPECT_EQ(path.ArrivalCurveIndex(2), 2);
    ExpectArcTouchingClearance();
}

} // namespace
} // namespace tolve
