// Left-curve and right-curve fits of the departure segment: the worked
// figures, the branches that give a straight or nothing, and what sets the
// three members apart.

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/constants.h"
#include "paths/departure_curve_fits.h"
#include "paths/departure_fitting.h"
#include "fitting_fixtures.h"

namespace tolve {
namespace {

// The typical left exit: Rref 13.5, right path line at 2.5 m, left edge arc
// of radius 75 about (-81, 43.6) with kerbing (Rb 76.5); the exit runs north.
Scene LeftExit()
{
    Scene s(10, 7, 1);
    s.Leg().SetLegBearing(180);
    s.Leg().SetExitOffset(1);
    s.Leg().SetExitRightEdgeType(1);
    s.Leg().SetExitLeftEdgeType(1);
    AddArc(s.Edges().ExitLeftEdges(), -81, 43.6, 75);
    return s;
}

// The typical right exit: Rref 8, left path line at 11.5 m, right edge arc of
// radius 30 about (cx, 10) with kerbing (Rb 31.5).
Scene RightExit(double cx)
{
    Scene s(5, 6, 1);
    s.Leg().SetLegBearing(180);
    s.Leg().SetExitOffset(8);
    s.Leg().SetExitRoadWidth(5);
    s.Leg().SetExitRightEdgeType(1);
    s.Leg().SetExitLeftEdgeType(1);
    AddArc(s.Edges().ExitRightEdges(), cx, 10, 30);
    return s;
}

// Lane line 1 of the exit: not there, there without elements, or a straight.
enum class LaneLine { Absent, Empty, Straight };

void SetExitLaneLine1(Scene& s, LaneLine state)
{
    if (state != LaneLine::Absent) {
        s.Edges().AddExitLaneMarkingCurve();
    }
    if (state == LaneLine::Straight) {
        AddStraight(*s.Edges().ExitLaneMarkings(1));
    }
}

// ------------------------------------------------------------ left fit

TEST(DepartLeftCurve, TypicalLeftExit)
{
    Scene s = LeftExit();
    int16_t kind = 0;
    auto list = GenerateCALDepartLeftCurve(s.data, s.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    const ArcEdgeClass& a = Only(list);
    EXPECT_EQ(kind, 1);
    EXPECT_NEAR(a.Radius(), 173.580, 5e-4);
    EXPECT_NEAR(a.Centre().X(), -176.080, 5e-4);
    EXPECT_NEAR(a.Centre().Y(), 63.204, 5e-4);
    EXPECT_NEAR(a.StartAngle(), 1.92, 5e-3);
    EXPECT_NEAR(a.EndAngle(), Pi / 2, Tol);
    EXPECT_EQ(a.Color(), 9);
    // Points, length and curve type are left to path assembly.
    EXPECT_DOUBLE_EQ(a.StartPoint().X(), 0);
    EXPECT_DOUBLE_EQ(a.EndPoint().Y(), 0);
    EXPECT_DOUBLE_EQ(a.Length(), 0);
    EXPECT_EQ(a.CurveType(), 0);

    // Outside the reference circle, around the boundary circle as it is (the
    // boundary reaches past the reference point, so it is not enlarged), on
    // the right path line's far side at its own radius.
    EXPECT_NEAR(Dist(a.Centre().X(), a.Centre().Y(), 0, 0), a.Radius() + 13.5, 1e-3);
    EXPECT_NEAR(Dist(a.Centre().X(), a.Centre().Y(), -81, 43.6), a.Radius() - 76.5, 1e-3);
    EXPECT_NEAR(-a.Centre().X() - 2.5, a.Radius(), 1e-3);
}

TEST(DepartLeftCurve, BoundaryShortOfTheReferencePointIsEnlarged)
{
    // Left edge about (-200, 43.6), radius 75: boundary point at 123.5 m.
    // Reference point beyond the right path line (2.5 m): the boundary
    // becomes the circle through 0.5 m past the reference point's line.
    Scene s(10, 7, 1);
    s.Leg().SetLegBearing(180);
    s.Leg().SetExitOffset(1);
    AddArc(s.Edges().ExitLeftEdges(), -200, 43.6, 75);
    int16_t kind = 0;
    auto list = GenerateCALDepartLeftCurve(s.data, s.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(kind, 1);
    const ArcEdgeClass& a = Only(list);
    const double enlarged = 200 - 13.5 + 0.5;
    EXPECT_NEAR(Dist(a.Centre().X(), a.Centre().Y(), -200, 43.6), a.Radius() - enlarged, 1e-3);
    EXPECT_NEAR(Dist(a.Centre().X(), a.Centre().Y(), 0, 0), a.Radius() + 13.5, 1e-3);
    EXPECT_NEAR(-a.Centre().X() - 2.5, a.Radius(), 1e-3);
}

TEST(DepartLeftCurve, ReferencePointNotBeyondTheRightPathLineGivesAStraightFromIt)
{
    // Rci 10, W 8: Rref 14 and straights of 68 m. The boundary lies far out.
    struct Case {
        double exitOffset;  // right path line at exitOffset + 1.5
        double bearing;
        double startX, startY, endX, endY, angle;
    };
    const Case cases[] = {
        {12.5, 0, 14, 0, 14, -68, Pi},                   // on the line
        {18.5, 0, 20, 0, 20, -68, Pi},                   // line beyond the reference point
        {12.5, 270, 0, 14, 68, 14, 5 * Pi / 2},          // angles keep theta + pi unreduced
    };
    for (const Case& c : cases) {
        Scene s(10, 8, 1);
        s.Leg().SetLegBearing(c.bearing);
        s.Leg().SetExitOffset(c.exitOffset);
        // Boundary centre 200 m across the leg, 40 m along the exit.
        const double t = c.bearing * Pi / 180;
        AddArc(s.Edges().ExitLeftEdges(), 200 * std::sin(t + Pi / 2) + 40 * std::sin(t + Pi),
               200 * std::cos(t + Pi / 2) + 40 * std::cos(t + Pi), 50);
        int16_t kind = 0;
        auto list = GenerateCALDepartLeftCurve(s.data, s.layout, 1, kind);
        ASSERT_NE(list, nullptr) << c.exitOffset << " " << c.bearing;
        EXPECT_EQ(kind, 3);
        const ArcEdgeClass& a = Only(list);
        EXPECT_DOUBLE_EQ(a.Radius(), StraightRadius);
        EXPECT_NEAR(a.StartPoint().X(), c.startX, Tol);
        EXPECT_NEAR(a.StartPoint().Y(), c.startY, Tol);
        EXPECT_NEAR(a.EndPoint().X(), c.endX, Tol);
        EXPECT_NEAR(a.EndPoint().Y(), c.endY, Tol);
        EXPECT_NEAR(a.StartAngle(), c.angle, Tol);
        EXPECT_NEAR(a.EndAngle(), c.angle, Tol);
        EXPECT_EQ(a.Color(), 9);
    }
}

TEST(DepartLeftCurve, SolverWithoutSolutionGivesNoSegment)
{
    // A boundary centred on O leaves the tangent-circle solver nothing to
    // divide by.
    Scene s = LeftExit();
    s.Edges().ExitLeftEdges().ArcEdge(1)->Centre().SetX(0);
    s.Edges().ExitLeftEdges().ArcEdge(1)->Centre().SetY(0);
    s.Edges().ExitLeftEdges().ArcEdge(1)->SetRadius(20);
    int16_t kind = 4;
    EXPECT_EQ(GenerateCALDepartLeftCurve(s.data, s.layout, 1, kind), nullptr);
    EXPECT_EQ(kind, 4);
}

TEST(DepartLeftCurve, LaneMembersOnOneLaneEqualCalButForColour)
{
    Scene s = LeftExit();
    int16_t calKind = 0;
    auto cal = GenerateCALDepartLeftCurve(s.data, s.layout, 1, calKind);
    ASSERT_NE(cal, nullptr);
    const struct {
        decltype(&GenerateCALDepartLeftCurve) fit;
        int16_t colour;
    } members[] = {{GenerateSIILDepartLeftCurve, 11}, {GenerateSIOLDepartLeftCurve, 13}};
    for (const auto& m : members) {
        int16_t kind = 0;
        auto list = m.fit(s.data, s.layout, 1, kind);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(kind, calKind);
        const ArcEdgeClass& a = Only(list);
        const ArcEdgeClass& c = Only(cal);
        EXPECT_DOUBLE_EQ(a.Radius(), c.Radius());
        EXPECT_DOUBLE_EQ(a.Centre().X(), c.Centre().X());
        EXPECT_DOUBLE_EQ(a.Centre().Y(), c.Centre().Y());
        EXPECT_DOUBLE_EQ(a.StartAngle(), c.StartAngle());
        EXPECT_DOUBLE_EQ(a.EndAngle(), c.EndAngle());
        EXPECT_EQ(a.Color(), m.colour);
    }
}

TEST(DepartLeftCurve, SiilKeepsClearOfLaneLineOneOnAMultiLaneExit)
{
    // Lane line 1 carries the typical figure's circle (75.5 + 1.0 m); the
    // left edge and its type play no part.
    Scene s(10, 7, 1);
    s.Leg().SetLegBearing(180);
    s.Leg().SetExitOffset(1);
    s.Leg().SetExitRoadWidth(8);
    s.Leg().SetExitNoOfLanes(2);
    s.Edges().AddExitLaneMarkingCurve();
    AddArc(*s.Edges().ExitLaneMarkings(1), -81, 43.6, 75.5);
    AddArc(s.Edges().ExitLeftEdges(), 300, 300, 5);
    for (int16_t leftType : {int16_t{1}, int16_t{2}, int16_t{0}}) {
        s.Leg().SetExitLeftEdgeType(leftType);
        int16_t kind = 0;
        auto list = GenerateSIILDepartLeftCurve(s.data, s.layout, 1, kind);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(kind, 1);
        EXPECT_NEAR(Only(list).Radius(), 173.580, 5e-4);
        EXPECT_EQ(Only(list).Color(), 11);
    }
}

TEST(DepartLeftCurve, SiolEndsOneMetreInsideTheLastLaneLine)
{
    // Two exit lanes of 3.5 m, ExitOffset 1: the right path line lies at
    // 5.5 m whatever the right edge type; the fitted arc ends tangent to it.
    // The kerb-side boundary is moved to reach 8.5 m across the leg.
    Scene s = LeftExit();
    s.Edges().ExitLeftEdges().ArcEdge(1)->Centre().SetX(-85);
    s.Leg().SetExitRoadWidth(7);
    s.Leg().SetExitNoOfLanes(2);
    for (int16_t rightType : {int16_t{1}, int16_t{2}}) {
        s.Leg().SetExitRightEdgeType(rightType);
        int16_t kind = 0;
        auto list = GenerateSIOLDepartLeftCurve(s.data, s.layout, 1, kind);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(kind, 1);
        const ArcEdgeClass& a = Only(list);
        EXPECT_NEAR(-a.Centre().X() - 5.5, a.Radius(), 1e-3);
        EXPECT_EQ(a.Color(), 13);
    }
}

TEST(DepartLeftCurve, SiilLaneLineThatIsMissingOrStraightGivesNoSegment)
{
    for (LaneLine state : {LaneLine::Absent, LaneLine::Empty, LaneLine::Straight}) {
        Scene s = LeftExit();
        s.Leg().SetExitNoOfLanes(2);
        s.Leg().SetExitRoadWidth(10);
        SetExitLaneLine1(s, state);
        int16_t kind = 6;
        EXPECT_EQ(GenerateSIILDepartLeftCurve(s.data, s.layout, 1, kind), nullptr);
        EXPECT_EQ(kind, 6);
        // CAL keeps to the left edge.
        EXPECT_NE(GenerateCALDepartLeftCurve(s.data, s.layout, 1, kind), nullptr);
    }
}

TEST(DepartLeftCurve, MissingEdgeArcOrLaneCountGivesNoSegment)
{
    Scene s(10, 7, 1);
    int16_t kind = 2;
    EXPECT_EQ(GenerateCALDepartLeftCurve(s.data, s.layout, 1, kind), nullptr);
    Scene t = LeftExit();
    t.data.CentreArea().SetNoOfCirculatingLanes(0);
    EXPECT_EQ(GenerateSIILDepartLeftCurve(t.data, t.layout, 1, kind), nullptr);
    EXPECT_EQ(GenerateSIOLDepartLeftCurve(t.data, t.layout, 1, kind), nullptr);
    EXPECT_EQ(kind, 2);
}

// ----------------------------------------------------------- right fit

TEST(DepartRightCurve, TypicalRightExitCaseB)
{
    Scene s = RightExit(22);
    int16_t kind = 0;
    auto list = GenerateCALDepartRightCurve(s.data, s.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    const ArcEdgeClass& a = Only(list);
    EXPECT_EQ(kind, 2);
    EXPECT_NEAR(a.Radius(), 167.897, 5e-4);
    EXPECT_NEAR(a.Centre().X(), 156.397, 5e-4);
    EXPECT_NEAR(a.Centre().Y(), 33.272, 5e-4);
    EXPECT_NEAR(a.StartAngle(), 3 * Pi / 2, Tol);
    EXPECT_NEAR(a.EndAngle(), 4.50, 5e-3);
    EXPECT_EQ(a.Color(), 9);
    EXPECT_DOUBLE_EQ(a.Length(), 0);
    EXPECT_EQ(a.CurveType(), 0);
    // Encloses the reference circle and the boundary circle, tangent to the
    // left path line at 11.5 m.
    EXPECT_NEAR(Dist(a.Centre().X(), a.Centre().Y(), 0, 0), a.Radius() - 8, 1e-3);
    EXPECT_NEAR(Dist(a.Centre().X(), a.Centre().Y(), 22, 10), a.Radius() - 31.5, 1e-3);
    EXPECT_NEAR(a.Centre().X() + 11.5, a.Radius(), 1e-3);
}

TEST(DepartRightCurve, TypicalRightExitCaseAEnlargesTheBoundary)
{
    Scene s = RightExit(25);
    int16_t kind = 0;
    auto list = GenerateCALDepartRightCurve(s.data, s.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    const ArcEdgeClass& a = Only(list);
    EXPECT_EQ(kind, 2);
    EXPECT_NEAR(a.Radius(), 2278.87, 5e-3);
    EXPECT_NEAR(Dist(a.Centre().X(), a.Centre().Y(), 25, 10), a.Radius() - 33.5, 1e-3);
}

TEST(DepartRightCurve, CaseAByTheReferencePointAgainstTheLeftPathLine)
{
    // Boundary point at 6.5 m, inside the reference point's line (8 m).
    // Left path line at 4.5 m: the reference point lies beyond it, nothing.
    Scene beyond = RightExit(25);
    beyond.Leg().SetExitOffset(1);
    int16_t kind = 7;
    EXPECT_EQ(GenerateCALDepartRightCurve(beyond.data, beyond.layout, 1, kind), nullptr);
    EXPECT_EQ(kind, 7);

    // Left path line at 8 m, through the reference point: a 61 m straight
    // from the left path point, running north.
    Scene on = RightExit(25);
    on.Leg().SetExitOffset(4.5);
    auto list = GenerateCALDepartRightCurve(on.data, on.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(kind, 3);
    const ArcEdgeClass& a = Only(list);
    EXPECT_DOUBLE_EQ(a.Radius(), StraightRadius);
    EXPECT_NEAR(a.StartPoint().X(), -8, Tol);
    EXPECT_NEAR(a.StartPoint().Y(), 0, Tol);
    EXPECT_NEAR(a.EndPoint().X(), -8, Tol);
    EXPECT_NEAR(a.EndPoint().Y(), 61, Tol);
    EXPECT_NEAR(a.StartAngle(), 2 * Pi, Tol);
    EXPECT_NEAR(a.EndAngle(), 2 * Pi, Tol);
}

TEST(DepartRightCurve, CaseBByTheBoundaryPointAgainstTheLeftPathLine)
{
    // Boundary point at 9.5 m. Left path line exactly there: the fit.
    Scene on = RightExit(22);
    on.Leg().SetExitOffset(6);
    int16_t kind = 0;
    auto list = GenerateCALDepartRightCurve(on.data, on.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(kind, 2);
    EXPECT_NEAR(Dist(Only(list).Centre().X(), Only(list).Centre().Y(), 22, 10), Only(list).Radius() - 31.5, 1e-3);

    // Left path line at 8.5 m, short of the boundary point: nothing.
    Scene beyond = RightExit(22);
    beyond.Leg().SetExitOffset(5);
    kind = 0;
    EXPECT_EQ(GenerateCALDepartRightCurve(beyond.data, beyond.layout, 1, kind), nullptr);
    EXPECT_EQ(kind, 0);
}

TEST(DepartRightCurve, BoundaryPointOnTheReferencePointsLineIsCaseB)
{
    // Edge radius 28.4 about (22, 10): boundary point at 7.9 m, inside the
    // reference point's line: case A enlarges the circle to 30.5 m.
    Scene inside = RightExit(22);
    inside.Edges().ExitRightEdges().ArcEdge(1)->SetRadius(28.4);
    int16_t kind = 0;
    auto list = GenerateCALDepartRightCurve(inside.data, inside.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(kind, 2);
    EXPECT_NEAR(Dist(Only(list).Centre().X(), Only(list).Centre().Y(), 22, 10), Only(list).Radius() - 30.5, 1e-3);

    // Edge radius 28.5: the boundary point lies on the reference point's line
    // (8 m). Case B fits against the 30 m circle as it is, which no circle
    // through both contacts in this order can enclose: nothing.
    Scene on = RightExit(22);
    on.Edges().ExitRightEdges().ArcEdge(1)->SetRadius(28.5);
    kind = 0;
    EXPECT_EQ(GenerateCALDepartRightCurve(on.data, on.layout, 1, kind), nullptr);
    EXPECT_EQ(kind, 0);
}

TEST(DepartRightCurve, LaneMembersOnOneLaneEqualCalButForColour)
{
    for (double cx : {22.0, 25.0}) {
        Scene s = RightExit(cx);
        int16_t calKind = 0;
        auto cal = GenerateCALDepartRightCurve(s.data, s.layout, 1, calKind);
        ASSERT_NE(cal, nullptr);
        const struct {
            decltype(&GenerateCALDepartRightCurve) fit;
            int16_t colour;
        } members[] = {{GenerateSIILDepartRightCurve, 11}, {GenerateSIOLDepartRightCurve, 13}};
        for (const auto& m : members) {
            int16_t kind = 0;
            auto list = m.fit(s.data, s.layout, 1, kind);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(kind, calKind);
            EXPECT_DOUBLE_EQ(Only(list).Radius(), Only(cal).Radius());
            EXPECT_DOUBLE_EQ(Only(list).Centre().X(), Only(cal).Centre().X());
            EXPECT_DOUBLE_EQ(Only(list).Centre().Y(), Only(cal).Centre().Y());
            EXPECT_DOUBLE_EQ(Only(list).StartAngle(), Only(cal).StartAngle());
            EXPECT_DOUBLE_EQ(Only(list).EndAngle(), Only(cal).EndAngle());
            EXPECT_EQ(Only(list).Color(), m.colour);
        }
    }
}

TEST(DepartRightCurve, SiolKeepsClearOfTheLastLaneLine)
{
    // Three exit lanes: lane line 2 carries the typical figure's circle
    // (30.5 + 1.0 m); the right edge and its type play no part.
    Scene s = RightExit(22);
    s.Leg().SetExitNoOfLanes(3);
    s.Edges().ExitRightEdges().ArcEdge(1)->Centre().SetX(-300);
    s.Edges().AddExitLaneMarkingCurve();
    s.Edges().AddExitLaneMarkingCurve();
    AddArc(*s.Edges().ExitLaneMarkings(1), 400, 10, 5);
    AddArc(*s.Edges().ExitLaneMarkings(2), 22, 10, 30.5);
    for (int16_t rightType : {int16_t{1}, int16_t{2}, int16_t{0}}) {
        s.Leg().SetExitRightEdgeType(rightType);
        int16_t kind = 0;
        auto list = GenerateSIOLDepartRightCurve(s.data, s.layout, 1, kind);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(kind, 2);
        EXPECT_NEAR(Only(list).Radius(), 167.897, 5e-4);
        EXPECT_EQ(Only(list).Color(), 13);
    }
}

TEST(DepartRightCurve, SiolLaneLineThatIsMissingOrStraightGivesNoSegment)
{
    for (LaneLine state : {LaneLine::Absent, LaneLine::Empty, LaneLine::Straight}) {
        Scene s = RightExit(22);
        s.Leg().SetExitNoOfLanes(2);
        SetExitLaneLine1(s, state);
        int16_t kind = 6;
        EXPECT_EQ(GenerateSIOLDepartRightCurve(s.data, s.layout, 1, kind), nullptr);
        EXPECT_EQ(kind, 6);
        EXPECT_NE(GenerateCALDepartRightCurve(s.data, s.layout, 1, kind), nullptr);
    }
}

TEST(DepartRightCurve, SiilEndsOneMetreInsideLaneLineOne)
{
    // Two exit lanes of 5 m from ExitOffset 8: the left path line lies at
    // 12 m whatever the left edge type; the fitted arc ends tangent to it.
    Scene s = RightExit(22);
    s.Leg().SetExitRoadWidth(10);
    s.Leg().SetExitNoOfLanes(2);
    for (int16_t leftType : {int16_t{1}, int16_t{2}}) {
        s.Leg().SetExitLeftEdgeType(leftType);
        int16_t kind = 0;
        auto list = GenerateSIILDepartRightCurve(s.data, s.layout, 1, kind);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(kind, 2);
        EXPECT_NEAR(Only(list).Centre().X() + 12, Only(list).Radius(), 1e-3);
    }
}

TEST(DepartRightCurve, MissingEdgeArcOrLaneCountGivesNoSegment)
{
    Scene s(5, 6, 1);
    int16_t kind = 1;
    EXPECT_EQ(GenerateCALDepartRightCurve(s.data, s.layout, 1, kind), nullptr);
    Scene t = RightExit(22);
    t.data.CentreArea().SetNoOfCirculatingLanes(-1);
    EXPECT_EQ(GenerateSIILDepartRightCurve(t.data, t.layout, 1, kind), nullptr);
    EXPECT_EQ(GenerateSIOLDepartRightCurve(t.data, t.layout, 1, kind), nullptr);
    EXPECT_EQ(kind, 1);
}

} // namespace
} // namespace tolve
