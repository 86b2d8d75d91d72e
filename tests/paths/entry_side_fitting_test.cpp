// The entry-side fitting: its own worked figures, and every entry operation
// against its departure twin on the same leg mirrored across the leg axis.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/constants.h"
#include "paths/departure_curve_fits.h"
#include "paths/departure_fitting.h"
#include "paths/entry_side_fitting.h"
#include "fitting_fixtures.h"

namespace tolve {
namespace {

// ------------------------------------------------------ worked figures

TEST(EntrySegments, StraightEntryAtBearing90)
{
    // At bearing 90 the entry straight runs 117 m from (−117, 13.5) to the entry reference point
    // (0, 13.5). That point lies across the axis from the departure one, (0, −13.5), and the
    // straight is walked towards the roundabout.
    Scene s(10, 7, 1);
    s.Leg().SetLegBearing(90);
    AddStraight(s.Edges().EntLeftEdges());
    AddStraight(s.Edges().EntRightEdges());
    int16_t kind = 0;
    auto list = GenerateCALEntrySegments(s.data, s.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    const ArcEdgeClass& a = Only(list);
    EXPECT_EQ(kind, 3);
    EXPECT_DOUBLE_EQ(a.Radius(), 99999999);
    EXPECT_NEAR(a.StartPoint().X(), -117, Tol);
    EXPECT_NEAR(a.StartPoint().Y(), 13.5, Tol);
    EXPECT_NEAR(a.EndPoint().X(), 0, Tol);
    EXPECT_NEAR(a.EndPoint().Y(), 13.5, Tol);
    // The entry angle is the bearing itself, π/2, where the departure straight at the same bearing
    // had π added.
    EXPECT_NEAR(a.StartAngle(), Pi / 2, Tol);
    EXPECT_NEAR(a.EndAngle(), Pi / 2, Tol);
    EXPECT_EQ(a.Color(), 9);
}

TEST(EntrySegments, StraightEntryAnglesAtBearingMinus90)
{
    // No side test: the angles keep -pi/2.
    Scene s(10, 7, 1);
    s.Leg().SetLegBearing(-90);
    AddStraight(s.Edges().EntLeftEdges());
    AddStraight(s.Edges().EntRightEdges());
    int16_t kind = 0;
    auto list = GenerateCALEntrySegments(s.data, s.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    // Without a side test the angle stays −π/2, unnormalised and without π added.
    EXPECT_NEAR(Only(list).StartAngle(), -Pi / 2, Tol);

    // A right test first (right kind 2, right path line nearer the axis than
    // the entry reference point): theta is normalised to 3pi/2.
    Scene t(10, 7, 1);
    t.Leg().SetLegBearing(-90);
    AddStraight(t.Edges().EntLeftEdges());
    // The right arc is centred at (40, −22) with kind 2. The choice takes the right test and
    // normalises theta. It still returns a straight, as kind 3 below confirms, because the right
    // line is not beyond the reference point.
    AddArc(t.Edges().EntRightEdges(), 40, -22, 30);
    t.Edges().SetEntRightCurveType(2);
    kind = 0;
    list = GenerateCALEntrySegments(t.data, t.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(kind, 3);
    EXPECT_NEAR(Only(list).StartAngle(), 3 * Pi / 2, Tol);
    EXPECT_NEAR(Only(list).EndAngle(), 3 * Pi / 2, Tol);
}

TEST(EntrySegments, EntryReferencePointsAndLengthOfTheThreeMembers)
{
    // Width 8 in two lanes puts the entry reference points at −14, −12 and −16, the departure
    // radii negated. Each straight starts 118 m south of its point and ends on it.
    Scene s(10, 8, 2);
    AddStraight(s.Edges().EntLeftEdges());
    AddStraight(s.Edges().EntRightEdges());
    const struct {
        decltype(&GenerateCALEntrySegments) op;
        double x;
        int16_t colour;
    } members[] = {{GenerateCALEntrySegments, -14, 9},
                   {GenerateSIILEntrySegments, -12, 11},
                   {GenerateSIOLEntrySegments, -16, 13}};
    for (const auto& m : members) {
        int16_t kind = 0;
        auto list = m.op(s.data, s.layout, 1, kind);
        ASSERT_NE(list, nullptr);
        const ArcEdgeClass& a = Only(list);
        EXPECT_NEAR(a.EndPoint().X(), m.x, Tol);
        EXPECT_NEAR(a.EndPoint().Y(), 0, Tol);
        EXPECT_NEAR(a.StartPoint().X(), m.x, Tol);
        EXPECT_NEAR(a.StartPoint().Y(), -118, Tol);
        EXPECT_EQ(a.Color(), m.colour);
    }
}

TEST(EntryLeftCurve, TypicalLeftEntry)
{
    // The left entry edge is a 75 m arc centred at (81, 43.6), with entry offset 1, at bearing
    // 180. Centre and radius are checked to half a millimetre. The end angle is checked only to
    // 5e-3 rad, so small shifts in the fit's end pass.
    Scene s(10, 7, 1);
    s.Leg().SetLegBearing(180);
    s.Leg().SetEntOffset(1);
    AddArc(s.Edges().EntLeftEdges(), 81, 43.6, 75);
    int16_t kind = 0;
    auto list = GenerateCALEntryLeftCurve(s.data, s.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    const ArcEdgeClass& a = Only(list);
    EXPECT_EQ(kind, 1);
    EXPECT_NEAR(a.Radius(), 173.580, 5e-4);
    EXPECT_NEAR(a.Centre().X(), 176.080, 5e-4);
    EXPECT_NEAR(a.Centre().Y(), 63.204, 5e-4);
    EXPECT_NEAR(a.StartAngle(), 3 * Pi / 2, Tol);
    EXPECT_NEAR(a.EndAngle(), 4.37, 5e-3);
    EXPECT_EQ(a.Color(), 9);
}

TEST(EntryRightCurve, TypicalRightEntryCasesBAndA)
{
    const struct {
        double cx;
        double radius;
        double tol;
    } cases[] = {{-22, 167.897, 5e-4}, {-25, 2278.87, 5e-3}};
    for (const auto& c : cases) {
        Scene s(5, 6, 1);
        s.Leg().SetLegBearing(180);
        s.Leg().SetEntOffset(8);
        s.Leg().SetEntRoadWidth(5);
        AddArc(s.Edges().EntRightEdges(), c.cx, 10, 30);
        int16_t kind = 0;
        auto list = GenerateCALEntryRightCurve(s.data, s.layout, 1, kind);
        ASSERT_NE(list, nullptr);
        const ArcEdgeClass& a = Only(list);
        EXPECT_EQ(kind, 2);
        EXPECT_NEAR(a.Radius(), c.radius, c.tol);
        EXPECT_NEAR(a.EndAngle(), Pi / 2, Tol);
        if (c.cx == -22) {
            EXPECT_NEAR(a.Centre().X(), -156.397, 5e-4);
            EXPECT_NEAR(a.Centre().Y(), 33.272, 5e-4);
            EXPECT_NEAR(a.StartAngle(), 1.78, 5e-3);
            // The centre distance equals the fitted radius minus 31.5 m. The fitted circle is
            // therefore internally tangent to a circle 1.5 m larger than the 30 m edge arc.
            EXPECT_NEAR(Dist(a.Centre().X(), a.Centre().Y(), c.cx, 10), a.Radius() - 31.5, 1e-3);
        } else {
            // In the other case the tangency is with a circle 3.5 m larger than the edge arc, so
            // the distance is the radius minus 33.5.
            EXPECT_NEAR(Dist(a.Centre().X(), a.Centre().Y(), c.cx, 10), a.Radius() - 33.5, 1e-3);
        }
    }
}

TEST(EntryRightCurve, CaseAStraightEndsAtTheLeftPathPoint)
{
    // Left path line at -8 m through the entry reference point: a 61 m
    // straight running south towards (8, 0) with both angles pi.
    Scene s(5, 6, 1);
    s.Leg().SetLegBearing(180);
    // Offset 4.5 and width 5 put the left path line at −(4.5 + 5 − 1.5) = −8, the same as the
    // reference radius 5 + 6/2 = 8. The right fit then returns a straight with kind 3 instead of
    // an arc.
    s.Leg().SetEntOffset(4.5);
    s.Leg().SetEntRoadWidth(5);
    AddArc(s.Edges().EntRightEdges(), -25, 10, 30);
    int16_t kind = 0;
    auto list = GenerateCALEntryRightCurve(s.data, s.layout, 1, kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(kind, 3);
    const ArcEdgeClass& a = Only(list);
    EXPECT_NEAR(a.StartPoint().X(), 8, Tol);
    EXPECT_NEAR(a.StartPoint().Y(), 61, Tol);
    EXPECT_NEAR(a.EndPoint().X(), 8, Tol);
    EXPECT_NEAR(a.EndPoint().Y(), 0, Tol);
    EXPECT_NEAR(a.StartAngle(), Pi, Tol);
}

TEST(EntryFits, LaneLinesThatAreMissingOrStraightGiveNoSegment)
{
    // Two entry lanes, with both edges curved and one lane-marking curve added. On the first pass
    // that lane line has no arc, and on the second it holds a straight. Both times the SIIL left
    // fit and the SIOL right fit return null and leave kind at 9.
    for (bool straight : {false, true}) {
        Scene s(10, 7, 1);
        s.Leg().SetEntNoOfLanes(2);
        s.Leg().SetEntRoadWidth(8);
        AddArc(s.Edges().EntLeftEdges(), 81, 43.6, 75);
        AddArc(s.Edges().EntRightEdges(), -22, 10, 30);
        s.Edges().AddEntLaneMarkingCurve();
        if (straight) {
            AddStraight(*s.Edges().EntLaneMarkings(1));
        }
        int16_t kind = 9;
        EXPECT_EQ(GenerateSIILEntryLeftCurve(s.data, s.layout, 1, kind), nullptr);
        EXPECT_EQ(GenerateSIOLEntryRightCurve(s.data, s.layout, 1, kind), nullptr);
        EXPECT_EQ(kind, 9);
    }
}

// ---------------------------------------------------------- the mirror

// One leg at bearing 180 with LegOffset 0, so the leg axis is the Y axis and
// mirroring across it negates X.
struct CarriagewayFigure {
    const char* name;
    // rci, w and circLanes are passed to Scene in that order. The remaining fields describe the
    // departure side, which BuildFigure mirrors for the entry.
    double rci, w;
    int16_t circLanes;
    double offset, width;
    int16_t lanes;
    int16_t rightType, leftType;
    bool leftStraight, rightStraight;
    double leftX, leftY, leftR;    // kerb-side edge arc on the departure side
    double rightX, rightY, rightR; // median-side edge arc on the departure side
    int16_t leftKind, rightKind;
    // Lane lines on the departure side (x, y, r); radius 0 for none.
    double lane1[3];
    double lane2[3];
};

// The figures reach different branches. Negated, the typical left and right ones give the worked
// entry geometry above, and "right A on the line" gives its case-A straight. The multi-lane
// figures send SIIL and SIOL to lane lines. A zero radius in "straight lane line" makes its lane
// line straight.
const CarriagewayFigure Figures[] = {
    {"typical left", 10, 7, 1, 1, 5, 1, 1, 1, false, true, -81, 43.6, 75, 0, 0, 0, 1, 1, {0, 0, 0}, {0, 0, 0}},
    {"typical right B", 5, 6, 1, 8, 5, 1, 1, 1, true, false, 0, 0, 0, 22, 10, 30, 1, 2, {0, 0, 0}, {0, 0, 0}},
    {"typical right A", 5, 6, 1, 8, 5, 1, 1, 1, true, false, 0, 0, 0, 25, 10, 30, 1, 2, {0, 0, 0}, {0, 0, 0}},
    {"right A on the line", 5, 6, 1, 4.5, 5, 1, 1, 1, true, false, 0, 0, 0, 25, 10, 30, 2, 2, {0, 0, 0}, {0, 0, 0}},
    {"left, far boundary", 10, 7, 1, 1, 5, 1, 2, 1, false, false, -200, 43.6, 75, 12, 10, 30, 1, 1, {0, 0, 0},
     {0, 0, 0}},
    {"both curved, left first", 10, 7, 1, 1, 5, 1, 1, 1, false, false, -81, 43.6, 75, 22, 10, 30, 1, 2, {0, 0, 0},
     {0, 0, 0}},
    {"two lanes each way", 10, 8, 2, 1, 8, 2, 1, 2, false, false, -85, 43.6, 75, 22, 10, 30, 1, 2,
     {-83, 43.6, 75.5}, {0, 0, 0}},
    {"three exit lanes", 10, 9, 3, 1, 10.5, 3, 2, 1, false, false, -90, 43.6, 75, 18, 10, 25, 2, 2, {-88, 43.6, 76},
     {15, 10, 21}},
    {"straight lane line", 10, 7, 2, 1, 8, 2, 1, 1, false, false, -81, 43.6, 75, 22, 10, 30, 1, 2, {0, 0, 0},
     {0, 0, 0}},
};

// Writes one figure into one side of a leg at bearing 180. The X of every arc centre, lane lines
// included, is negated on the entry side, while offsets, widths, lane counts, types and kinds are
// written unchanged.
void BuildFigure(Scene& s, const CarriagewayFigure& f, FittingSide side)
{
    const bool departing = side == FittingSide::Departure;
    const double m = departing ? 1 : -1;
    LegClass& leg = s.Leg();
    LegEdgeListClass& e = s.Edges();
    leg.SetLegBearing(180);
    EdgeListClass& left = departing ? e.ExitLeftEdges() : e.EntLeftEdges();
    EdgeListClass& right = departing ? e.ExitRightEdges() : e.EntRightEdges();
    if (f.leftStraight) {
        AddStraight(left);
    } else {
        AddArc(left, m * f.leftX, f.leftY, f.leftR);
    }
    if (f.rightStraight) {
        AddStraight(right);
    } else {
        AddArc(right, m * f.rightX, f.rightY, f.rightR);
    }
    // One lane line is added for each gap between lanes, k from 1 to lanes − 1. Lane line k is
    // given curve kind k.
    for (int k = 1; k < f.lanes; ++k) {
        const double* line = k == 1 ? f.lane1 : f.lane2;
        if (departing) {
            e.AddExitLaneMarkingCurve();
        } else {
            e.AddEntLaneMarkingCurve();
        }
        EdgeListClass& list = departing ? *e.ExitLaneMarkings(static_cast<int16_t>(k))
                                        : *e.EntLaneMarkings(static_cast<int16_t>(k));
        // A zero radius marks a straight lane line rather than an arc.
        if (line[2] == 0) {
            AddStraight(list);
        } else {
            AddArc(list, m * line[0], line[1], line[2]);
        }
        if (departing) {
            e.SetExitLaneMarkingCurveType(static_cast<int16_t>(k), static_cast<int16_t>(k));
        } else {
            e.SetEntLaneMarkingCurveType(static_cast<int16_t>(k), static_cast<int16_t>(k));
        }
    }
    if (departing) {
        leg.SetExitOffset(f.offset);
        leg.SetExitRoadWidth(f.width);
        leg.SetExitNoOfLanes(f.lanes);
        leg.SetExitRightEdgeType(f.rightType);
        leg.SetExitLeftEdgeType(f.leftType);
        e.SetExitLeftCurveType(f.leftKind);
        e.SetExitRightCurveType(f.rightKind);
    } else {
        leg.SetEntOffset(f.offset);
        leg.SetEntRoadWidth(f.width);
        leg.SetEntNoOfLanes(f.lanes);
        leg.SetEntRightEdgeType(f.rightType);
        leg.SetEntLeftEdgeType(f.leftType);
        e.SetEntLeftCurveType(f.leftKind);
        e.SetEntRightCurveType(f.rightKind);
    }
}

// Bearings compared as directions.
double AngleGap(double a, double b)
{
    // std::remainder folds the difference into [−π, π], so directions equal modulo 2π give 0. For
    // example, 5π/2 against π/2 gives 0.
    const double d = std::remainder(a - b, 2 * Pi);
    return std::fabs(d);
}

using Operation = std::unique_ptr<EdgeListClass> (*)(const RoundaboutDataClass&, const RoundaboutGeometryClass&,
                                                     int16_t, int16_t&);

// Pairs each departure operation with its entry twin: the three segment choices and the six direct
// fits.
struct Twin {
    const char* name;
    Operation depart;
    Operation entry;
};

const Twin Twins[] = {
    {"CAL choice", GenerateCALDepartSegments, GenerateCALEntrySegments},
    {"SIIL choice", GenerateSIILDepartSegments, GenerateSIILEntrySegments},
    {"SIOL choice", GenerateSIOLDepartSegments, GenerateSIOLEntrySegments},
    {"CAL left", GenerateCALDepartLeftCurve, GenerateCALEntryLeftCurve},
    {"SIIL left", GenerateSIILDepartLeftCurve, GenerateSIILEntryLeftCurve},
    {"SIOL left", GenerateSIOLDepartLeftCurve, GenerateSIOLEntryLeftCurve},
    {"CAL right", GenerateCALDepartRightCurve, GenerateCALEntryRightCurve},
    {"SIIL right", GenerateSIILDepartRightCurve, GenerateSIILEntryRightCurve},
    {"SIOL right", GenerateSIOLDepartRightCurve, GenerateSIOLEntryRightCurve},
};

TEST(EntrySideMirror, EveryEntryOperationIsItsDepartureTwinMirrored)
{
    // Counts of each result, checked at the end so that the figures keep covering arcs, straights
    // and null results.
    int arcs = 0;
    int straights = 0;
    int nones = 0;
    for (const CarriagewayFigure& f : Figures) {
        // Two separate scenes with the same circulating values: one built on the departure side,
        // the other mirrored on the entry side.
        Scene dep(f.rci, f.w, f.circLanes);
        Scene ent(f.rci, f.w, f.circLanes);
        BuildFigure(dep, f, FittingSide::Departure);
        BuildFigure(ent, f, FittingSide::Entry);
        for (const Twin& t : Twins) {
            SCOPED_TRACE(std::string(f.name) + ", " + t.name);
            // Both kinds start at −3. Equality then also covers the null case, where neither kind
            // is written.
            int16_t depKind = -3;
            int16_t entKind = -3;
            auto d = t.depart(dep.data, dep.layout, 1, depKind);
            auto e = t.entry(ent.data, ent.layout, 1, entKind);
            EXPECT_EQ(depKind, entKind);
            // The null check must agree before anything is read from either list, so a mismatch
            // stops this twin.
            ASSERT_EQ(d == nullptr, e == nullptr);
            if (d == nullptr) {
                ++nones;
                continue;
            }
            const ArcEdgeClass& a = Only(d);
            const ArcEdgeClass& b = Only(e);
            EXPECT_EQ(a.Color(), b.Color());
            // The tolerance is relative because radii range from tens of metres up to the
            // straight's value.
            EXPECT_NEAR(a.Radius(), b.Radius(), 1e-6 * a.Radius());
            // A radius at or above StraightRadius means a straight, whose centre carries no arc
            // geometry, so its end points are compared instead.
            if (a.Radius() >= StraightRadius) {
                ++straights;
                // The points mirrored and swapped, the direction reversed.
                EXPECT_NEAR(a.StartPoint().X(), -b.EndPoint().X(), 1e-6);
                EXPECT_NEAR(a.StartPoint().Y(), b.EndPoint().Y(), 1e-6);
                EXPECT_NEAR(a.EndPoint().X(), -b.StartPoint().X(), 1e-6);
                EXPECT_NEAR(a.EndPoint().Y(), b.StartPoint().Y(), 1e-6);
                // Reversing direction makes the start angles differ by π, compared modulo 2π.
                EXPECT_LT(AngleGap(a.StartAngle(), b.StartAngle() + Pi), 1e-9);
            } else {
                ++arcs;
                // Mirroring across the Y axis negates the centre's X and keeps its Y.
                EXPECT_NEAR(a.Centre().X(), -b.Centre().X(), 1e-6 * a.Radius());
                EXPECT_NEAR(a.Centre().Y(), b.Centre().Y(), 1e-6 * a.Radius());
                // Mirrored bearings, the arc's ends swapped.
                EXPECT_LT(AngleGap(a.StartAngle(), -b.EndAngle()), 1e-9);
                EXPECT_LT(AngleGap(a.EndAngle(), -b.StartAngle()), 1e-9);
            }
        }
    }
    // The figures reach every kind of result.
    EXPECT_GT(arcs, 10);
    EXPECT_GT(straights, 3);
    EXPECT_GT(nones, 3);
}

} // namespace
} // namespace tolve
