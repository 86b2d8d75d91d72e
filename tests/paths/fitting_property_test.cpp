// Properties of the fitted segments on layouts made by the layout generator
// over seeded random legs: tangency, clearance, direction, rotation, the
// three members on one lane, the entry side as the mirror of the departure,
// and inputs left as they were.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/constants.h"
#include "roundabout/roundabout.h"
#include "paths/departure_curve_fits.h"
#include "paths/departure_fitting.h"
#include "paths/entry_side_fitting.h"

namespace tolve {
namespace {

using Operation = std::unique_ptr<EdgeListClass> (*)(const RoundaboutDataClass&, const RoundaboutGeometryClass&,
                                                     int16_t, int16_t&);

// One path type's operations under test: depart and entry each choose and return one segment for
// their side, while departLeft and departRight are the direct departure fits. pathType picks the
// reference circle in Frame, and colour is the Color() every returned arc must carry.
struct Member {
    const char* name;
    int16_t pathType;
    int16_t colour;
    Operation depart;
    Operation entry;
    Operation departLeft;
    Operation departRight;
};

// The order matters: the lane-count test takes Members[0] as the reference the other two are
// compared against, and the last test takes Members[1] as the SIIL member.
const Member Members[] = {
    {"CAL", 1, 9, GenerateCALDepartSegments, GenerateCALEntrySegments, GenerateCALDepartLeftCurve,
     GenerateCALDepartRightCurve},
    {"SIIL", 2, 11, GenerateSIILDepartSegments, GenerateSIILEntrySegments, GenerateSIILDepartLeftCurve,
     GenerateSIILDepartRightCurve},
    {"SIOL", 3, 13, GenerateSIOLDepartSegments, GenerateSIOLEntrySegments, GenerateSIOLDepartLeftCurve,
     GenerateSIOLDepartRightCurve},
};

// Every property is checked on both carriageways of each leg.
constexpr FittingSide Sides[] = {FittingSide::Departure, FittingSide::Entry};

// Clearance kept from a boundary: edge type 1 gives 1.5, type 2 gives 1.0, anything else 0.
// RandomRoundabout only draws types 1 and 2.
double Clearance(int16_t edgeType) { return edgeType == 1 ? 1.5 : edgeType == 2 ? 1.0 : 0.0; }

// Signed offset of (x, y) across a leg of bearing theta, measured along (sin(theta + pi/2),
// cos(theta + pi/2)). Bearings run from +y toward +x, so theta = 0 gives x, and theta = pi/2 gives
// -y.
double Lateral(double x, double y, double theta) { return x * std::sin(theta + HalfPi) + y * std::cos(theta + HalfPi); }

// std::remainder folds the difference into [-pi, pi], so the gap is between 0 and pi. For example,
// 0.1 against 2pi - 0.1 gives 0.2, not 2pi - 0.2.
double AngleGap(double a, double b) { return std::fabs(std::remainder(a - b, 2 * Pi)); }

// A roundabout of random size with legs at the given bearings, each with an
// approach and a departure of random offset, width, lanes, radii and edges.
void RandomRoundabout(std::mt19937& rng, RoundaboutClass& rb, const std::vector<double>& bearings)
{
    // Every value comes from rng, and the bearings come in from outside. Two calls from the same
    // rng state with equally long bearing lists therefore get identical legs that differ only in
    // bearing, which the rotation test relies on.
    std::uniform_real_distribution<double> unit(0, 1);
    CentreAreaClass& area = rb.RoundaboutData().CentreArea();
    area.SetCentreIslandRadius(6 + 20 * unit(rng));
    area.SetCirculatingRoadWidth(7 + 5 * unit(rng));
    // One to three circulating lanes; the same modulo draw sets the approach and exit lanes.
    area.SetNoOfCirculatingLanes(static_cast<int16_t>(1 + rng() % 3));
    for (double bearing : bearings) {
        rb.RoundaboutData().AddLeg();
        LegClass& leg = *rb.RoundaboutData().Leg(rb.RoundaboutData().NoOfLegs());
        leg.SetLegType(3);
        leg.SetLegBearing(bearing);
        leg.SetLegOffset(-2 + 4 * unit(rng));
        const auto entLanes = static_cast<int16_t>(1 + rng() % 3);
        const auto exitLanes = static_cast<int16_t>(1 + rng() % 3);
        leg.SetEntNoOfLanes(entLanes);
        leg.SetExitNoOfLanes(exitLanes);
        // Each lane is 3 to 4.5 wide, so the width grows with the lane count.
        leg.SetEntRoadWidth(entLanes * (3 + 1.5 * unit(rng)));
        leg.SetExitRoadWidth(exitLanes * (3 + 1.5 * unit(rng)));
        // Now and then a carriageway whose median edge passes outside the
        // island, so that it curves away to the right.
        const double wide = area.CentreIslandRadius() + area.CirculatingRoadWidth();
        // About one draw in three gives an offset anywhere up to the island radius plus the
        // circulating width; the others stay within 3. The extra rng() call in the test changes
        // the later draws, so this order is part of every seeded run.
        leg.SetEntOffset(rng() % 3 == 0 ? wide * unit(rng) : 3 * unit(rng));
        leg.SetExitOffset(rng() % 3 == 0 ? wide * unit(rng) : 3 * unit(rng));
        leg.SetEntRightRadius(15 + 100 * unit(rng));
        leg.SetEntLeftRadius(15 + 100 * unit(rng));
        leg.SetExitRightRadius(15 + 100 * unit(rng));
        leg.SetExitLeftRadius(15 + 100 * unit(rng));
        // Edge types 1 or 2, the two types that Clearance gives a non-zero value.
        leg.SetEntRightEdgeType(static_cast<int16_t>(1 + rng() % 2));
        leg.SetEntLeftEdgeType(static_cast<int16_t>(1 + rng() % 2));
        leg.SetExitRightEdgeType(static_cast<int16_t>(1 + rng() % 2));
        leg.SetExitLeftEdgeType(static_cast<int16_t>(1 + rng() % 2));
    }
    // The layout must be generated after all data is set, because Frame, LayoutShape and the fits
    // all read it.
    rb.GenerateRoundaboutGeometry();
}

// The frame of one member on one carriageway, worked out from the data and
// the layout on their own.
struct Expected {
    // Leg bearing in radians.
    double theta;
    // +1 on the departure side, -1 on the entry side, so lateral offsets mirror across the leg
    // axis.
    double sign;
    // Radius of the member's reference circle about O.
    double rref;
    // Lateral positions of the right and left path lines: the carriageway edges moved inward by
    // their clearance, or lane-based lines for multi-lane SIIL and SIOL.
    double rightLat;
    double leftLat;
    // First arc of the boundary the curve must keep clear of, with that boundary's clearance; it
    // may be a lane marking instead of an edge.
    const ArcEdgeClass* leftBoundary;
    double leftClearance;
    const ArcEdgeClass* rightBoundary;
    double rightClearance;
};

// Builds the expected geometry from data and layout alone, without calling any fitting code, so
// the checks do not share logic with what they test.
Expected Frame(const RoundaboutClass& rb, int16_t i, const Member& m, FittingSide side)
{
    const CentreAreaClass& area = rb.RoundaboutData().CentreArea();
    const LegClass& leg = *rb.RoundaboutData().Leg(i);
    const LegEdgeListClass& e = *rb.RoundaboutGeometry().LegEdges(i);
    const bool dep = side == FittingSide::Departure;
    const double w = area.CirculatingRoadWidth();
    const double n = area.NoOfCirculatingLanes();
    Expected x{};
    x.theta = leg.LegBearing() * Pi / 180;
    x.sign = dep ? 1 : -1;
    // Example with island 10, width 8 and 2 lanes: type 1 gives 14, the middle of the road; type 2
    // gives 10 + 2 = 12, the middle of the inner lane; type 3 gives 10 + 8 - 2 = 16, the middle of
    // the outer lane.
    x.rref = area.CentreIslandRadius() + (m.pathType == 1 ? w / 2 : m.pathType == 2 ? w / n / 2 : w - w / n / 2);

    const int16_t lanes = dep ? leg.ExitNoOfLanes() : leg.EntNoOfLanes();
    const double width = dep ? leg.ExitRoadWidth() : leg.EntRoadWidth();
    // Example departure with leg offset 1, exit offset 2 and width 7: the right edge is at 3 and
    // the left edge at 10. With edge types 1 and 2, rightLat is 4.5 and leftLat is 9. On the entry
    // side, the same offsets give -1 and -8.
    const double rightEdge = leg.LegOffset() + x.sign * (dep ? leg.ExitOffset() : leg.EntOffset());
    const double leftEdge = rightEdge + x.sign * width;
    const int16_t rightType = dep ? leg.ExitRightEdgeType() : leg.EntRightEdgeType();
    const int16_t leftType = dep ? leg.ExitLeftEdgeType() : leg.EntLeftEdgeType();
    const int16_t laneLines = dep ? e.NoOfExitLaneMarkingCurves() : e.NoOfEntLaneMarkingCurves();
    // The first arc of lane marking k, or null where that marking list is absent.
    const auto laneLine = [&](int16_t k) {
        const EdgeListClass* l = dep ? e.ExitLaneMarkings(k) : e.EntLaneMarkings(k);
        return l != nullptr ? l->ArcEdge(1) : nullptr;
    };

    x.rightLat = rightEdge + x.sign * Clearance(rightType);
    x.leftLat = leftEdge - x.sign * Clearance(leftType);
    x.leftBoundary = (dep ? e.ExitLeftEdges() : e.EntLeftEdges()).ArcEdge(1);
    x.leftClearance = Clearance(leftType);
    x.rightBoundary = (dep ? e.ExitRightEdges() : e.EntRightEdges()).ArcEdge(1);
    x.rightClearance = Clearance(rightType);
    // A multi-lane SIIL keeps to the first lane. Its left line sits 1 inside that lane's far side,
    // and the first lane marking becomes its left boundary with clearance 1. Example: right edge
    // 3, width 10 and 2 lanes give leftLat = 3 + (5 - 1) = 7.
    if (lanes > 1 && m.pathType == 2) {
        x.leftLat = rightEdge + x.sign * (width / lanes - 1);
        x.leftBoundary = laneLine(1);
        x.leftClearance = 1;
    }
    // A multi-lane SIOL keeps to the last lane instead. Its right line is measured in from the
    // left edge, and the last lane marking is its boundary.
    if (lanes > 1 && m.pathType == 3) {
        x.rightLat = leftEdge - x.sign * (width / lanes - 1);
        x.rightBoundary = laneLine(laneLines);
        x.rightClearance = 1;
    }
    return x;
}

// Counts of returned kinds (1 left, 2 right, 3 straight) and of null results, so a test can
// require that the random layouts reach every case.
struct Tally {
    int left = 0;
    int right = 0;
    int straight = 0;
    int none = 0;
};

// Checks one returned segment against the frame.
void CheckSegment(const EdgeListClass& list, int16_t kind, const Expected& x, const RoundaboutClass& rb,
                  const Member& m, FittingSide side, Tally& tally)
{
    const bool dep = side == FittingSide::Departure;
    // ASSERT in a void function returns from CheckSegment only, leaving the caller's loop running.
    ASSERT_EQ(list.NoOfArcs(), 1);
    ASSERT_EQ(list.NoOfLines(), 0);
    const ArcEdgeClass& a = *list.ArcEdge(1);
    EXPECT_EQ(a.Color(), m.colour);
    EXPECT_EQ(a.CurveType(), 0);
    ASSERT_TRUE(kind == 1 || kind == 2 || kind == 3) << kind;
    // The tolerance scales with the radius because large arcs lose absolute precision; it is never
    // below 1e-6.
    const double tol = 1e-6 * std::max(1.0, a.Radius());

    if (kind == 3) {
        ++tally.straight;
        ASSERT_GE(a.Radius(), StraightRadius);
        // Along the leg in the direction of travel.
        const double direction = dep ? x.theta + Pi : x.theta;
        EXPECT_LT(AngleGap(a.StartAngle(), direction), 1e-9);
        EXPECT_LT(AngleGap(a.EndAngle(), direction), 1e-9);
        const double dx = a.EndPoint().X() - a.StartPoint().X();
        const double dy = a.EndPoint().Y() - a.StartPoint().Y();
        const double len = std::hypot(dx, dy);
        const CentreAreaClass& area = rb.RoundaboutData().CentreArea();
        const double full = area.CentreIslandRadius() + area.CirculatingRoadWidth();
        // The straight's length is the island radius plus the circulating width, plus either 100
        // or 50.
        EXPECT_TRUE(std::fabs(len - (full + 100)) < 1e-6 || std::fabs(len - (full + 50)) < 1e-6) << len;
        // A zero lateral component of the chord means the straight runs exactly along the leg.
        EXPECT_NEAR(Lateral(dx, dy, x.theta), 0, 1e-6);
        // It starts (or, entering, ends) abeam O on the reference circle or a path line.
        const PointClass& nearEnd = dep ? a.StartPoint() : a.EndPoint();
        const double lat = Lateral(nearEnd.X(), nearEnd.Y(), x.theta);
        // Its end near O must lie on the lateral line of the reference circle (sign * rref) or on
        // one of the two path lines.
        EXPECT_TRUE(std::fabs(lat - x.sign * x.rref) < 1e-6 || std::fabs(lat - x.rightLat) < 1e-6 ||
                    std::fabs(lat - x.leftLat) < 1e-6)
            << lat;
        // Lateral at theta + pi/2 is minus the along-leg component, so zero puts the point abeam
        // O.
        EXPECT_NEAR(Lateral(nearEnd.X(), nearEnd.Y(), x.theta + HalfPi), 0, 1e-6);
        return;
    }

    const bool left = kind == 1;
    // Kind 1 is a left curve and kind 2 a right curve; kind 3 returned earlier.
    left ? ++tally.left : ++tally.right;
    const double kx = a.Centre().X();
    const double ky = a.Centre().Y();
    const double r = a.Radius();
    ASSERT_GT(r, 0);
    // A curved arc must have a radius below StraightRadius, or it would count as a straight.
    ASSERT_LT(r, StraightRadius);

    // Tangent to the reference circle: from outside (left), from inside (right).
    EXPECT_NEAR(std::hypot(kx, ky), left ? r + x.rref : r - x.rref, tol);

    // Tangent to the opposite path line, with the centre on its proper side.
    const double lineLat = left ? x.rightLat : x.leftLat;
    // The centre sits one radius off the path line it touches. Example: a left departure curve of
    // radius 20 with rightLat 4.5 has its centre at lateral 24.5; on the entry side the sign
    // flips.
    EXPECT_NEAR(Lateral(kx, ky, x.theta) - lineLat, (left ? 1 : -1) * x.sign * r, tol);

    // Keeps the boundary circle with its clearance inside its own circle.
    const ArcEdgeClass* b = left ? x.leftBoundary : x.rightBoundary;
    ASSERT_NE(b, nullptr);
    const double rb_ = b->Radius() + (left ? x.leftClearance : x.rightClearance);
    // The centre distance plus the boundary radius with clearance must not exceed r, so the whole
    // widened boundary circle lies inside the arc's circle.
    EXPECT_LE(std::hypot(kx - b->Centre().X(), ky - b->Centre().Y()) + rb_, r + tol);

    // The angle at the path line is square to the leg: the arc ends parallel to it.
    const bool referenceAtStart = left == dep;
    const double atReference = referenceAtStart ? a.StartAngle() : a.EndAngle();
    const double atLine = referenceAtStart ? a.EndAngle() : a.StartAngle();
    // Angles give the direction from the centre to the arc point. A radius perpendicular to the
    // leg means the arc's tangent there runs along the leg.
    EXPECT_NEAR(std::cos(atLine - x.theta), 0, 1e-9);
    // The angle at the reference circle points at O (or away from it).
    const double px = kx + r * std::sin(atReference);
    const double py = ky + r * std::cos(atReference);
    EXPECT_NEAR(std::hypot(px, py), x.rref, tol);

    // Sampled points of the arc stay outside the reference circle.
    double sweep = std::fmod(a.StartAngle() - a.EndAngle(), 2 * Pi);
    if (sweep < 0) {
        sweep += 2 * Pi;
    }
    // 21 evenly spaced samples, both ends included.
    for (int k = 0; k <= 20; ++k) {
        const double t = a.EndAngle() + sweep * k / 20;
        EXPECT_GE(std::hypot(kx + r * std::sin(t), ky + r * std::cos(t)), x.rref - tol);
    }
}


// What the fitting reads of one carriageway's layout: the kinds, and for
// each edge and lane line whether it has a first element and whether that
// is a straight. Where the generator draws two carriageways differently,
// their segments cannot be compared.
std::vector<int> LayoutShape(const RoundaboutClass& rb, int16_t i, FittingSide side)
{
    // Codes each boundary and lane marking as 0 (no list or no first arc), 1 (straight) or 2
    // (curved), followed by the curve types. Equal vectors mean the fitting reads the same kinds
    // of input on both layouts.
    const bool dep = side == FittingSide::Departure;
    const LegEdgeListClass& e = *rb.RoundaboutGeometry().LegEdges(i);
    std::vector<int> v;
    const auto add = [&v](const EdgeListClass* list) {
        const ArcEdgeClass* a = list != nullptr ? list->ArcEdge(1) : nullptr;
        v.push_back(a == nullptr ? 0 : a->Radius() >= StraightRadius ? 1 : 2);
    };
    add(dep ? &e.ExitLeftEdges() : &e.EntLeftEdges());
    add(dep ? &e.ExitRightEdges() : &e.EntRightEdges());
    v.push_back(dep ? e.ExitLeftCurveType() : e.EntLeftCurveType());
    v.push_back(dep ? e.ExitRightCurveType() : e.EntRightCurveType());
    const int16_t n = dep ? e.NoOfExitLaneMarkingCurves() : e.NoOfEntLaneMarkingCurves();
    for (int16_t k = 1; k <= n; ++k) {
        add(dep ? e.ExitLaneMarkings(k) : e.EntLaneMarkings(k));
        v.push_back(dep ? e.ExitLaneMarkingCurveType(k) : e.EntLaneMarkingCurveType(k));
    }
    return v;
}

// Flattens the data, including DataChanged, and every leg's edge and lane-marking arcs into one
// vector. Comparing snapshots shows whether a fitting call changed anything it was given.
std::vector<double> Snapshot(const RoundaboutClass& rb)
{
    std::vector<double> v;
    const auto addArcs = [&v](const EdgeListClass& list) {
        v.push_back(list.NoOfArcs());
        v.push_back(list.NoOfLines());
        for (int16_t k = 1; k <= list.NoOfArcs(); ++k) {
            const ArcEdgeClass& a = *list.ArcEdge(k);
            v.insert(v.end(), {a.Centre().X(), a.Centre().Y(), a.Radius(), a.StartAngle(), a.EndAngle(),
                               a.StartPoint().X(), a.StartPoint().Y(), a.EndPoint().X(), a.EndPoint().Y(), a.Length(),
                               double(a.Color()), double(a.CurveType())});
        }
    };
    const RoundaboutDataClass& d = rb.RoundaboutData();
    v.insert(v.end(), {d.CentreArea().CentreIslandRadius(), d.CentreArea().CirculatingRoadWidth(),
                       double(d.CentreArea().NoOfCirculatingLanes()), double(d.DataChanged())});
    for (int16_t i = 1; i <= d.NoOfLegs(); ++i) {
        const LegClass& l = *d.Leg(i);
        v.insert(v.end(), {l.LegBearing(), l.LegOffset(), l.ExitOffset(), l.EntOffset(), l.ExitRoadWidth(),
                           l.EntRoadWidth(), double(l.ExitNoOfLanes()), double(l.EntNoOfLanes())});
        const LegEdgeListClass& e = *rb.RoundaboutGeometry().LegEdges(i);
        for (const EdgeListClass* list : {&e.ExitLeftEdges(), &e.ExitRightEdges(), &e.EntLeftEdges(),
                                          &e.EntRightEdges()}) {
            addArcs(*list);
        }
        for (int16_t k = 1; k <= e.NoOfExitLaneMarkingCurves(); ++k) {
            addArcs(*e.ExitLaneMarkings(k));
            v.push_back(e.ExitLaneMarkingCurveType(k));
        }
        for (int16_t k = 1; k <= e.NoOfEntLaneMarkingCurves(); ++k) {
            addArcs(*e.EntLaneMarkings(k));
            v.push_back(e.EntLaneMarkingCurveType(k));
        }
        v.insert(v.end(), {double(e.ExitLeftCurveType()), double(e.ExitRightCurveType()),
                           double(e.EntLeftCurveType()), double(e.EntRightCurveType())});
    }
    return v;
}

// Both branches return five bearings, so every roundabout has five legs. Even rounds draw one
// value and odd rounds draw two, which shifts the later draws.
std::vector<double> LegBearings(std::mt19937& rng, int round)
{
    // The compass points and -90 in every layout, then a random leg.
    std::uniform_real_distribution<double> unit(0, 1);
    if (round % 2 == 0) {
        return {0, 90, 180, 270, 360 * unit(rng)};
    }
    return {-90, 45 + 10 * unit(rng), 135, 200 + 20 * unit(rng), 300};
}

TEST(FittingProperties, SegmentsOnGeneratedLayoutsMeetTheirFrame)
{
    // The fixed seed makes each run of this test see the same 60 roundabouts.
    std::mt19937 rng(424242);
    Tally tally;
    for (int round = 0; round < 60; ++round) {
        RoundaboutClass rb;
        RandomRoundabout(rng, rb, LegBearings(rng, round));
        const std::vector<double> before = Snapshot(rb);
        for (int16_t i = 1; i <= rb.RoundaboutData().NoOfLegs(); ++i) {
            for (const Member& m : Members) {
                for (FittingSide side : Sides) {
                    SCOPED_TRACE("round " + std::to_string(round) + " leg " + std::to_string(i) + " " + m.name +
                                 (side == FittingSide::Departure ? " departure" : " entry"));
                    // The sentinel -5 shows whether an operation that returns null left kind
                    // untouched.
                    int16_t kind = -5;
                    const Operation op = side == FittingSide::Departure ? m.depart : m.entry;
                    auto list = op(rb.RoundaboutData(), rb.RoundaboutGeometry(), i, kind);
                    if (list == nullptr) {
                        ++tally.none;
                        EXPECT_EQ(kind, -5);
                        continue;
                    }
                    CheckSegment(*list, kind, Frame(rb, i, m, side), rb, m, side, tally);
                }
            }
        }
        // The whole layout and data must be unchanged after all 30 operations on this roundabout.
        EXPECT_EQ(Snapshot(rb), before) << "round " << round;
    }
    // The random layouts reach every kind of segment.
    EXPECT_GT(tally.left, 500);
    EXPECT_GT(tally.right, 50);
    EXPECT_GT(tally.straight, 50);
    EXPECT_GT(tally.none, 20);
    RecordProperty("left", tally.left);
    RecordProperty("right", tally.right);
    RecordProperty("straight", tally.straight);
    RecordProperty("none", tally.none);
}

TEST(FittingProperties, DirectFitsOnGeneratedLayoutsMeetTheirFrame)
{
    // The fits called on every exit whose boundary curves the way the fit
    // turns, whatever the path lines would make the choice say.
    std::mt19937 rng(777);
    Tally tally;
    for (int round = 0; round < 60; ++round) {
        RoundaboutClass rb;
        RandomRoundabout(rng, rb, LegBearings(rng, round));
        for (int16_t i = 1; i <= rb.RoundaboutData().NoOfLegs(); ++i) {
            const FittingCarriageway road(rb.RoundaboutData(), rb.RoundaboutGeometry(), i, FittingSide::Departure);
            for (const Member& m : Members) {
                // Picks the FittingMember matching pathType so the carriageway can be asked which
                // kind it would choose.
                const FittingMember& member = m.pathType == 1 ? CALFitting : m.pathType == 2 ? SIILFitting : SIOLFitting;
                for (Operation fit : {m.departLeft, m.departRight}) {
                    SCOPED_TRACE("round " + std::to_string(round) + " leg " + std::to_string(i) + " " + m.name);
                    // A direct fit is called only where the carriageway reports kind 1 for the
                    // left fit or kind 2 for the right fit.
                    if (fit == m.departLeft ? road.LeftKind(member) != 1 : road.RightKind(member) != 2) {
                        continue;
                    }
                    int16_t kind = -5;
                    auto list = fit(rb.RoundaboutData(), rb.RoundaboutGeometry(), i, kind);
                    if (list == nullptr) {
                        ++tally.none;
                        EXPECT_EQ(kind, -5);
                        continue;
                    }
                    // A fit may also come back as a straight (kind 3) instead of its own turn.
                    EXPECT_TRUE(kind == 3 || kind == (fit == m.departLeft ? 1 : 2)) << kind;
                    CheckSegment(*list, kind, Frame(rb, i, m, FittingSide::Departure), rb, m,
                                 FittingSide::Departure, tally);
                }
            }
        }
    }
    EXPECT_GT(tally.left, 50);
    EXPECT_GT(tally.right, 20);
    EXPECT_GT(tally.straight, 5);
}

TEST(FittingProperties, RotatingTheLegsRotatesTheSegments)
{
    std::mt19937 rng(9090);
    std::uniform_real_distribution<double> unit(0, 1);
    int compared = 0;
    int skipped = 0;
    for (int round = 0; round < 30; ++round) {
        const std::vector<double> bearings = LegBearings(rng, round);
        // Every third round turns by exactly 90 degrees; the others turn by a random angle.
        const double turnDeg = round % 3 == 0 ? 90 : 360 * unit(rng);
        const double turn = turnDeg * Pi / 180;
        std::vector<double> turned;
        for (double b : bearings) {
            // Only sums of 360 or more are wrapped. A bearing of -90 turned by 90 becomes 0.
            turned.push_back(b + turnDeg >= 360 ? b + turnDeg - 360 : b + turnDeg);
        }
        // Copying the engine state makes the second roundabout draw the same random values, so
        // only the bearings differ.
        const std::mt19937 state = rng;
        RoundaboutClass a;
        RandomRoundabout(rng, a, bearings);
        rng = state;
        RoundaboutClass b;
        RandomRoundabout(rng, b, turned);

        for (int16_t i = 1; i <= a.RoundaboutData().NoOfLegs(); ++i) {
            for (const Member& m : Members) {
                for (FittingSide side : Sides) {
                    SCOPED_TRACE("round " + std::to_string(round) + " leg " + std::to_string(i) + " " + m.name);
                    // Where the generator draws the two layouts differently, the fitting works on
                    // different inputs and the segments are not compared.
                    if (LayoutShape(a, i, side) != LayoutShape(b, i, side)) {
                        ++skipped;
                        continue;
                    }
                    const Operation op = side == FittingSide::Departure ? m.depart : m.entry;
                    int16_t ka = 0;
                    int16_t kb = 0;
                    auto la = op(a.RoundaboutData(), a.RoundaboutGeometry(), i, ka);
                    auto lb = op(b.RoundaboutData(), b.RoundaboutGeometry(), i, kb);
                    // Arcs with radii between 2000 and StraightRadius are left uncompared; this
                    // skip also comes before the null-agreement check.
                    if (la != nullptr && la->ArcEdge(1)->Radius() > 2000 && la->ArcEdge(1)->Radius() < StraightRadius) {
                        continue;
                    }
                    ASSERT_EQ(la == nullptr, lb == nullptr);
                    if (la == nullptr) {
                        continue;
                    }
                    EXPECT_EQ(ka, kb);
                    const ArcEdgeClass& x = *la->ArcEdge(1);
                    const ArcEdgeClass& y = *lb->ArcEdge(1);
                    // The tolerance is relative to the radius but capped at the scale of 1e6, so
                    // straight-size radii are not given a huge slack.
                    EXPECT_NEAR(x.Radius(), y.Radius(), 1e-6 * std::min(x.Radius(), 1e6));
                    // Turning the legs adds the turn to every arc bearing.
                    EXPECT_LT(AngleGap(x.StartAngle() + turn, y.StartAngle()), 1e-7);
                    EXPECT_LT(AngleGap(x.EndAngle() + turn, y.EndAngle()), 1e-7);
                    // Bearings run clockwise from +y, so turning the legs turns points clockwise
                    // about O.
                    const auto rotated = [turn](const PointClass& p, const PointClass& q) {
                        // p turned clockwise by turn about O, against q.
                        const double rx = p.X() * std::cos(turn) + p.Y() * std::sin(turn);
                        const double ry = -p.X() * std::sin(turn) + p.Y() * std::cos(turn);
                        return std::hypot(rx - q.X(), ry - q.Y());
                    };
                    // Straights are compared by their end points and curves by their centres,
                    // since a straight's centre is not used.
                    if (x.Radius() >= StraightRadius) {
                        EXPECT_LT(rotated(x.StartPoint(), y.StartPoint()), 1e-6);
                        EXPECT_LT(rotated(x.EndPoint(), y.EndPoint()), 1e-6);
                    } else {
                        EXPECT_LT(rotated(x.Centre(), y.Centre()), 1e-6 * x.Radius());
                    }
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 300);
    // Fewer than one skipped comparison in ten, so the skips cannot hide the property.
    EXPECT_LT(skipped, compared / 10);
}

TEST(FittingProperties, OneCirculatingAndOneExitLaneMembersDifferOnlyInColour)
{
    std::mt19937 rng(5150);
    int compared = 0;
    for (int round = 0; round < 30; ++round) {
        RoundaboutClass rb;
        RandomRoundabout(rng, rb, LegBearings(rng, round));
        // With one circulating lane and one lane on each carriageway, all three reference radii
        // equal w/2. Example: island 10, width 8 gives 14 for each member. The lane-marking
        // overrides in Frame also never apply, so all three members have the same frame.
        rb.RoundaboutData().CentreArea().SetNoOfCirculatingLanes(1);
        for (int16_t i = 1; i <= rb.RoundaboutData().NoOfLegs(); ++i) {
            LegClass& leg = *rb.RoundaboutData().Leg(i);
            leg.SetExitNoOfLanes(1);
            leg.SetEntNoOfLanes(1);
        }
        // The layout is regenerated because the lane counts were changed after the first
        // generation.
        rb.GenerateRoundaboutGeometry();
        for (int16_t i = 1; i <= rb.RoundaboutData().NoOfLegs(); ++i) {
            for (FittingSide side : Sides) {
                const bool dep = side == FittingSide::Departure;
                int16_t kinds[3] = {0, 0, 0};
                std::unique_ptr<EdgeListClass> lists[3];
                for (int k = 0; k < 3; ++k) {
                    lists[k] = (dep ? Members[k].depart : Members[k].entry)(rb.RoundaboutData(),
                                                                            rb.RoundaboutGeometry(), i, kinds[k]);
                }
                // Members[0] is the reference; each other member must give bit-identical geometry,
                // since EXPECT_EQ is used, and differ only in colour.
                for (int k = 1; k < 3; ++k) {
                    SCOPED_TRACE("round " + std::to_string(round) + " leg " + std::to_string(i) + " " +
                                 Members[k].name);
                    ASSERT_EQ(lists[0] == nullptr, lists[k] == nullptr);
                    EXPECT_EQ(kinds[0], kinds[k]);
                    if (lists[0] == nullptr) {
                        continue;
                    }
                    const ArcEdgeClass& c = *lists[0]->ArcEdge(1);
                    const ArcEdgeClass& o = *lists[k]->ArcEdge(1);
                    EXPECT_EQ(c.Radius(), o.Radius());
                    EXPECT_EQ(c.Centre().X(), o.Centre().X());
                    EXPECT_EQ(c.Centre().Y(), o.Centre().Y());
                    EXPECT_EQ(c.StartAngle(), o.StartAngle());
                    EXPECT_EQ(c.EndAngle(), o.EndAngle());
                    EXPECT_EQ(c.StartPoint().X(), o.StartPoint().X());
                    EXPECT_EQ(c.EndPoint().Y(), o.EndPoint().Y());
                    EXPECT_EQ(o.Color(), Members[k].colour);
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 400);
}

TEST(FittingProperties, EntrySideMirrorsTheDepartureOnAGeneratedLayout)
{
    // Approach data equal to the departure data on legs with no offset: where
    // the generator draws both carriageways alike, each entry operation gives
    // its departure twin's segment mirrored across the leg axis.
    std::mt19937 rng(3131);
    int compared = 0;
    int skipped = 0;
    for (int round = 0; round < 30; ++round) {
        RoundaboutClass rb;
        RandomRoundabout(rng, rb, LegBearings(rng, round));
        for (int16_t i = 1; i <= rb.RoundaboutData().NoOfLegs(); ++i) {
            LegClass& leg = *rb.RoundaboutData().Leg(i);
            // With zero leg offset and the exit values copied to the approach, the entry frame is
            // the departure frame mirrored. For example, an exit offset of 3 puts the entry's
            // right edge at -3.
            leg.SetLegOffset(0);
            leg.SetEntOffset(leg.ExitOffset());
            leg.SetEntRoadWidth(leg.ExitRoadWidth());
            leg.SetEntNoOfLanes(leg.ExitNoOfLanes());
            leg.SetEntRightRadius(leg.ExitRightRadius());
            leg.SetEntLeftRadius(leg.ExitLeftRadius());
            leg.SetEntRightEdgeType(leg.ExitRightEdgeType());
            leg.SetEntLeftEdgeType(leg.ExitLeftEdgeType());
        }
        rb.GenerateRoundaboutGeometry();
        for (int16_t i = 1; i <= rb.RoundaboutData().NoOfLegs(); ++i) {
            const double theta = rb.RoundaboutData().Leg(i)->LegBearing() * Pi / 180;
            // Mirror across the leg axis through O.
            const auto mirrored = [theta](const PointClass& p, const PointClass& q) {
                const double along = p.X() * std::sin(theta) + p.Y() * std::cos(theta);
                const double across = Lateral(p.X(), p.Y(), theta);
                const double mx = along * std::sin(theta) - across * std::sin(theta + HalfPi);
                const double my = along * std::cos(theta) - across * std::cos(theta + HalfPi);
                return std::hypot(mx - q.X(), my - q.Y());
            };
            // Where the generator builds the approach markings differently from the exit, the leg
            // is skipped.
            if (LayoutShape(rb, i, FittingSide::Departure) != LayoutShape(rb, i, FittingSide::Entry)) {
                ++skipped;
                continue;
            }
            for (const Member& m : Members) {
                SCOPED_TRACE("round " + std::to_string(round) + " leg " + std::to_string(i) + " " + m.name);
                int16_t kd = 0;
                int16_t ke = 0;
                auto d = m.depart(rb.RoundaboutData(), rb.RoundaboutGeometry(), i, kd);
                auto e = m.entry(rb.RoundaboutData(), rb.RoundaboutGeometry(), i, ke);
                ASSERT_EQ(d == nullptr, e == nullptr);
                EXPECT_EQ(kd, ke);
                if (d == nullptr) {
                    continue;
                }
                const ArcEdgeClass& x = *d->ArcEdge(1);
                const ArcEdgeClass& y = *e->ArcEdge(1);
                EXPECT_NEAR(x.Radius(), y.Radius(), 1e-6 * std::min(x.Radius(), 1e6));
                if (x.Radius() >= StraightRadius) {
                    // A straight reverses direction when mirrored, so the departure start maps to
                    // the entry end.
                    EXPECT_LT(mirrored(x.StartPoint(), y.EndPoint()), 1e-6);
                    EXPECT_LT(mirrored(x.EndPoint(), y.StartPoint()), 1e-6);
                } else {
                    EXPECT_LT(mirrored(x.Centre(), y.Centre()), 1e-6 * x.Radius());
                    // Bearings mirror about theta, and the arc's ends swap.
                    EXPECT_LT(AngleGap(x.StartAngle() - theta, theta - y.EndAngle()), 1e-7);
                    EXPECT_LT(AngleGap(x.EndAngle() - theta, theta - y.StartAngle()), 1e-7);
                }
                ++compared;
            }
        }
    }
    // The generator leaves some approach lane lines unbuilt where the same
    // exit lane lines are built; those legs are left out.
    EXPECT_GT(compared, 300);
    RecordProperty("skipped legs", skipped);
}

// ------------------------------------------------ generated corner cases

TEST(FittingOnGeneratedLayouts, ExitWithoutAMedianSideEdgeGivesNoSegment)
{
    // The generator cannot build this median-side exit edge and leaves its
    // list empty.
    RoundaboutClass rb;
    rb.RoundaboutData().CentreArea().SetCentreIslandRadius(10);
    rb.RoundaboutData().CentreArea().SetCirculatingRoadWidth(7);
    rb.RoundaboutData().AddLeg();
    LegClass& leg = *rb.RoundaboutData().Leg(1);
    leg.SetLegType(3);
    // An exit offset of 18 with an exit right radius of 5 is a case the generator leaves without a
    // median-side exit edge.
    leg.SetExitOffset(18);
    leg.SetExitRightRadius(5);
    rb.GenerateRoundaboutGeometry();
    // The precondition is checked first, so a change in the generator fails here and not in the
    // fits.
    ASSERT_EQ(rb.RoundaboutGeometry().LegEdges(1)->ExitRightEdges().NoOfArcs(), 0);
    for (const Member& m : Members) {
        int16_t kind = 0;
        EXPECT_EQ(m.depart(rb.RoundaboutData(), rb.RoundaboutGeometry(), 1, kind), nullptr) << m.name;
        EXPECT_EQ(m.departRight(rb.RoundaboutData(), rb.RoundaboutGeometry(), 1, kind), nullptr) << m.name;
        // Null results from both depart and departRight leave kind at its starting 0.
        EXPECT_EQ(kind, 0);
    }
}

TEST(FittingOnGeneratedLayouts, StraightFirstExitLaneLineGivesNoSiilLeftSegment)
{
    RoundaboutClass rb;
    CentreAreaClass& area = rb.RoundaboutData().CentreArea();
    area.SetCentreIslandRadius(10);
    area.SetCirculatingRoadWidth(7);
    area.SetNoOfCirculatingLanes(2);
    rb.RoundaboutData().AddLeg();
    LegClass& leg = *rb.RoundaboutData().Leg(1);
    leg.SetLegType(3);
    leg.SetLegBearing(0);
    // A two-lane exit, 10 wide with offset 6, whose first lane marking is straight or missing; the
    // assert below confirms that.
    leg.SetExitOffset(6);
    leg.SetExitRoadWidth(10);
    leg.SetExitNoOfLanes(2);
    leg.SetExitRightRadius(10);
    leg.SetExitLeftRadius(20);
    rb.GenerateRoundaboutGeometry();
    const LegEdgeListClass& e = *rb.RoundaboutGeometry().LegEdges(1);
    ASSERT_GE(e.NoOfExitLaneMarkingCurves(), 1);
    const ArcEdgeClass* line = e.ExitLaneMarkings(1)->ArcEdge(1);
    ASSERT_TRUE(line == nullptr || line->Radius() >= StraightRadius);

    int16_t kind = 0;
    // With no curved first lane marking to bound it, the SIIL left fit returns null and leaves
    // kind at 0.
    EXPECT_EQ(GenerateSIILDepartLeftCurve(rb.RoundaboutData(), rb.RoundaboutGeometry(), 1, kind), nullptr);
    EXPECT_EQ(kind, 0);
    // The choice either keeps away from the fit or gets nothing from it; any
    // segment it does return is sound.
    auto list = GenerateSIILDepartSegments(rb.RoundaboutData(), rb.RoundaboutGeometry(), 1, kind);
    if (list != nullptr) {
        Tally tally;
        CheckSegment(*list, kind, Frame(rb, 1, Members[1], FittingSide::Departure), rb, Members[1],
                     FittingSide::Departure, tally);
        // Since the left fit gives nothing here, any segment the choice returns must be a right
        // curve or a straight.
        EXPECT_NE(kind, 1);
    }
}

} // namespace
} // namespace tolve
