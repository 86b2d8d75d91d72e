// Segment choice of the departure fitting and of its entry-side twin: the
// frame (reference radii, path-line positions), the straight segment, the
// decision table, and the cases that give no segment.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/constants.h"
#include "geometry/run_time_error.h"
#include "paths/departure_curve_fits.h"
#include "paths/departure_fitting.h"
#include "fitting_fixtures.h"
#include "paths/entry_side_fitting.h"

namespace tolve {
namespace {

// Puts a straight edge into each of the four edge lists, exit and entry on both sides, so the
// segment choice meets straight boundaries whichever side and edge it reads.
void MakeAllEdgesStraight(Scene& s)
{
    AddStraight(s.Edges().ExitLeftEdges());
    AddStraight(s.Edges().ExitRightEdges());
    AddStraight(s.Edges().EntLeftEdges());
    AddStraight(s.Edges().EntRightEdges());
}

using Operation = std::unique_ptr<EdgeListClass> (*)(const RoundaboutDataClass&, const RoundaboutGeometryClass&,
                                                     int16_t, int16_t&);

// Binds one fitting member to its six operations: the segment choice and the direct left and right
// fits, each on the departure and on the entry side. One loop can then run the same test for every
// member.
struct MemberOps {
    const char* name;
    FittingMember member;
    Operation depart;
    Operation departLeft;
    Operation departRight;
    Operation entry;
    Operation entryLeft;
    Operation entryRight;
};

// The order CAL, SIIL, SIOL matters. The per-member arrays in the tests (path-line positions,
// radii, colours) are indexed in this same order, and the colours expected are 9, 11 and 13 in
// turn.
const MemberOps Members[] = {
    {"CAL", CALFitting, GenerateCALDepartSegments, GenerateCALDepartLeftCurve, GenerateCALDepartRightCurve,
     GenerateCALEntrySegments, GenerateCALEntryLeftCurve, GenerateCALEntryRightCurve},
    {"SIIL", SIILFitting, GenerateSIILDepartSegments, GenerateSIILDepartLeftCurve, GenerateSIILDepartRightCurve,
     GenerateSIILEntrySegments, GenerateSIILEntryLeftCurve, GenerateSIILEntryRightCurve},
    {"SIOL", SIOLFitting, GenerateSIOLDepartSegments, GenerateSIOLDepartLeftCurve, GenerateSIOLDepartRightCurve,
     GenerateSIOLEntrySegments, GenerateSIOLEntryLeftCurve, GenerateSIOLEntryRightCurve},
};

// Asserts the counts first, so ArcEdge(1) is never read from a list without an arc. Arcs are
// numbered from 1. The two arcs must then agree in radius, centre, both angles, both end points
// and colour, each to double precision.
void ExpectSameSegment(const EdgeListClass& a, const EdgeListClass& b)
{
    ASSERT_EQ(a.NoOfArcs(), 1);
    ASSERT_EQ(b.NoOfArcs(), 1);
    EXPECT_EQ(a.NoOfLines(), 0);
    const ArcEdgeClass& x = *a.ArcEdge(1);
    const ArcEdgeClass& y = *b.ArcEdge(1);
    EXPECT_DOUBLE_EQ(x.Radius(), y.Radius());
    EXPECT_DOUBLE_EQ(x.Centre().X(), y.Centre().X());
    EXPECT_DOUBLE_EQ(x.Centre().Y(), y.Centre().Y());
    EXPECT_DOUBLE_EQ(x.StartAngle(), y.StartAngle());
    EXPECT_DOUBLE_EQ(x.EndAngle(), y.EndAngle());
    EXPECT_DOUBLE_EQ(x.StartPoint().X(), y.StartPoint().X());
    EXPECT_DOUBLE_EQ(x.StartPoint().Y(), y.StartPoint().Y());
    EXPECT_DOUBLE_EQ(x.EndPoint().X(), y.EndPoint().X());
    EXPECT_DOUBLE_EQ(x.EndPoint().Y(), y.EndPoint().Y());
    EXPECT_EQ(x.Color(), y.Color());
}

// ---------------------------------------------------------------- frame

TEST(FittingFrame, ReferenceRadiiOfTheThreeMembers)
{
    // Island radius 10 and road width 8 in two 4 m lanes give 10 + 8/2 = 14 for CAL (middle of the
    // carriageway), 10 + 2 = 12 for SIIL (middle of the inner lane) and 10 + 6 = 16 for SIOL
    // (middle of the outer lane).
    CentreAreaClass area;
    area.SetCentreIslandRadius(10);
    area.SetCirculatingRoadWidth(8);
    area.SetNoOfCirculatingLanes(2);
    EXPECT_DOUBLE_EQ(*ReferenceRadius(area, CALFitting), 14);
    EXPECT_DOUBLE_EQ(*ReferenceRadius(area, SIILFitting), 12);
    EXPECT_DOUBLE_EQ(*ReferenceRadius(area, SIOLFitting), 16);

    // Three 3 m lanes put the middle of the outer lane 1.5 m inside the outer edge: 10 + 9 − 1.5 =
    // 17.5.
    area.SetCirculatingRoadWidth(9);
    area.SetNoOfCirculatingLanes(3);
    EXPECT_DOUBLE_EQ(*ReferenceRadius(area, SIOLFitting), 17.5);

    // One lane: every member circulates in the middle of the carriageway.
    area.SetCirculatingRoadWidth(7);
    area.SetNoOfCirculatingLanes(1);
    for (const MemberOps& m : Members) {
        EXPECT_DOUBLE_EQ(*ReferenceRadius(area, m.member), 13.5) << m.name;
    }

    // Fewer than one lane: no lane to circulate in, but CAL keeps its circle.
    for (int16_t n : {int16_t{0}, int16_t{-2}}) {
        area.SetNoOfCirculatingLanes(n);
        EXPECT_DOUBLE_EQ(*ReferenceRadius(area, CALFitting), 13.5);
        // ReferenceRadius returns an optional. For the lane members only has_value() is checked,
        // because dereferencing an empty optional is undefined.
        EXPECT_FALSE(ReferenceRadius(area, SIILFitting).has_value());
        EXPECT_FALSE(ReferenceRadius(area, SIOLFitting).has_value());
    }
}

TEST(FittingFrame, EdgeClearances)
{
    EXPECT_DOUBLE_EQ(EdgeClearance(1), 1.5);
    EXPECT_DOUBLE_EQ(EdgeClearance(2), 1.0);
    for (int16_t t : {int16_t{0}, int16_t{3}, int16_t{-1}, int16_t{99}}) {
        EXPECT_DOUBLE_EQ(EdgeClearance(t), 0.0) << t;
    }
}

// One row of path-line positions. It holds the carriageway settings written into one side of the
// leg and, for each member, the expected distance of its right and left path lines from the leg
// axis. These distances are negative on the entry side.
struct LateralCase {
    const char* name;
    FittingSide side;
    int16_t lanes;
    double offset;
    double width;
    int16_t rightType;
    int16_t leftType;
    // Right and left path lines of CAL, SIIL, SIOL.
    double right[3];
    double left[3];
};

TEST(FittingFrame, PathLinePositions)
{
    // Worked numbers for two exit lanes with offset 1, width 8 and both types 1: the edges sit at
    // 1 and 9 and the lane line at 5. CAL gets right 1 + 1.5 = 2.5 and left 9 − 1.5 = 7.5. SIIL's
    // left line is 1 m inside the lane line, 5 − 1 = 4, and SIOL's right line is 5 + 1 = 6. With
    // zero or negative lanes, every member uses the edges, and a type 2 left edge gives 6 − 1 = 5.
    const LateralCase cases[] = {
        {"one exit lane", FittingSide::Departure, 1, 1, 5, 1, 1, {2.5, 2.5, 2.5}, {4.5, 4.5, 4.5}},
        {"two exit lanes", FittingSide::Departure, 2, 1, 8, 1, 1, {2.5, 2.5, 6}, {7.5, 4, 7.5}},
        {"two exit lanes 7 m", FittingSide::Departure, 2, 1, 7, 1, 1, {2.5, 2.5, 5.5}, {6.5, 3.5, 6.5}},
        {"three exit lanes", FittingSide::Departure, 3, 0, 10.5, 2, 2, {1, 1, 8}, {9.5, 2.5, 9.5}},
        {"edge types 0 and 3", FittingSide::Departure, 1, 1, 5, 0, 3, {1, 1, 1}, {6, 6, 6}},
        {"no exit lanes", FittingSide::Departure, 0, 1, 5, 1, 2, {2.5, 2.5, 2.5}, {5, 5, 5}},
        {"negative exit lanes", FittingSide::Departure, -1, 1, 5, 1, 2, {2.5, 2.5, 2.5}, {5, 5, 5}},
        {"one entry lane", FittingSide::Entry, 1, 1, 5, 1, 1, {-2.5, -2.5, -2.5}, {-4.5, -4.5, -4.5}},
        {"two entry lanes", FittingSide::Entry, 2, 1, 8, 1, 1, {-2.5, -2.5, -6}, {-7.5, -4, -7.5}},
        {"two entry lanes 7 m", FittingSide::Entry, 2, 1, 7, 1, 1, {-2.5, -2.5, -5.5}, {-6.5, -3.5, -6.5}},
        {"three entry lanes 9 m", FittingSide::Entry, 3, 0, 9, 1, 1, {-1.5, -1.5, -7}, {-7.5, -2, -7.5}},
        // The entry SIIL line tests the lane count before it divides.
        {"no entry lanes", FittingSide::Entry, 0, 1, 7, 1, 1, {-2.5, -2.5, -2.5}, {-6.5, -6.5, -6.5}},
    };
    for (const LateralCase& c : cases) {
        // Each case gets a fresh scene, so one row's settings cannot leak into the next. Only the
        // side named in the row is written.
        Scene s(10, 7, 1);
        if (c.side == FittingSide::Departure) {
            s.Leg().SetExitNoOfLanes(c.lanes);
            s.Leg().SetExitOffset(c.offset);
            s.Leg().SetExitRoadWidth(c.width);
            s.Leg().SetExitRightEdgeType(c.rightType);
            s.Leg().SetExitLeftEdgeType(c.leftType);
        } else {
            s.Leg().SetEntNoOfLanes(c.lanes);
            s.Leg().SetEntOffset(c.offset);
            s.Leg().SetEntRoadWidth(c.width);
            s.Leg().SetEntRightEdgeType(c.rightType);
            s.Leg().SetEntLeftEdgeType(c.leftType);
        }
        // The carriageway is built for leg 1 and one side, and the member is chosen in each query.
        // One object therefore answers for all three members.
        const FittingCarriageway road(s.data, s.layout, 1, c.side);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(road.RightPathLateral(Members[i].member), c.right[i], Tol) << c.name << " " << Members[i].name;
            EXPECT_NEAR(road.LeftPathLateral(Members[i].member), c.left[i], Tol) << c.name << " " << Members[i].name;
        }
    }
}

TEST(FittingFrame, LegOffsetMovesBothCarriagewaysTheSameWay)
{
    // Leg offset 2 shifts both sides by +2. The exit right line moves to 2 + 1 + 1.5 = 4.5. The
    // entry right line, −(1 + 1.5) = −2.5 without the offset, moves to −0.5, towards the axis
    // rather than away from it.
    Scene s(10, 7, 1);
    s.Leg().SetLegOffset(2);
    s.Leg().SetExitOffset(1);
    s.Leg().SetEntOffset(1);
    const FittingCarriageway exit(s.data, s.layout, 1, FittingSide::Departure);
    const FittingCarriageway entry(s.data, s.layout, 1, FittingSide::Entry);
    EXPECT_NEAR(exit.RightPathLateral(CALFitting), 4.5, Tol);
    EXPECT_NEAR(entry.RightPathLateral(CALFitting), -0.5, Tol);
}

TEST(FittingFrame, BoundaryKindsComeFromLaneLinesOnlyWithSeveralLanes)
{
    Scene s(10, 7, 1);
    LegEdgeListClass& e = s.Edges();
    // The two edges get kinds 1 and 2, and the two lane lines get kinds 2 and 1. Each expectation
    // below therefore shows which boundary a member read.
    e.SetExitLeftCurveType(1);
    e.SetExitRightCurveType(2);
    e.AddExitLaneMarkingCurve();
    e.AddExitLaneMarkingCurve();
    e.SetExitLaneMarkingCurveType(1, 2);
    e.SetExitLaneMarkingCurveType(2, 1);

    s.Leg().SetExitNoOfLanes(3);
    const FittingCarriageway road(s.data, s.layout, 1, FittingSide::Departure);
    EXPECT_EQ(road.LeftKind(CALFitting), 1);
    EXPECT_EQ(road.RightKind(CALFitting), 2);
    EXPECT_EQ(road.LeftKind(SIILFitting), 2);   // lane line 1
    EXPECT_EQ(road.RightKind(SIILFitting), 2);
    EXPECT_EQ(road.LeftKind(SIOLFitting), 1);
    EXPECT_EQ(road.RightKind(SIOLFitting), 1);  // the last lane line

    // The carriageway was built while the leg had three lanes, yet after the count drops to one
    // every member reads the edges. The expectations therefore require the lane count to be read
    // from the data at query time, not kept from construction.
    s.Leg().SetExitNoOfLanes(1);
    for (const MemberOps& m : Members) {
        EXPECT_EQ(road.LeftKind(m.member), 1) << m.name;
        EXPECT_EQ(road.RightKind(m.member), 2) << m.name;
    }

    // Several lanes but no lane lines in the layout: the kind reads as 0.
    Scene bare(10, 7, 1);
    bare.Leg().SetExitNoOfLanes(2);
    const FittingCarriageway bareRoad(bare.data, bare.layout, 1, FittingSide::Departure);
    EXPECT_EQ(bareRoad.LeftKind(SIILFitting), 0);
    EXPECT_EQ(bareRoad.RightKind(SIOLFitting), 0);
}

// ---------------------------------------------------------- straight exit

TEST(StraightExit, BothEdgesStraightAtBearing90)
{
    Scene s(10, 7, 1);
    // At bearing 90 the CAL reference point is (0, −13.5), and the straight runs 117 m towards −X.
    // Both angles are 3π/2, which is the bearing π/2 plus π.
    s.Leg().SetLegBearing(90);
    MakeAllEdgesStraight(s);
    // Kinds are not consulted when both edges are straight.
    s.Edges().SetExitLeftCurveType(0);
    // A left kind of 0 gives no segment in the decision table, so a result here shows the kinds
    // were never read.
    s.Edges().SetExitRightCurveType(7);
    const int16_t colours[] = {9, 11, 13};
    for (int i = 0; i < 3; ++i) {
        // kind is an out parameter: 3 marks the straight outcome, and 1 and 2 mark the left and
        // right fits.
        int16_t kind = 0;
        auto list = Members[i].depart(s.data, s.layout, 1, kind);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->NoOfArcs(), 1);
        EXPECT_EQ(list->NoOfLines(), 0);
        const ArcEdgeClass& a = *list->ArcEdge(1);
        EXPECT_EQ(kind, 3);
        EXPECT_DOUBLE_EQ(a.Radius(), 99999999);
        EXPECT_NEAR(a.StartPoint().X(), 0, Tol);
        EXPECT_NEAR(a.StartPoint().Y(), -13.5, Tol);
        EXPECT_NEAR(a.EndPoint().X(), -117, Tol);
        EXPECT_NEAR(a.EndPoint().Y(), -13.5, Tol);
        EXPECT_NEAR(a.StartAngle(), 3 * Pi / 2, Tol);
        EXPECT_NEAR(a.EndAngle(), 3 * Pi / 2, Tol);
        EXPECT_EQ(a.Color(), colours[i]);
        // The straight is expected to carry centre (0, 0), length 0, curve type 0 and line width
        // 1. Only its points, angles and colour depend on the scene and member.
        EXPECT_DOUBLE_EQ(a.Centre().X(), 0);
        EXPECT_DOUBLE_EQ(a.Centre().Y(), 0);
        EXPECT_DOUBLE_EQ(a.Length(), 0);
        EXPECT_EQ(a.CurveType(), 0);
        EXPECT_EQ(a.LineWidth(), 1);
        EXPECT_EQ(a.LineType(), 0);
    }
}

TEST(StraightExit, AnglesKeepTheBearingAsGivenUnlessASideTestNormalisedIt)
{
    // No side test: theta stays -pi/2 and the angles are pi/2.
    Scene s(10, 7, 1);
    s.Leg().SetLegBearing(-90);
    MakeAllEdgesStraight(s);
    int16_t kind = 0;
    auto list = GenerateCALDepartSegments(s.data, s.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    // The start angle is −π/2 + π = π/2: the bearing in radians plus π, with no wrap into a fixed
    // range.
    EXPECT_NEAR(list->ArcEdge(1)->StartAngle(), Pi / 2, Tol);
    EXPECT_NEAR(list->ArcEdge(1)->EndAngle(), Pi / 2, Tol);

    // Left edge curved with kind 1, left path line beyond the reference point:
    // the left test normalises theta to 3pi/2 before the straight is built.
    Scene t(10, 7, 1);
    t.Leg().SetLegBearing(-90);
    // Exit offset 20 pushes the left path line far beyond the 13.5 m reference point. The left arc
    // is then not fitted, but the left test has already run.
    t.Leg().SetExitOffset(20);
    AddArc(t.Edges().ExitLeftEdges(), 40, 81, 75);
    AddStraight(t.Edges().ExitRightEdges());
    t.Edges().SetExitLeftCurveType(1);
    kind = 0;
    list = GenerateCALDepartSegments(t.data, t.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(kind, 3);
    // The normalised theta 3π/2 plus π gives 5π/2. The angle is not reduced after π is added.
    EXPECT_NEAR(list->ArcEdge(1)->StartAngle(), 5 * Pi / 2, Tol);
    EXPECT_NEAR(list->ArcEdge(1)->EndAngle(), 5 * Pi / 2, Tol);
}

TEST(StraightExit, LengthUsesTheWholeCirculatingWidthForEveryMember)
{
    // Circulating width 8 in two lanes. Each member starts at its own reference radius (14, 12,
    // 16), but every straight ends at Y = −118, one metre further than the −117 seen with the 7 m
    // width elsewhere.
    Scene s(10, 8, 2);
    s.Leg().SetLegBearing(0);
    MakeAllEdgesStraight(s);
    const double radii[] = {14, 12, 16};
    for (int i = 0; i < 3; ++i) {
        int16_t kind = 0;
        auto list = Members[i].depart(s.data, s.layout, 1, kind);
        ASSERT_NE(list, nullptr) << Members[i].name;
        const ArcEdgeClass& a = *list->ArcEdge(1);
        EXPECT_NEAR(a.StartPoint().X(), radii[i], Tol) << Members[i].name;
        EXPECT_NEAR(a.StartPoint().Y(), 0, Tol);
        EXPECT_NEAR(a.EndPoint().X(), radii[i], Tol);
        EXPECT_NEAR(a.EndPoint().Y(), -118, Tol);
    }
}

// --------------------------------------------------------- decision table

enum class Outcome { Straight, LeftFit, RightFit, None };

// Lateral positions of the path lines against the reference point (13.5 m):
// Near: right 2.5, left 4.5; Far: right 21.5, left 23.5; RightOnRef: right
// 13.5, left 15.5; Crossed: right 2.5, left 1.5; Touching: both 2.5.
enum class Geo { Near, Far, RightOnRef, Crossed, Touching };

// One row of the segment choice. It gives whether each edge is straight, the curve kinds set on
// the edges, the lateral geometry and the outcome. A kind on a straight edge is not read: rows
// with kind 0 or 3 on a straight edge still give a segment.
struct TableRow {
    const char* name;
    bool leftStraight;
    bool rightStraight;
    int16_t leftKind;
    int16_t rightKind;
    Geo geo;
    Outcome expected;
};

// The rows encode these rules. A straight left edge, or left kind 2, leaves the choice to the
// right edge. A straight right edge, or right kind 1, then gives a straight. Right kind 2 gives a
// right fit only when the right line lies strictly beyond the reference point. Left kind 1 with
// its line nearer than the reference gives a left fit, but with right kind 2 only while the left
// line stays strictly beyond the right one. Kind 0 or 3 on a curved edge gives nothing.
const TableRow DecisionTable[] = {
    {"both straight", true, true, 0, 0, Geo::Near, Outcome::Straight},
    {"both straight, far", true, true, 2, 1, Geo::Far, Outcome::Straight},
    {"left straight, right kind 1", true, false, 2, 1, Geo::Far, Outcome::Straight},
    {"left straight, right kind 2, right beyond", true, false, 0, 2, Geo::Far, Outcome::RightFit},
    {"left straight, right kind 2, right on ref", true, false, 1, 2, Geo::RightOnRef, Outcome::Straight},
    {"left straight, right kind 2, right nearer", true, false, 1, 2, Geo::Near, Outcome::Straight},
    {"left straight, right kind 0", true, false, 1, 0, Geo::Far, Outcome::None},
    {"left straight, right kind 3", true, false, 1, 3, Geo::Far, Outcome::None},
    {"left 1, right straight, left nearer", false, true, 1, 0, Geo::Near, Outcome::LeftFit},
    {"left 1, right straight, left beyond", false, true, 1, 3, Geo::Far, Outcome::Straight},
    {"left 1, right 1, left nearer", false, false, 1, 1, Geo::Near, Outcome::LeftFit},
    {"left 1, right 1, left beyond", false, false, 1, 1, Geo::Far, Outcome::Straight},
    {"left 1, right 2, left nearer, lines in order", false, false, 1, 2, Geo::Near, Outcome::LeftFit},
    {"left 1, right 2, left nearer, lines crossed", false, false, 1, 2, Geo::Crossed, Outcome::None},
    {"left 1, right 2, left nearer, lines touching", false, false, 1, 2, Geo::Touching, Outcome::None},
    {"left 1, right 2, left beyond, right beyond", false, false, 1, 2, Geo::Far, Outcome::RightFit},
    {"left 1, right 2, left beyond, right on ref", false, false, 1, 2, Geo::RightOnRef, Outcome::Straight},
    {"left 1, right 0", false, false, 1, 0, Geo::Near, Outcome::None},
    {"left 1, right 3", false, false, 1, 3, Geo::Far, Outcome::None},
    {"left 2, right straight", false, true, 2, 0, Geo::Far, Outcome::Straight},
    {"left 2, right 1", false, false, 2, 1, Geo::Far, Outcome::Straight},
    {"left 2, right 2, right beyond", false, false, 2, 2, Geo::Far, Outcome::RightFit},
    {"left 2, right 2, right nearer", false, false, 2, 2, Geo::Near, Outcome::Straight},
    {"left 2, right 0", false, false, 2, 0, Geo::Far, Outcome::None},
    {"left 0, right straight", false, true, 0, 1, Geo::Near, Outcome::None},
    {"left 3, right 2", false, false, 3, 2, Geo::Far, Outcome::None},
};

// The row's layout on one side of a leg at bearing 0 (departing traffic runs
// south, the exit lies east of the axis and the approach west of it; the
// approach is the exit mirrored across the axis).
void BuildRow(Scene& s, const TableRow& row, FittingSide side)
{
    // Near is the default: offset 1 and width 5 give right 1 + 1.5 = 2.5 and left 6 − 1.5 = 4.5.
    // Far adds 19 to both lines. RightOnRef puts the right line exactly on 13.5. Narrowing the
    // width moves only the left line, to 1.5 or 2.5.
    double offset = 1;
    double width = 5;
    switch (row.geo) {
    case Geo::Near:
        break;
    case Geo::Far:
        offset = 20;
        break;
    case Geo::RightOnRef:
        offset = 12;
        break;
    case Geo::Crossed:
        width = 2;
        break;
    case Geo::Touching:
        width = 3;
        break;
    }
    // The sign flips only the X of the arc centres. Offsets, widths and kinds are written
    // unchanged, because entry laterals already come out with the opposite sign.
    const double m = side == FittingSide::Departure ? 1 : -1;
    LegEdgeListClass& e = s.Edges();
    EdgeListClass& left = side == FittingSide::Departure ? e.ExitLeftEdges() : e.EntLeftEdges();
    EdgeListClass& right = side == FittingSide::Departure ? e.ExitRightEdges() : e.EntRightEdges();
    if (row.leftStraight) {
        AddStraight(left);
    } else {
        AddArc(left, m * 81, -43.6, 75);
    }
    if (row.rightStraight) {
        AddStraight(right);
    } else {
        AddArc(right, m * -22, -10, 30);
    }
    if (side == FittingSide::Departure) {
        s.Leg().SetExitOffset(offset);
        s.Leg().SetExitRoadWidth(width);
        e.SetExitLeftCurveType(row.leftKind);
        e.SetExitRightCurveType(row.rightKind);
    } else {
        s.Leg().SetEntOffset(offset);
        s.Leg().SetEntRoadWidth(width);
        e.SetEntLeftCurveType(row.leftKind);
        e.SetEntRightCurveType(row.rightKind);
    }
}

TEST(SegmentChoice, DecisionTableOnBothSidesForEveryMember)
{
    // Every row runs on both sides for all three members: 2 × 3 × 26 scenes. Each scene is built
    // fresh, so no edge list collects arcs from an earlier row.
    for (const FittingSide side : {FittingSide::Departure, FittingSide::Entry}) {
        const bool departing = side == FittingSide::Departure;
        for (const MemberOps& m : Members) {
            for (const TableRow& row : DecisionTable) {
                SCOPED_TRACE(std::string(departing ? "departure " : "entry ") + m.name + ": " + row.name);
                Scene s(10, 7, 1);
                BuildRow(s, row, side);

                // A value outside the kinds 1 to 3 shows whether the call wrote kind. When there
                // is no segment, kind must still read −7.
                const int16_t sentinel = -7;
                int16_t kind = sentinel;
                auto list = (departing ? m.depart : m.entry)(s.data, s.layout, 1, kind);

                switch (row.expected) {
                case Outcome::None:
                    EXPECT_EQ(list, nullptr);
                    EXPECT_EQ(kind, sentinel);
                    break;
                case Outcome::Straight: {
                    ASSERT_NE(list, nullptr);
                    EXPECT_EQ(kind, 3);
                    const ArcEdgeClass& a = *list->ArcEdge(1);
                    // StraightRadius is the radius that marks a straight. The straight-exit tests
                    // expect the literal 99999999 in the same place.
                    EXPECT_DOUBLE_EQ(a.Radius(), StraightRadius);
                    EXPECT_EQ(a.Color(), m.member.color);
                    // Reference point at (13.5, 0) or, on the entry side, (-13.5, 0);
                    // the straight reaches 117 m south of it.
                    const PointClass& nearEnd = departing ? a.StartPoint() : a.EndPoint();
                    const PointClass& farEnd = departing ? a.EndPoint() : a.StartPoint();
                    EXPECT_NEAR(nearEnd.X(), departing ? 13.5 : -13.5, Tol);
                    EXPECT_NEAR(nearEnd.Y(), 0, Tol);
                    EXPECT_NEAR(farEnd.X(), departing ? 13.5 : -13.5, Tol);
                    EXPECT_NEAR(farEnd.Y(), -117, Tol);
                    // At bearing 0 the departure straight starts at angle π and the entry one at
                    // 0. It is the same direction reversed, with the near and far ends swapped
                    // between start and end.
                    EXPECT_NEAR(a.StartAngle(), departing ? Pi : 0, Tol);
                    break;
                }
                case Outcome::LeftFit:
                case Outcome::RightFit: {
                    const bool left = row.expected == Outcome::LeftFit;
                    // For a fit outcome, the choice must return exactly what the direct left or
                    // right fit returns on the same scene, kind included. The table therefore
                    // tests the choice, not the fitted geometry.
                    const Operation fit = departing ? (left ? m.departLeft : m.departRight)
                                                    : (left ? m.entryLeft : m.entryRight);
                    int16_t fitKind = sentinel;
                    auto direct = fit(s.data, s.layout, 1, fitKind);
                    ASSERT_NE(direct, nullptr);
                    ASSERT_NE(list, nullptr);
                    EXPECT_EQ(kind, fitKind);
                    EXPECT_EQ(kind, left ? 1 : 2);
                    ExpectSameSegment(*list, *direct);
                    break;
                }
                }
            }
        }
    }
}

// ------------------------------------------------------ no segment at all

TEST(SegmentChoice, MissingEdgeArcGivesNoSegment)
{
    // Either edge list without an arc, on either side, for every member.
    for (int missing = 0; missing < 2; ++missing) {
        for (const MemberOps& m : Members) {
            Scene s(10, 7, 1);
            // Only one of the two edge lists on each side gets its straight. The other stays
            // empty, and an empty list gives no segment, although two straights give one.
            if (missing == 0) {
                AddStraight(s.Edges().ExitLeftEdges());
                AddStraight(s.Edges().EntLeftEdges());
            } else {
                AddStraight(s.Edges().ExitRightEdges());
                AddStraight(s.Edges().EntRightEdges());
            }
            // kind is shared by the departure and the entry call. If 5 survives both calls,
            // neither call wrote it.
            int16_t kind = 5;
            EXPECT_EQ(m.depart(s.data, s.layout, 1, kind), nullptr) << m.name;
            EXPECT_EQ(m.entry(s.data, s.layout, 1, kind), nullptr) << m.name;
            EXPECT_EQ(kind, 5);
        }
    }
}

TEST(SegmentChoice, FewerThanOneCirculatingLaneGivesNoLanePath)
{
    for (int16_t n : {int16_t{0}, int16_t{-1}}) {
        // The circulating lane count is the scene's third value, set here to 0 or −1.
        Scene s(10, 7, n);
        MakeAllEdgesStraight(s);
        int16_t kind = 0;
        EXPECT_NE(GenerateCALDepartSegments(s.data, s.layout, 1, kind), nullptr);
        EXPECT_NE(GenerateCALEntrySegments(s.data, s.layout, 1, kind), nullptr);
        // The CAL calls have just set kind, so it is reset. The later check then shows that the
        // four lane-member calls leave it untouched.
        kind = 0;
        EXPECT_EQ(GenerateSIILDepartSegments(s.data, s.layout, 1, kind), nullptr);
        EXPECT_EQ(GenerateSIOLDepartSegments(s.data, s.layout, 1, kind), nullptr);
        EXPECT_EQ(GenerateSIILEntrySegments(s.data, s.layout, 1, kind), nullptr);
        EXPECT_EQ(GenerateSIOLEntrySegments(s.data, s.layout, 1, kind), nullptr);
        EXPECT_EQ(kind, 0);
    }
}

TEST(SegmentChoice, LeftKindFromAMissingLaneLineGivesNoSegment)
{
    // Two exit lanes and a curved left edge, but no lane lines: SIIL's left
    // kind reads 0. CAL still takes the edge.
    Scene s(10, 7, 1);
    s.Leg().SetExitNoOfLanes(2);
    AddArc(s.Edges().ExitLeftEdges(), 81, -43.6, 75);
    AddStraight(s.Edges().ExitRightEdges());
    int16_t kind = 0;
    EXPECT_EQ(GenerateSIILDepartSegments(s.data, s.layout, 1, kind), nullptr);
    EXPECT_EQ(kind, 0);
    // CAL reads the left edge's own kind, so the same scene still gives it a segment.
    EXPECT_NE(GenerateCALDepartSegments(s.data, s.layout, 1, kind), nullptr);
}

TEST(SegmentChoice, LegOutsideTheRoundaboutIsASubscriptError)
{
    Scene s(10, 7, 1);
    MakeAllEdgesStraight(s);
    // The scene holds one leg, so 0, 2 and −1 all lie outside the 1-based range.
    for (int16_t leg : {int16_t{0}, int16_t{2}, int16_t{-1}}) {
        int16_t kind = 0;
        try {
            // The result is discarded because the call must throw. Reaching ADD_FAILURE means it
            // returned instead, and the message names the leg.
            GenerateCALDepartSegments(s.data, s.layout, leg, kind);
            ADD_FAILURE() << "leg " << leg;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), ErrSubscriptOutOfRange);
        }
        EXPECT_THROW(GenerateSIOLEntrySegments(s.data, s.layout, leg, kind), RunTimeError);
        EXPECT_THROW(GenerateSIILDepartLeftCurve(s.data, s.layout, leg, kind), RunTimeError);
    }
    // A description leg without a layout for it.
    s.data.AddLeg();
    int16_t kind = 0;
    EXPECT_THROW(GenerateCALDepartSegments(s.data, s.layout, 2, kind), RunTimeError);
}

} // namespace
} // namespace tolve
