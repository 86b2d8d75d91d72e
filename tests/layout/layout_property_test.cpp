// Properties of whole generated layouts, over seeded random roundabouts whose
// legs hold values the leg editor accepts: every chain of elements is
// continuous and tangent, fillets touch their circles, turning every leg
// turns the whole layout, every number is finite, and generation raises no
// error and shows no message.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/geometry_fillets.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "roundabout/roundabout.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "model/reverse_curve.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"
#include "layout/random_roundabouts.h"

namespace tolve {
namespace {

constexpr double JoinGap = 0.001;     // 1 mm between the end of one element and the start of the next
constexpr double HeadingTol = 1e-6;   // radians, between the headings either side of a join
constexpr double CircleTol = 1e-6;    // metres, for points on circles and fillet touches
constexpr double RotationTol = 1e-6;  // metres and radians

using namespace RandomRoundabouts;

constexpr unsigned FirstSeed = 20261214;
constexpr int NoOfRoundabouts = 100;

// ---------------------------------------------------------------------------
// Walking the lists of a layout.

PointRecord Rec(const PointClass& p)
{
    return PointRecord{p.X(), p.Y(), 0};
}

double Dist(const PointRecord& a, const PointRecord& b)
{
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

double BearingOf(const PointRecord& a, const PointRecord& b)
{
    return std::atan2(b.X - a.X, b.Y - a.Y);
}

// a brought into [-pi, pi].
double Wrap(double a)
{
    return std::remainder(a, 2 * Pi);
}

enum class Side { Entry, Exit, Centre };

struct NamedList {
    const EdgeListClass* list;
    std::string name;
    Side side;
    bool isLine;      // a lane or centre line (not an edge)
    int16_t leg = 0;  // 0 for the central area
};

std::vector<NamedList> LegLists(const LegEdgeListClass& g, int16_t leg)
{
    const std::string p = "leg " + std::to_string(leg) + " ";
    std::vector<NamedList> out = {{&g.EntRightEdges(), p + "EntRightEdges", Side::Entry, false},
                                  {&g.EntLeftEdges(), p + "EntLeftEdges", Side::Entry, false}};
    for (int16_t k = 1; k <= g.NoOfEntLaneMarkingCurves(); ++k)
        out.push_back({g.EntLaneMarkings(k), p + "EntLaneMarkings(" + std::to_string(k) + ")", Side::Entry, true});
    out.push_back({&g.EntCentreLine(), p + "EntCentreLine", Side::Entry, true});
    out.push_back({&g.EntInnerLaneCentreLine(), p + "EntInnerLaneCentreLine", Side::Entry, true});
    out.push_back({&g.EntOuterLaneCentreLine(), p + "EntOuterLaneCentreLine", Side::Entry, true});
    out.push_back({&g.ExitRightEdges(), p + "ExitRightEdges", Side::Exit, false});
    out.push_back({&g.ExitLeftEdges(), p + "ExitLeftEdges", Side::Exit, false});
    for (int16_t k = 1; k <= g.NoOfExitLaneMarkingCurves(); ++k)
        out.push_back({g.ExitLaneMarkings(k), p + "ExitLaneMarkings(" + std::to_string(k) + ")", Side::Exit, true});
    return out;
}

std::vector<NamedList> AllLists(const RoundaboutGeometryClass& g)
{
    const CentreAreaEdgeListClass& c = g.CentreAreaEdges();
    std::vector<NamedList> out = {{&c.CentreIsland(), "CentreIsland", Side::Centre, false},
                                  {&c.LaneMarkings(), "LaneMarkings", Side::Centre, false},
                                  {&c.RoadMarkings(), "RoadMarkings", Side::Centre, false},
                                  {&c.KerbingEdges(), "KerbingEdges", Side::Centre, false},
                                  {&c.BoundaryLineEdges(), "BoundaryLineEdges", Side::Centre, false}};
    for (int16_t i = 1; i <= g.NoOfLegs(); ++i) {
        for (NamedList& l : LegLists(*g.LegEdges(i), i)) {
            l.leg = i;
            out.push_back(std::move(l));
        }
    }
    return out;
}

// One element of a chain, in its stored direction (outward), with the
// direction of travel along it at either end.
struct Piece {
    PointRecord start;
    PointRecord end;
    double headStart = 0;
    double headEnd = 0;
    bool hasHeading = false;
};

// A straight piece: a straight element (CurveType 3 on the entry side, or no
// centre on the exit side). A fillet of radius 99999999 counts as a straight
// for the readers of the layout but is still an arc with a centre.
bool IsStraightPiece(const ArcEdgeClass& a)
{
    return a.IsStraight() && (a.CurveType() == 3 || (a.Centre().X() == 0 && a.Centre().Y() == 0));
}

Piece PieceOf(const ArcEdgeClass& a)
{
    Piece p{Rec(a.StartPoint()), Rec(a.EndPoint())};
    if (IsStraightPiece(a)) {
        p.hasHeading = Dist(p.start, p.end) > 1e-9;
        p.headStart = p.headEnd = BearingOf(p.start, p.end);
        return p;
    }
    // Bearings are swept clockwise from EndAngle to StartAngle: an arc whose
    // StartPoint lies at StartAngle runs anticlockwise to its EndPoint.
    const PointRecord c = Rec(a.Centre());
    const double bs = BearingOf(c, p.start);
    const double be = BearingOf(c, p.end);
    const bool anticlockwise = std::fabs(Wrap(bs - a.StartAngle())) <= std::fabs(Wrap(bs - a.EndAngle()));
    p.hasHeading = std::fabs(Wrap(a.StartAngle() - a.EndAngle())) > 1e-9 && a.Radius() > 1e-9;
    const double turn = anticlockwise ? -HalfPi : HalfPi;
    p.headStart = bs + turn;
    p.headEnd = be + turn;
    return p;
}

Piece PieceOf(const LineEdgeClass& l)
{
    Piece p{Rec(l.StartPoint()), Rec(l.EndPoint())};
    p.hasHeading = Dist(p.start, p.end) > 1e-9;
    p.headStart = p.headEnd = BearingOf(p.start, p.end);
    return p;
}

// Joins where the layout deliberately leaves a corner. Each is a rule of the
// generators, not a fault; such a join is still checked for continuity.
enum class Corner {
    None,
    // The approach elements behind a straight entry element (a line whose
    // position point lies inside the outer circle: a straight 50 m from the
    // circle outward). The chain takes the straight's stored direction and
    // its centre (0, 0) for the normal at the joint, so the first approach
    // element leaves the straight at an angle; every later element is the
    // arc through the line's next point between the edges that touches the
    // element before it, turned in the sense of the median-side edge, and can
    // meet it head-on (a cusp) when the chain is already off its course.
    ApproachBehindStraightEntry,
};

// The corner rule for join j of a list (j = 1 .. NoOfArcs; join j lies
// between arc j and the next arc, or the final line for j = NoOfArcs).
Corner CornerAt(const NamedList& nl, int16_t j)
{
    const EdgeListClass& list = *nl.list;
    if (nl.side == Side::Entry && list.NoOfArcs() > 1 && list.ArcEdge(1)->IsStraight() && j >= 1)
        return Corner::ApproachBehindStraightEntry;
    return Corner::None;
}

std::string Describe(unsigned seed, const std::string& name, int16_t join)
{
    std::ostringstream s;
    s << "seed " << seed << ", " << name << ", join " << join;
    return s.str();
}

// Every element starts where the one before it ends and, apart from the
// named corners, leaves in the direction the one before it arrives in; the
// points of every arc lie on its circle.
void ExpectChain(unsigned seed, const NamedList& nl)
{
    const EdgeListClass& list = *nl.list;
    std::vector<Piece> pieces;
    for (int16_t a = 1; a <= list.NoOfArcs(); ++a) {
        const ArcEdgeClass& arc = *list.ArcEdge(a);
        if (!IsStraightPiece(arc) && nl.side != Side::Centre) {
            const PointRecord c = Rec(arc.Centre());
            EXPECT_NEAR(Dist(c, Rec(arc.StartPoint())), arc.Radius(), JoinGap) << Describe(seed, nl.name, a);
            EXPECT_NEAR(Dist(c, Rec(arc.EndPoint())), arc.Radius(), JoinGap) << Describe(seed, nl.name, a);
        }
        pieces.push_back(PieceOf(arc));
    }
    ASSERT_LE(list.NoOfLines(), 1) << Describe(seed, nl.name, 0);
    if (list.NoOfLines() == 1)
        pieces.push_back(PieceOf(*list.LineEdge(1)));
    for (size_t j = 1; j < pieces.size(); ++j) {
        const Piece& prev = pieces[j - 1];
        const Piece& next = pieces[j];
        const auto join = static_cast<int16_t>(j);
        EXPECT_LT(Dist(prev.end, next.start), JoinGap) << Describe(seed, nl.name, join);
        if (!prev.hasHeading || !next.hasHeading || CornerAt(nl, join) != Corner::None)
            continue;
        EXPECT_NEAR(Wrap(next.headStart - prev.headEnd), 0, HeadingTol) << Describe(seed, nl.name, join);
    }
}

void ExpectFinite(unsigned seed, const NamedList& nl)
{
    auto finite = [](const PointClass& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()); };
    for (int16_t a = 1; a <= nl.list->NoOfArcs(); ++a) {
        const ArcEdgeClass& e = *nl.list->ArcEdge(a);
        EXPECT_TRUE(finite(e.Centre()) && finite(e.StartPoint()) && finite(e.EndPoint()) &&
                    std::isfinite(e.Radius()) && std::isfinite(e.StartAngle()) && std::isfinite(e.EndAngle()) &&
                    std::isfinite(e.Length()))
            << Describe(seed, nl.name, a);
    }
    for (int16_t l = 1; l <= nl.list->NoOfLines(); ++l) {
        const LineEdgeClass& e = *nl.list->LineEdge(l);
        EXPECT_TRUE(finite(e.StartPoint()) && finite(e.EndPoint())) << Describe(seed, nl.name, l);
    }
}

class LayoutPropertyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        roundabouts_ = new std::vector<RandomRoundabout>();
        for (int s = 0; s < NoOfRoundabouts; ++s)
            roundabouts_->push_back(MakeRoundabout(FirstSeed + static_cast<unsigned>(s)));
    }
    static void TearDownTestSuite()
    {
        delete roundabouts_;
        roundabouts_ = nullptr;
    }
    static const std::vector<RandomRoundabout>& Roundabouts() { return *roundabouts_; }

private:
    static std::vector<RandomRoundabout>* roundabouts_;
};

std::vector<RandomRoundabout>* LayoutPropertyTest::roundabouts_ = nullptr;

TEST_F(LayoutPropertyTest, GenerationRaisesNothingAndEveryNumberIsFinite)
{
    for (unsigned s = 0; s < 20; ++s)
        EXPECT_NO_THROW(MakeRoundabout(FirstSeed + 1000 + s)) << "seed " << FirstSeed + 1000 + s;
    for (const RandomRoundabout& r : Roundabouts()) {
        const RoundaboutGeometryClass& g = r.rb->RoundaboutGeometry();
        ASSERT_EQ(g.NoOfLegs(), r.rb->RoundaboutData().NoOfLegs());
        for (const NamedList& nl : AllLists(g))
            ExpectFinite(r.seed, nl);
    }
}

TEST_F(LayoutPropertyTest, FittingApproachCurvesShowNoMessage)
{
    int legsWithCurves = 0;
    for (const RandomRoundabout& r : Roundabouts()) {
        EXPECT_TRUE(r.prompt.messages.empty()) << "seed " << r.seed << ": " << r.prompt.messages.front().text;
        const RoundaboutDataClass& data = r.rb->RoundaboutData();
        for (int16_t i = 1; i <= data.NoOfLegs(); ++i)
            legsWithCurves += data.Leg(i)->NoOfEntReverseCurves() > 0 ? 1 : 0;
    }
    EXPECT_GT(legsWithCurves, 30);  // the property is not vacuous
}

TEST_F(LayoutPropertyTest, ChainsAreContinuousAndTangent)
{
    for (const RandomRoundabout& r : Roundabouts()) {
        const RoundaboutGeometryClass& g = r.rb->RoundaboutGeometry();
        const RoundaboutDataClass& data = r.rb->RoundaboutData();
        for (int16_t i = 1; i <= g.NoOfLegs(); ++i) {
            const int16_t type = data.Leg(i)->legType();
            for (const NamedList& nl : LegLists(*g.LegEdges(i), i)) {
                const bool built = nl.side == Side::Entry ? (type & 1) != 0 : (type & 2) != 0;
                if (!built) {
                    EXPECT_EQ(nl.list->NoOfArcs(), 0) << Describe(r.seed, nl.name, 0);
                    continue;
                }
                // Valid legs cross the outer circle: every list is built.
                ASSERT_GE(nl.list->NoOfArcs(), 1) << Describe(r.seed, nl.name, 0);
                ExpectChain(r.seed, nl);
            }
        }
    }
}

// |O F| against R + r (external fillet, kind 1) or r - R (internal, kind 2).
void ExpectTouches(unsigned seed, const std::string& name, const ArcEdgeClass& a, int16_t kind, double R)
{
    const double of = std::hypot(a.Centre().X(), a.Centre().Y());
    const double want = kind == 1 ? R + a.Radius() : a.Radius() - R;
    EXPECT_NEAR(of, want, CircleTol) << Describe(seed, name, 1) << " kind " << kind;
}

TEST_F(LayoutPropertyTest, FilletsTouchTheIslandOrTheOuterCircle)
{
    int filletsOfKind[2] = {};
    for (const RandomRoundabout& r : Roundabouts()) {
        const RoundaboutGeometryClass& g = r.rb->RoundaboutGeometry();
        const CentreAreaClass& area = r.rb->RoundaboutData().CentreArea();
        const double rc = area.CentreIslandRadius();
        const double ro = rc + area.CirculatingRoadWidth();
        for (int16_t i = 1; i <= g.NoOfLegs(); ++i) {
            const LegEdgeListClass& legEdges = *g.LegEdges(i);
            struct Edge {
                const EdgeListClass& list;
                int16_t kind;
                double circle;
                const char* name;
            } edges[] = {{legEdges.EntRightEdges(), legEdges.EntRightCurveType(), rc, "EntRightEdges"},
                         {legEdges.EntLeftEdges(), legEdges.EntLeftCurveType(), ro, "EntLeftEdges"},
                         {legEdges.ExitRightEdges(), legEdges.ExitRightCurveType(), rc, "ExitRightEdges"},
                         {legEdges.ExitLeftEdges(), legEdges.ExitLeftCurveType(), ro, "ExitLeftEdges"}};
            for (const Edge& e : edges) {
                const std::string name = "leg " + std::to_string(i) + " " + e.name;
                if (e.list.NoOfArcs() < 1 || e.list.ArcEdge(1)->IsStraight())
                    continue;  // a straight entry or exit element has no fillet
                const ArcEdgeClass& a = *e.list.ArcEdge(1);
                ++filletsOfKind[e.kind == 2 ? 1 : 0];
                ExpectTouches(r.seed, name, a, e.kind, e.circle);
                EXPECT_NEAR(std::hypot(a.StartPoint().X(), a.StartPoint().Y()), ro, CircleTol)
                    << Describe(r.seed, name, 1);
            }
            // Every line that curves into the roundabout starts on the outer circle.
            for (const NamedList& nl : LegLists(legEdges, i)) {
                if (!nl.isLine || nl.list->NoOfArcs() < 1 || nl.list->ArcEdge(1)->IsStraight())
                    continue;
                const PointClass& k = nl.list->ArcEdge(1)->StartPoint();
                EXPECT_NEAR(std::hypot(k.X(), k.Y()), ro, CircleTol) << Describe(r.seed, nl.name, 1);
            }
        }
        // The road markings are arcs of the outer circle.
        const EdgeListClass& marks = g.CentreAreaEdges().RoadMarkings();
        for (int16_t a = 1; a <= marks.NoOfArcs(); ++a) {
            const ArcEdgeClass& m = *marks.ArcEdge(a);
            EXPECT_EQ(m.Centre().X(), 0);
            EXPECT_EQ(m.Centre().Y(), 0);
            EXPECT_NEAR(m.Radius(), ro, CircleTol) << Describe(r.seed, "RoadMarkings", a);
        }
    }
    // Both kinds of fillet occur: external ones and internal ones.
    EXPECT_GT(filletsOfKind[0], 100);
    EXPECT_GT(filletsOfKind[1], 10);
}

// (x, y) turned clockwise by delta radians about O, as a bearing turns.
PointRecord Turned(const PointClass& p, double delta)
{
    return PointRecord{p.X() * std::cos(delta) + p.Y() * std::sin(delta),
                       -p.X() * std::sin(delta) + p.Y() * std::cos(delta), 0};
}

void ExpectTurnedPoint(const PointClass& got, const PointClass& base, double delta, const std::string& what,
                       double tol = RotationTol)
{
    const PointRecord want = Turned(base, delta);
    EXPECT_NEAR(got.X(), want.X, tol) << what;
    EXPECT_NEAR(got.Y(), want.Y, tol) << what;
}

// The one knife edge of the layout under rotation: a median edge line that
// touches the island exactly (the leg editor then allows only the radius
// 99999999). Whether the fillet onto the island exists there turns on the
// last bit of rounding, and with it the element: a straight 50 m long from
// the outer circle after a fillet, or one from the circle to Ro + 50 m
// abeam of the base point without one. The lines of that side are laid out
// from the edge's touch point and follow it.
bool TouchesIsland(const RoundaboutDataClass& data, const NamedList& nl)
{
    if (nl.leg == 0)
        return false;
    const LegClass& leg = *data.Leg(nl.leg);
    const double rc = data.CentreArea().CentreIslandRadius();
    if (nl.side == Side::Entry)
        return std::fabs(leg.LegOffset() - leg.EntOffset() + rc) < 1e-6;
    return std::fabs(leg.LegOffset() + leg.ExitOffset() - rc) < 1e-6;
}

TEST_F(LayoutPropertyTest, TurningEveryLegTurnsTheWholeLayout)
{
    const double turns[] = {90, 180, -90, 37.25, 271.5};
    for (size_t n = 0; n < Roundabouts().size(); ++n) {
        const RandomRoundabout& base = Roundabouts()[n];
        const double turnDeg = turns[n % 5];
        const double delta = turnDeg * Pi / 180;
        RoundaboutClass turned;
        RecordingPrompt prompt;
        turned.SetPrompt(&prompt);
        base.rb->RoundaboutData().CopyDataTo(turned.RoundaboutData());
        RoundaboutDataClass& data = turned.RoundaboutData();
        for (int16_t i = 1; i <= data.NoOfLegs(); ++i)
            data.Leg(i)->SetLegBearing(std::fmod(data.Leg(i)->LegBearing() + turnDeg, 360));
        turned.CalcLegIntersectPoints();
        turned.GenerateRoundaboutGeometry();

        const std::vector<NamedList> want = AllLists(base.rb->RoundaboutGeometry());
        const std::vector<NamedList> got = AllLists(turned.RoundaboutGeometry());
        ASSERT_EQ(got.size(), want.size()) << "seed " << base.seed;
        for (size_t l = 0; l < got.size(); ++l) {
            const EdgeListClass& g = *got[l].list;
            const EdgeListClass& w = *want[l].list;
            const std::string name = "seed " + std::to_string(base.seed) + " turned " + std::to_string(turnDeg) +
                                     ", " + want[l].name;
            ASSERT_EQ(g.NoOfArcs(), w.NoOfArcs()) << name;
            ASSERT_EQ(g.NoOfLines(), w.NoOfLines()) << name;
            if (TouchesIsland(base.rb->RoundaboutData(), want[l]))
                continue;
            // The central island and the circulating lane circles are full
            // circles about O whose angles are fixed (2 pi and 0).
            const bool fixedAngles = want[l].name == "CentreIsland" || want[l].name == "LaneMarkings";
            for (int16_t a = 1; a <= g.NoOfArcs(); ++a) {
                const ArcEdgeClass& ga = *g.ArcEdge(a);
                const ArcEdgeClass& wa = *w.ArcEdge(a);
                const std::string what = name + " arc " + std::to_string(a) + " radius " + std::to_string(wa.Radius());
                EXPECT_EQ(ga.CurveType(), wa.CurveType()) << what;
                if (wa.IsStraight()) {
                    EXPECT_TRUE(ga.IsStraight()) << what;
                } else {
                    // A centre is found by crossing two lines that meet at a
                    // shallower angle the larger the radius: it keeps fewer
                    // digits, in proportion to the radius.
                    const double tol = RotationTol * std::max(1.0, wa.Radius() / 10);
                    EXPECT_NEAR(ga.Radius(), wa.Radius(), tol) << what;
                    ExpectTurnedPoint(ga.Centre(), wa.Centre(), delta, what + " centre", tol);
                }
                ExpectTurnedPoint(ga.StartPoint(), wa.StartPoint(), delta, what + " start");
                ExpectTurnedPoint(ga.EndPoint(), wa.EndPoint(), delta, what + " end");
                if (!fixedAngles) {
                    EXPECT_NEAR(Wrap(ga.StartAngle() - wa.StartAngle() - delta), 0, RotationTol) << what;
                    EXPECT_NEAR(Wrap(ga.EndAngle() - wa.EndAngle() - delta), 0, RotationTol) << what;
                }
            }
            for (int16_t e = 1; e <= g.NoOfLines(); ++e) {
                const std::string what = name + " line " + std::to_string(e);
                ExpectTurnedPoint(g.LineEdge(e)->StartPoint(), w.LineEdge(e)->StartPoint(), delta, what + " start");
                ExpectTurnedPoint(g.LineEdge(e)->EndPoint(), w.LineEdge(e)->EndPoint(), delta, what + " end");
            }
        }
        // The leg-level curve types stay as they were.
        for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
            const LegEdgeListClass& bl = *base.rb->RoundaboutGeometry().LegEdges(i);
            const LegEdgeListClass& tl = *turned.RoundaboutGeometry().LegEdges(i);
            const std::string what = "seed " + std::to_string(base.seed) + " leg " + std::to_string(i);
            if (!TouchesIsland(base.rb->RoundaboutData(), NamedList{nullptr, "", Side::Entry, false, i})) {
                EXPECT_EQ(tl.EntRightCurveType(), bl.EntRightCurveType()) << what;
                EXPECT_EQ(tl.EntLeftCurveType(), bl.EntLeftCurveType()) << what;
                EXPECT_EQ(tl.EntCentreLineCurveType(), bl.EntCentreLineCurveType()) << what;
                EXPECT_EQ(tl.EntInnerCentreLineCurveType(), bl.EntInnerCentreLineCurveType()) << what;
                EXPECT_EQ(tl.EntOuterCentreLineCurveType(), bl.EntOuterCentreLineCurveType()) << what;
                for (int16_t k = 1; k <= bl.NoOfEntLaneMarkingCurves(); ++k)
                    EXPECT_EQ(tl.EntLaneMarkingCurveType(k), bl.EntLaneMarkingCurveType(k)) << what;
            }
            if (!TouchesIsland(base.rb->RoundaboutData(), NamedList{nullptr, "", Side::Exit, false, i})) {
                EXPECT_EQ(tl.ExitRightCurveType(), bl.ExitRightCurveType()) << what;
                EXPECT_EQ(tl.ExitLeftCurveType(), bl.ExitLeftCurveType()) << what;
                for (int16_t k = 1; k <= bl.NoOfExitLaneMarkingCurves(); ++k)
                    EXPECT_EQ(tl.ExitLaneMarkingCurveType(k), bl.ExitLaneMarkingCurveType(k)) << what;
            }
        }
    }
}

// Approach curves as anyone may type them: each side its own radius (20 to
// 500 m, sometimes 0 or a straight), length (sometimes 0) and compound flag.
TEST(LayoutPropertyFreeCurvesTest, EdgesStayTangentAndLinesContinuousUnderAnyApproachCurves)
{
    int joinsChecked = 0;
    for (unsigned seed = FirstSeed + 5000; seed < FirstSeed + 5040; ++seed) {
        std::mt19937 rng(seed);
        RoundaboutClass rb;
        RecordingPrompt prompt;
        rb.SetPrompt(&prompt);
        RoundaboutDataClass& data = rb.RoundaboutData();
        CentreAreaClass& area = data.CentreArea();
        area.SetCentreIslandRadius(Rand(rng, 8, 30));
        area.SetCirculatingRoadWidth(Rand(rng, 6, 12));
        area.SetNoOfCirculatingLanes(static_cast<int16_t>(RandInt(rng, 1, 3)));
        auto radius = [&rng]() {
            const int pick = RandInt(rng, 0, 9);
            return pick == 0 ? StraightRadius : pick == 1 ? 0.0 : Rand(rng, 20, 500);
        };
        auto length = [&rng]() { return RandInt(rng, 0, 9) == 0 ? 0.0 : Rand(rng, 5, 200); };
        const int legs = RandInt(rng, 1, 6);
        for (int i = 1; i <= legs; ++i) {
            data.AddLeg();
            LegClass& leg = *data.Leg(static_cast<int16_t>(i));
            RandomLeg(rng, area, leg);
            const int curves = RandInt(rng, 1, 4);
            for (int c = 0; c < curves; ++c) {
                leg.EntReverseCurveList().AddReverseCurve();
                ReverseCurveDetailsClass& curve = *leg.EntReverseCurve(leg.NoOfEntReverseCurves());
                curve.SetIsRightCurveCompound(RandInt(rng, 0, 1) == 1);
                curve.SetIsLeftCurveCompound(RandInt(rng, 0, 1) == 1);
                curve.SetRightRadius(radius());
                curve.SetLeftRadius(radius());
                curve.SetRightLength(length());
                curve.SetLeftLength(length());
            }
        }
        ASSERT_NO_THROW(rb.CalcLegIntersectPoints()) << "seed " << seed;
        ASSERT_NO_THROW(rb.GenerateRoundaboutGeometry()) << "seed " << seed;
        for (const NamedList& nl : AllLists(rb.RoundaboutGeometry())) {
            ExpectFinite(seed, nl);
            if (nl.side != Side::Entry || nl.list->NoOfArcs() < 1)
                continue;
            // The lines keep their places between the edges, not their
            // tangents: each new element turns with the median-side edge
            // whatever way the line itself bends (a cusp where they differ),
            // is the chord to its new point where that edge runs straight,
            // and has no centre after the message. So for lines only the
            // continuity is a property here.
            std::vector<Piece> pieces;
            for (int16_t a = 1; a <= nl.list->NoOfArcs(); ++a)
                pieces.push_back(PieceOf(*nl.list->ArcEdge(a)));
            ASSERT_EQ(nl.list->NoOfLines(), 1) << Describe(seed, nl.name, 0);
            pieces.push_back(PieceOf(*nl.list->LineEdge(1)));
            const bool tangent = !nl.isLine && !nl.list->ArcEdge(1)->IsStraight();
            for (size_t j = 1; j < pieces.size(); ++j) {
                const auto join = static_cast<int16_t>(j);
                EXPECT_LT(Dist(pieces[j - 1].end, pieces[j].start), JoinGap) << Describe(seed, nl.name, join);
                if (!tangent || !pieces[j - 1].hasHeading || !pieces[j].hasHeading)
                    continue;
                ++joinsChecked;
                EXPECT_NEAR(Wrap(pieces[j].headStart - pieces[j - 1].headEnd), 0, HeadingTol)
                    << Describe(seed, nl.name, join);
            }
        }
    }
    EXPECT_GT(joinsChecked, 200);
}

} // namespace
} // namespace tolve
