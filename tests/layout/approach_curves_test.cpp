/*
 * Tests GenerateEntReverseCurves, which extends each entry list of a leg: the right and left
 * edges, the lane markings, the centre line and the inner and outer lane centre lines. A list that
 * keeps taking curves gains one element per reverse curve, and every list ends in a final 100 m
 * straight. ApproachFixture holds the centre area, the leg, its edge lists and a RecordingPrompt.
 * The entry has to exist first: BuildEntEdges fills the PointRecords tR and tL that
 * GenerateEntLaneLines then reads, and Build adds the curves only after that. Elements are
 * recorded as CurveType 1 or 2 for the two senses of turn and 3 for a straight piece. The
 * geometric tests check that each element starts where the one before it ends and that no list
 * turns at a joint. A failure to find a line's centre is told once per call, through the prompt if
 * one is given.
 */
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/constants.h"
#include "geometry/layout_containers.h"
#include "geometry/run_time_error.h"
#include "layout/approach_curve_lines.h"
#include "layout/approach_curves.h"
#include "layout/entry_edges.h"
#include "layout/entry_lane_lines.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"
#include "layout_fixtures.h"

namespace tolve {
namespace {

using LayoutTest::ExpectPoint;

// Length of a line edge, taken from its two end points.
double LineLength(const LineEdgeClass& l)
{
    return std::hypot(l.EndPoint().X() - l.StartPoint().X(), l.EndPoint().Y() - l.StartPoint().Y());
}

struct ApproachFixture : ::testing::Test {
    CentreAreaClass area;  // Rc 10, W 7, n 1
    LegClass leg;          // the defaults of a new leg, N 1
    LegEdgeListClass edges;
    // Keeps the text and title of every message, so the tests can count how often an error was
    // told.
    RecordingPrompt prompt;

    // Appends a curve with the default values and returns it so the test can change it. Indices
    // start at 1, so the new curve is at the count.
    ReverseCurveDetailsClass& AddCurve()
    {
        leg.EntReverseCurveList().AddReverseCurve();
        return *leg.EntReverseCurve(leg.NoOfEntReverseCurves());
    }
    void BuildEntry()
    {
        PointRecord tR;
        PointRecord tL;
        // tR and tL are written here and read by GenerateEntLaneLines, so these two calls must
        // stay in this order.
        BuildEntEdges(area, leg, edges, tR, tL);
        GenerateEntLaneLines(area, leg, edges, tR, tL);
    }
    void Build()
    {
        BuildEntry();
        GenerateEntReverseCurves(leg, edges, &prompt);
    }
    // Every entry list of the leg, edges first.
    std::vector<const EdgeListClass*> AllLists() const
    {
        std::vector<const EdgeListClass*> lists = {&edges.EntRightEdges(), &edges.EntLeftEdges()};
        for (int16_t k = 1; k <= edges.NoOfEntLaneMarkingCurves(); ++k)
            lists.push_back(edges.EntLaneMarkings(k));
        lists.push_back(&edges.EntCentreLine());
        lists.push_back(&edges.EntInnerLaneCentreLine());
        lists.push_back(&edges.EntOuterLaneCentreLine());
        return lists;
    }
};

TEST_F(ApproachFixture, WithoutCurvesNothingChanges)
{
    BuildEntry();
    const LegEdgeListClass before = edges;
    GenerateEntReverseCurves(leg, edges, &prompt);
    // Without curves the right edge keeps only its entry element, and the centre line keeps its 50
    // m straight where curves would give a 100 m one.
    EXPECT_EQ(edges.EntRightEdges().NoOfArcs(), 1);
    EXPECT_EQ(edges.EntRightEdges().LineEdge(1)->EndPoint().Y(), before.EntRightEdges().LineEdge(1)->EndPoint().Y());
    EXPECT_NEAR(LineLength(*edges.EntCentreLine().LineEdge(1)), 50, 1e-9);
}

TEST_F(ApproachFixture, DefaultReverseCurve)
{
    AddCurve();
    Build();
    EXPECT_TRUE(prompt.messages.empty());

    const EdgeListClass& right = edges.EntRightEdges();
    ASSERT_EQ(right.NoOfArcs(), 2);
    ASSERT_EQ(right.NoOfLines(), 1);
    // The expected values describe an arc of radius 100 that sweeps one radian, from 4.7124 to
    // 3.7124, so it is 100 m long. It starts where the entry element ends, at (0, -33.166), with
    // its centre 100 m east of that point. The straight that follows, from (45.970, -117.313) to
    // (130.117, -171.344), is 100 m long.
    const ArcEdgeClass& r = *right.ArcEdge(2);
    EXPECT_EQ(r.CurveType(), 2);
    EXPECT_EQ(r.Radius(), 100);
    ExpectPoint(r.Centre(), 100, -33.166);
    ExpectPoint(r.StartPoint(), 0, -33.166);
    ExpectPoint(r.EndPoint(), 45.970, -117.313);
    EXPECT_NEAR(r.StartAngle(), 4.7124, 0.00005);
    EXPECT_NEAR(r.EndAngle(), 3.7124, 0.00005);
    EXPECT_EQ(r.LineType(), 0);
    EXPECT_EQ(r.ArcDirection(), 2);
    ExpectPoint(right.LineEdge(1)->StartPoint(), 45.970, -117.313);
    ExpectPoint(right.LineEdge(1)->EndPoint(), 130.117, -171.344);

    const EdgeListClass& left = edges.EntLeftEdges();
    ASSERT_EQ(left.NoOfArcs(), 2);
    // The left edge sweeps the same angles about its own centre.
    ExpectPoint(left.ArcEdge(2)->Centre(), 95, -38.262);
    ExpectPoint(left.ArcEdge(2)->EndPoint(), 40.970, -122.409);
    EXPECT_NEAR(left.ArcEdge(2)->StartAngle(), 4.7124, 0.00005);
    EXPECT_NEAR(left.ArcEdge(2)->EndAngle(), 3.7124, 0.00005);
    ExpectPoint(left.LineEdge(1)->EndPoint(), 125.117, -176.440);

    // The three centre lines coincide with one lane and one circulating lane.
    for (const EdgeListClass* line :
         {&edges.EntCentreLine(), &edges.EntInnerLaneCentreLine(), &edges.EntOuterLaneCentreLine()}) {
        ASSERT_EQ(line->NoOfArcs(), 2);
        ASSERT_EQ(line->NoOfLines(), 1);
        const ArcEdgeClass& a = *line->ArcEdge(2);
        EXPECT_EQ(a.CurveType(), 2);
        // The centre lies midway between the centres of the two edges: (100 + 95) / 2 = 97.5 and
        // (-33.166 - 38.262) / 2 = -35.714.
        ExpectPoint(a.Centre(), 97.5, -35.714);
        EXPECT_NEAR(a.Radius(), 100, 0.0005);
        ExpectPoint(a.StartPoint(), -2.5, -35.714);
        ExpectPoint(a.EndPoint(), 43.470, -119.861);
        EXPECT_NEAR(a.StartAngle(), 4.7124, 0.00005);
        EXPECT_NEAR(a.EndAngle(), 3.7124, 0.00005);
        EXPECT_EQ(a.LineType(), 4);
        ExpectPoint(line->LineEdge(1)->EndPoint(), 127.617, -173.892);
        EXPECT_EQ(line->LineEdge(1)->LineType(), 4);
    }

    // The leg-level curve types still describe the entry elements.
    EXPECT_EQ(edges.EntRightCurveType(), 1);
    EXPECT_EQ(edges.EntCentreLineCurveType(), 1);
    // Every list ends in one 100 m straight.
    for (const EdgeListClass* list : AllLists()) {
        ASSERT_EQ(list->NoOfLines(), 1);
        EXPECT_NEAR(LineLength(*list->LineEdge(1)), 100, 1e-9);
    }
}

TEST_F(ApproachFixture, CompoundCurveOnRightEdge)
{
    // A compound right curve keeps the sense of the element before it, 1, instead of reversing to
    // 2. Its centre moves to the west side, and its angles still span one radian, from 2.5708 to
    // 1.5708.
    AddCurve().SetIsRightCurveCompound(true);
    Build();
    const EdgeListClass& right = edges.EntRightEdges();
    ASSERT_EQ(right.NoOfArcs(), 2);
    const ArcEdgeClass& r = *right.ArcEdge(2);
    EXPECT_EQ(r.CurveType(), 1);
    ExpectPoint(r.Centre(), -100, -33.166);
    ExpectPoint(r.EndPoint(), -45.970, -117.313);
    EXPECT_NEAR(r.StartAngle(), 2.5708, 0.00005);
    EXPECT_NEAR(r.EndAngle(), 1.5708, 0.00005);
    ExpectPoint(right.LineEdge(1)->EndPoint(), -130.117, -171.344);
    // The left edge takes its reverse curve; the lines turn with the right edge.
    EXPECT_EQ(edges.EntLeftEdges().ArcEdge(2)->CurveType(), 2);
    EXPECT_EQ(edges.EntCentreLine().ArcEdge(2)->CurveType(), 1);
}

TEST_F(ApproachFixture, StraightRadiusThreshold)
{
    struct Case {
        double radius;
        int16_t curveType;
    } cases[] = {{99999999, 3}, {99999998.9, 2}};
    for (const Case& c : cases) {
        // Initialize clears the curves between cases, and Build rebuilds the entry lists before
        // adding the new curve.
        leg.EntReverseCurveList().Initialize();
        AddCurve().SetRightRadius(c.radius);
        Build();
        ASSERT_EQ(edges.EntRightEdges().NoOfArcs(), 2);
        EXPECT_EQ(edges.EntRightEdges().ArcEdge(2)->CurveType(), c.curveType) << c.radius;
    }
    // The straight of the default leg runs due south; its angles point north.
    leg.EntReverseCurveList().Initialize();
    AddCurve().SetRightRadius(99999999);
    Build();
    const ArcEdgeClass& straight = *edges.EntRightEdges().ArcEdge(2);
    // The straight piece continues the entry edge 100 m due south, and the final straight adds
    // another 100 m.
    ExpectPoint(straight.StartPoint(), 0, -33.166);
    ExpectPoint(straight.EndPoint(), 0, -133.166);
    // North reads as 0 or 2 Pi.
    EXPECT_NEAR(std::remainder(straight.StartAngle(), TwoPi), 0, 1e-9);
    EXPECT_NEAR(std::remainder(straight.EndAngle(), TwoPi), 0, 1e-9);
    ExpectPoint(edges.EntRightEdges().LineEdge(1)->EndPoint(), 0, -233.166);
}

TEST_F(ApproachFixture, SideThatTurnedStraightStopsTakingCurves)
{
    // Once the first curve is straight on the right, the right edge takes no later curves. The
    // left edge still takes all three.
    AddCurve().SetRightRadius(StraightRadius);
    AddCurve();
    AddCurve();
    Build();
    EXPECT_EQ(edges.EntRightEdges().NoOfArcs(), 2);
    EXPECT_EQ(edges.EntLeftEdges().NoOfArcs(), 4);
    // The lines get one straight piece per curve, without a centre search.
    for (const EdgeListClass* line :
         {&edges.EntCentreLine(), &edges.EntInnerLaneCentreLine(), &edges.EntOuterLaneCentreLine()}) {
        ASSERT_EQ(line->NoOfArcs(), 4);
        for (int16_t c = 2; c <= 4; ++c) {
            EXPECT_EQ(line->ArcEdge(c)->CurveType(), 3);
            EXPECT_EQ(line->ArcEdge(c)->Radius(), StraightRadius);
            EXPECT_EQ(line->ArcEdge(c)->StartPoint().X(), line->ArcEdge(c - 1)->EndPoint().X());
        }
        EXPECT_NEAR(LineLength(*line->LineEdge(1)), 100, 1e-9);
    }
    // No message is told, because straight pieces need no centre search.
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(ApproachFixture, ZeroRadiusAndZeroLength)
{
    ReverseCurveDetailsClass& c = AddCurve();
    // A zero radius gives a point-like arc, with both angles 0 and its start equal to its end. A
    // zero left length leaves the left element with no extent.
    c.SetRightRadius(0);
    c.SetLeftLength(0);
    Build();
    const ArcEdgeClass& r = *edges.EntRightEdges().ArcEdge(2);
    EXPECT_EQ(r.CurveType(), 2);
    EXPECT_EQ(r.Radius(), 0);
    EXPECT_EQ(r.StartAngle(), 0);
    EXPECT_EQ(r.EndAngle(), 0);
    EXPECT_EQ(r.StartPoint().X(), r.EndPoint().X());
    EXPECT_EQ(r.StartPoint().Y(), r.EndPoint().Y());
    const ArcEdgeClass& l = *edges.EntLeftEdges().ArcEdge(2);
    ExpectPoint(l.EndPoint(), l.StartPoint().X(), l.StartPoint().Y(), 1e-9);
}

TEST_F(ApproachFixture, TwoLanesLinesKeepTheirFractions)
{
    // Two entry lanes and two circulating lanes give one lane marking between the edges.
    leg.SetEntNoOfLanes(2);
    area.SetNoOfCirculatingLanes(2);
    AddCurve();
    ReverseCurveDetailsClass& second = AddCurve();
    second.SetIsRightCurveCompound(true);
    second.SetIsLeftCurveCompound(true);
    second.SetRightRadius(150);
    second.SetLeftRadius(150);
    Build();
    EXPECT_TRUE(prompt.messages.empty());
    ASSERT_EQ(edges.NoOfEntLaneMarkingCurves(), 1);
    const EdgeListClass& right = edges.EntRightEdges();
    const EdgeListClass& left = edges.EntLeftEdges();
    const struct {
        const EdgeListClass* list;
        double fraction;
    } lines[] = {{edges.EntLaneMarkings(1), 0.5},
                 {&edges.EntCentreLine(), 0.5},
                 {&edges.EntInnerLaneCentreLine(), 0.25},
                 {&edges.EntOuterLaneCentreLine(), 0.75}};
    // Each line's element ends at a fixed fraction of the way from the right edge's end to the
    // left edge's end: halfway for the marking and the centre line, a quarter for the inner lane
    // centre and three quarters for the outer.
    for (const auto& line : lines) {
        ASSERT_EQ(line.list->NoOfArcs(), 3);
        for (int16_t c = 2; c <= 3; ++c) {
            const PointClass& re = right.ArcEdge(c)->EndPoint();
            const PointClass& le = left.ArcEdge(c)->EndPoint();
            const ArcEdgeClass& a = *line.list->ArcEdge(c);
            ExpectPoint(a.EndPoint(), re.X() + (le.X() - re.X()) * line.fraction,
                        re.Y() + (le.Y() - re.Y()) * line.fraction, 1e-9);
            // Every line turns in the same sense as the right edge.
            EXPECT_EQ(a.CurveType(), right.ArcEdge(c)->CurveType());
            // The element touches the one before it at the joint.
            EXPECT_NEAR(std::hypot(a.Centre().X() - a.StartPoint().X(), a.Centre().Y() - a.StartPoint().Y()),
                        a.Radius(), 1e-6);
        }
    }
    // The marking carries LineType 1, while the centre lines carry 4.
    EXPECT_EQ(edges.EntLaneMarkings(1)->ArcEdge(2)->LineType(), 1);
}

TEST_F(ApproachFixture, AlmostStraightCurveBringsOneMessage)
{
    // With radius 10^6 no line's centre can be found (three lines fail);
    // the message comes once for the whole leg.
    struct Case {
        double radius;
        size_t messages;
    } cases[] = {{1e6, 1}, {1e5, 0}};
    for (const Case& c : cases) {
        prompt.messages.clear();
        leg.EntReverseCurveList().Initialize();
        ReverseCurveDetailsClass& curve = AddCurve();
        curve.SetRightRadius(c.radius);
        curve.SetLeftRadius(c.radius);
        Build();
        // The message count checks that a failure is told once per leg and call, however many
        // lines fail.
        ASSERT_EQ(prompt.messages.size(), c.messages) << c.radius;
        for (const auto& m : prompt.messages) {
            EXPECT_EQ(m.text, "Error: Cannot determine lane marking geometry for reverse curve");
            EXPECT_EQ(m.title, "Unexpected Error");
        }
        // Either way every line gets its element, from the joint to the new
        // point, turning with the right edge.
        const ArcEdgeClass& a = *edges.EntCentreLine().ArcEdge(2);
        EXPECT_EQ(a.CurveType(), 2);
        ExpectPoint(a.StartPoint(), -2.5, -35.714);
        if (c.messages == 0) {
            // Only a centre that was found gives a radius near the edges' 1e5. After a failure the
            // radius is left unchecked.
            EXPECT_NEAR(a.Radius(), 1e5, 100);
        }
        EXPECT_NEAR(LineLength(*edges.EntCentreLine().LineEdge(1)), 100, 1e-9);
    }
    // Without a prompt the same layout is built silently.
    leg.EntReverseCurveList().Initialize();
    ReverseCurveDetailsClass& curve = AddCurve();
    curve.SetRightRadius(1e6);
    curve.SetLeftRadius(1e6);
    BuildEntry();
    // With no prompt, the failure is not told, nothing throws, and the element is still added.
    EXPECT_NO_THROW(GenerateEntReverseCurves(leg, edges, nullptr));
    EXPECT_EQ(edges.EntCentreLine().NoOfArcs(), 2);
}

TEST_F(ApproachFixture, LongFailingChainBringsOneMessage)
{
    leg.SetEntNoOfLanes(2);
    area.SetNoOfCirculatingLanes(2);
    // 500 compound curves, each 1 m long with radius 1e6, make every line fail at every curve.
    for (int c = 0; c < 500; ++c) {
        ReverseCurveDetailsClass& curve = AddCurve();
        curve.SetRightRadius(1e6);
        curve.SetLeftRadius(1e6);
        curve.SetIsRightCurveCompound(true);
        curve.SetIsLeftCurveCompound(true);
        curve.SetRightLength(1);
        curve.SetLeftLength(1);
    }
    Build();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Error: Cannot determine lane marking geometry for reverse curve");
    // The list holds the entry element plus one element for each of the 500 curves.
    EXPECT_EQ(edges.EntCentreLine().NoOfArcs(), 501);
    // A second call is a new run and may tell again.
    GenerateEntReverseCurves(leg, edges, &prompt);
    EXPECT_EQ(prompt.messages.size(), 2u);
}

TEST_F(ApproachFixture, EmptyEntryListsStayEmpty)
{
    // The right base line misses the outer circle: no right edge.
    leg.SetLegOffset(-20);
    leg.SetEntRightRadius(5);
    AddCurve();
    AddCurve();
    BuildEntry();
    ASSERT_EQ(edges.EntRightEdges().NoOfArcs(), 0);
    // The inner lane centre line is emptied by hand, to show that an empty list stays empty.
    edges.EntInnerLaneCentreLine().Initialize();
    const int16_t centreArcs = edges.EntCentreLine().NoOfArcs();
    ASSERT_NO_THROW(GenerateEntReverseCurves(leg, edges, &prompt));
    EXPECT_EQ(edges.EntRightEdges().NoOfArcs(), 0);
    EXPECT_EQ(edges.EntRightEdges().NoOfLines(), 0);
    EXPECT_EQ(edges.EntInnerLaneCentreLine().NoOfArcs(), 0);
    EXPECT_EQ(edges.EntInnerLaneCentreLine().NoOfLines(), 0);
    // The left edge keeps its entry element and takes both curves, which makes 3 elements.
    EXPECT_EQ(edges.EntLeftEdges().NoOfArcs(), 3);
    // Without the right edge the lines have nowhere to go; they keep their
    // entry element and end in the final straight.
    EXPECT_EQ(edges.EntCentreLine().NoOfArcs(), centreArcs);
    if (centreArcs > 0) {
        ASSERT_EQ(edges.EntCentreLine().NoOfLines(), 1);
        EXPECT_NEAR(LineLength(*edges.EntCentreLine().LineEdge(1)), 100, 1e-9);
    }
}

TEST_F(ApproachFixture, EntryLaneCountBelowOne)
{
    // With zero entry lanes the edges are still built, the centre line gets no elements, and
    // nothing throws.
    leg.SetEntNoOfLanes(0);
    AddCurve();
    ASSERT_NO_THROW(Build());
    EXPECT_EQ(edges.EntRightEdges().NoOfArcs(), 2);
    EXPECT_EQ(edges.EntCentreLine().NoOfArcs(), 0);
}

TEST_F(ApproachFixture, RegenerationGivesTheSameLists)
{
    AddCurve();
    Build();
    const LegEdgeListClass first = edges;
    // A second call without rebuilding the entry still gives two elements, so elements from the
    // earlier run are not stacked.
    GenerateEntReverseCurves(leg, edges, &prompt);
    ASSERT_EQ(edges.EntRightEdges().NoOfArcs(), 2);
    EXPECT_EQ(edges.EntRightEdges().ArcEdge(2)->EndPoint().X(), first.EntRightEdges().ArcEdge(2)->EndPoint().X());
    EXPECT_EQ(edges.EntCentreLine().NoOfArcs(), 2);
}

TEST_F(ApproachFixture, RandomLegsGiveContinuousLists)
{
    // The fixed seed repeats the same random legs on every run.
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 40; ++round) {
        leg.SetLegBearing(360 * unit(rng));
        leg.SetLegOffset(-3 + 6 * unit(rng));
        leg.SetEntRoadWidth(4 + 6 * unit(rng));
        leg.SetEntRightRadius(20 + 80 * unit(rng));
        leg.SetEntLeftRadius(20 + 80 * unit(rng));
        leg.SetEntNoOfLanes(static_cast<int16_t>(1 + round % 3));
        area.SetNoOfCirculatingLanes(leg.EntNoOfLanes());
        leg.EntReverseCurveList().Initialize();
        const int curves = 1 + round % 3;
        for (int c = 0; c < curves; ++c) {
            ReverseCurveDetailsClass& curve = AddCurve();
            curve.SetRightRadius(60 + 300 * unit(rng));
            curve.SetLeftRadius(60 + 300 * unit(rng));
            curve.SetRightLength(10 + 60 * unit(rng));
            curve.SetLeftLength(10 + 60 * unit(rng));
            curve.SetIsRightCurveCompound(unit(rng) < 0.5);
            curve.SetIsLeftCurveCompound(unit(rng) < 0.5);
        }
        Build();
        for (const EdgeListClass* list : AllLists()) {
            ASSERT_EQ(list->NoOfArcs(), 1 + curves) << round;
            ASSERT_EQ(list->NoOfLines(), 1) << round;
            const ArcEdgeClass& first = *list->ArcEdge(1);
            // Every list's first element starts 17 m from the origin, whatever the random leg
            // values are.
            EXPECT_NEAR(std::hypot(first.StartPoint().X(), first.StartPoint().Y()), 17, 1e-6) << round;
            for (int16_t c = 2; c <= list->NoOfArcs(); ++c) {
                const ArcEdgeClass& a = *list->ArcEdge(c);
                const ArcEdgeClass& prev = *list->ArcEdge(c - 1);
                EXPECT_EQ(a.StartPoint().X(), prev.EndPoint().X());
                EXPECT_EQ(a.StartPoint().Y(), prev.EndPoint().Y());
                // Straight pieces have no usable centre, so only arcs below StraightRadius are
                // checked against their circle. The tolerance grows with the radius.
                if (a.Radius() < StraightRadius) {
                    EXPECT_NEAR(std::hypot(a.Centre().X() - a.StartPoint().X(), a.Centre().Y() - a.StartPoint().Y()),
                                a.Radius(), 1e-6 * a.Radius()) << round;
                    EXPECT_NEAR(std::hypot(a.Centre().X() - a.EndPoint().X(), a.Centre().Y() - a.EndPoint().Y()),
                                a.Radius(), 1e-6 * a.Radius()) << round;
                }
            }
            const LineEdgeClass& line = *list->LineEdge(1);
            const ArcEdgeClass& last = *list->ArcEdge(list->NoOfArcs());
            // The final straight starts at the end of the last element, is 100 m long and ends at
            // a finite point.
            EXPECT_EQ(line.StartPoint().X(), last.EndPoint().X());
            EXPECT_NEAR(LineLength(line), 100, 1e-9);
            EXPECT_TRUE(std::isfinite(line.EndPoint().X()) && std::isfinite(line.EndPoint().Y()));
        }
    }
}

// Direction of travel (outward) at the start and at the end of an element,
// from its points and centre: a kind 1 element sweeps clockwise from its
// StartPoint to its EndPoint, a kind 2 element anticlockwise, a straight
// piece runs from StartPoint to EndPoint.
struct Heading {
    double start;
    double end;
};

double BearingTo(const PointClass& a, const PointClass& b)
{
    // Bearing from a to b: atan2 of the east difference over the north difference, so 0 is north,
    // pi/2 is east, and angles grow clockwise.
    return std::atan2(b.X() - a.X(), b.Y() - a.Y());
}

double PieceLength(const ArcEdgeClass& a)
{
    // Chord from start to end, used only to recognise elements of zero length.
    return std::hypot(a.EndPoint().X() - a.StartPoint().X(), a.EndPoint().Y() - a.StartPoint().Y());
}

Heading HeadingOf(const ArcEdgeClass& a)
{
    if (a.CurveType() == 3) {
        const double b = BearingTo(a.StartPoint(), a.EndPoint());
        return {b, b};
    }
    // An arc is travelled at right angles to its radius: kind 1 adds pi/2 to the bearing from the
    // centre to the point, and kind 2 takes it away. For example, a point due east of the centre
    // has bearing pi/2, and kind 1 gives pi, due south.
    const double turn = a.CurveType() == 1 ? HalfPi : -HalfPi;
    return {BearingTo(a.Centre(), a.StartPoint()) + turn, BearingTo(a.Centre(), a.EndPoint()) + turn};
}

double Wrapped(double a)
{
    // Folds a difference into [-pi, pi], so headings a whole turn apart compare as equal.
    return std::remainder(a, 2 * Pi);
}

// Along the list, every element of non-zero length leaves in the direction
// in which the last such element before it arrives, and the final straight
// continues the last one: zero-length elements add no turn.
void ExpectNoTurnAtJoints(const EdgeListClass& list, const std::string& what)
{
    const ArcEdgeClass* prev = nullptr;
    for (int16_t k = 1; k <= list.NoOfArcs(); ++k) {
        const ArcEdgeClass& a = *list.ArcEdge(k);
        // Zero-length elements are skipped without updating prev, so the heading carries across
        // them to the next element that has a length.
        if (PieceLength(a) < 1e-6)
            continue;
        if (prev != nullptr) {
            EXPECT_NEAR(Wrapped(HeadingOf(a).start - HeadingOf(*prev).end), 0, 1e-6) << what << " element " << k;
        }
        prev = &a;
    }
    // This fails for a list whose every element has zero length.
    ASSERT_NE(prev, nullptr) << what;
    ASSERT_EQ(list.NoOfLines(), 1) << what;
    const LineEdgeClass& line = *list.LineEdge(1);
    EXPECT_NEAR(LineLength(line), 100, 1e-9) << what;
    EXPECT_NEAR(Wrapped(BearingTo(line.StartPoint(), line.EndPoint()) - HeadingOf(*prev).end), 0, 1e-6)
        << what << " final straight";
}

TEST_F(ApproachFixture, ChainEndingInAZeroLengthPieceKeepsItsHeading)
{
    // A reverse curve, a straight and a reverse curve: the edges stop at the
    // straight, so the lines' last piece has zero length. Their final
    // straights carry on along the straight, upstream, whatever the bearing.
    for (double bearing : {0.0, 90.0, 200.0, 270.0}) {
        SCOPED_TRACE(bearing);
        leg.SetLegBearing(bearing);
        leg.EntReverseCurveList().Initialize();
        AddCurve();
        ReverseCurveDetailsClass& straight = AddCurve();
        straight.SetRightRadius(StraightRadius);
        straight.SetLeftRadius(StraightRadius);
        AddCurve();
        Build();
        EXPECT_TRUE(prompt.messages.empty());
        for (const EdgeListClass* list : AllLists()) {
            ASSERT_GE(list->NoOfArcs(), 3);
            ExpectNoTurnAtJoints(*list, "list");
        }
        const EdgeListClass& centre = edges.EntCentreLine();
        ASSERT_EQ(centre.NoOfArcs(), 4);
        EXPECT_LT(PieceLength(*centre.ArcEdge(4)), 1e-9);
        const LineEdgeClass& last = *centre.LineEdge(1);
        // The upstream bearing is the leg bearing in radians plus pi. A cosine above 0.5 means the
        // straight is within 60 degrees of it.
        const double upstream = bearing * Pi / 180 + Pi;
        EXPECT_GT(std::cos(BearingTo(last.StartPoint(), last.EndPoint()) - upstream), 0.5)
            << "the final straight heads upstream";
        // The final straight keeps exactly the bearing of the third element, the straight piece
        // before the zero-length fourth one.
        EXPECT_NEAR(Wrapped(BearingTo(last.StartPoint(), last.EndPoint()) -
                            BearingTo(centre.ArcEdge(3)->StartPoint(), centre.ArcEdge(3)->EndPoint())),
                    0, 1e-9);
    }
}

TEST_F(ApproachFixture, ZeroLengthCurveAddsNoTurnToTheLines)
{
    // Three reverse curves with parallel edges, the middle one of length 0.
    leg.SetEntNoOfLanes(2);
    area.SetNoOfCirculatingLanes(2);
    area.SetCirculatingRoadWidth(10);
    for (double length : {40.0, 0.0, 40.0}) {
        ReverseCurveDetailsClass& c = AddCurve();
        c.SetRightLength(length);
        c.SetLeftLength(length);
    }
    // The running kind goes 1 -> 2 -> 1 -> 2; the kerb side lies inside a
    // kind 1 turn.
    const double width = leg.EntRoadWidth();
    const double rights[] = {100, 100, 100};
    const int16_t kinds[] = {2, 1, 2};
    for (int16_t c = 1; c <= 3; ++c) {
        ReverseCurveDetailsClass& curve = *leg.EntReverseCurve(c);
        const double r = rights[c - 1];
        curve.SetRightRadius(r);
        // The left radius is the right radius minus the road width inside a kind 1 turn and plus
        // it in a kind 2 turn. The left length is scaled by the ratio of the radii, so both edges
        // sweep the same angle and stay parallel. For example, right radius 100 in kind 2 gives a
        // left radius of 100 + width and a left length of 40 * (100 + width) / 100.
        curve.SetLeftRadius(kinds[c - 1] == 1 ? r - width : r + width);
        curve.SetLeftLength(curve.RightLength() * curve.LeftRadius() / r);
    }
    for (double bearing : {0.0, 135.0, 270.0}) {
        SCOPED_TRACE(bearing);
        leg.SetLegBearing(bearing);
        Build();
        EXPECT_TRUE(prompt.messages.empty());
        for (const EdgeListClass* list : AllLists()) {
            ASSERT_EQ(list->NoOfArcs(), 4);
            // The middle curve's element has zero length on every list.
            EXPECT_LT(PieceLength(*list->ArcEdge(3)), 1e-6);
            ExpectNoTurnAtJoints(*list, "list");
        }
        // The lines follow the edges: the last curve keeps a radius between
        // those of the two edges.
        for (const EdgeListClass* line : {edges.EntLaneMarkings(1), &edges.EntCentreLine(),
                                          &edges.EntInnerLaneCentreLine(), &edges.EntOuterLaneCentreLine()}) {
            EXPECT_GT(line->ArcEdge(4)->Radius(), 100 - 0.5);
            EXPECT_LT(line->ArcEdge(4)->Radius(), 100 + width + 0.5);
            // The zero-length element still carries kind 1, so the sense alternates even through a
            // curve of length 0.
            EXPECT_EQ(line->ArcEdge(3)->CurveType(), 1);
        }
    }
}

TEST_F(ApproachFixture, RandomChainsWithZeroLengthsAndStraightsTurnOnlyAtTheirCurves)
{
    // Chains whose edges stay parallel, with curves of length 0 and
    // straights (after which the edges stop and the lines take pieces of
    // zero length) mixed in: no list turns at a joint, and every final
    // straight continues the last piece that has a length.
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<double> unit(0, 1);
    const double bearings[] = {0, 90, 180, 270, -90};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        leg.SetLegBearing(round < 5 ? bearings[round] : 720 * unit(rng) - 360);
        leg.SetEntRoadWidth(4 + 6 * unit(rng));
        leg.SetEntNoOfLanes(static_cast<int16_t>(1 + round % 3));
        area.SetNoOfCirculatingLanes(leg.EntNoOfLanes());
        area.SetCirculatingRoadWidth(12);
        leg.EntReverseCurveList().Initialize();
        int16_t kind = 1;  // both entry elements of the default leg
        const int curves = 1 + round % 5;
        for (int c = 0; c < curves; ++c) {
            ReverseCurveDetailsClass& curve = AddCurve();
            const double pick = unit(rng);
            const bool compound = unit(rng) < 0.5;
            curve.SetIsRightCurveCompound(compound);
            curve.SetIsLeftCurveCompound(compound);
            // A pick below 0.25 gives a curve of length 0, and a pick above 0.85 makes a straight.
            const double length = pick < 0.25 ? 0.0 : 10 + 50 * unit(rng);
            if (pick > 0.85) {
                curve.SetRightRadius(StraightRadius);
                curve.SetLeftRadius(StraightRadius);
                curve.SetRightLength(length);
                curve.SetLeftLength(length);
                continue;
            }
            // A curve that is not compound flips the kind between 1 and 2 as 3 - kind, while a
            // compound curve keeps it. Straights leave the kind unchanged because the loop
            // continues before this line.
            if (!compound)
                kind = static_cast<int16_t>(3 - kind);
            const double right = 60 + 300 * unit(rng);
            // The same parallel-edge rule as in the previous test keeps the two edges a road width
            // apart.
            const double left = kind == 1 ? right - leg.EntRoadWidth() : right + leg.EntRoadWidth();
            curve.SetRightRadius(right);
            curve.SetLeftRadius(left);
            curve.SetRightLength(length);
            curve.SetLeftLength(length * left / right);
        }
        Build();
        EXPECT_TRUE(prompt.messages.empty());
        for (const EdgeListClass* list : AllLists())
            ExpectNoTurnAtJoints(*list, "list");
    }
}

TEST(ApproachCurvesTest, GeneratesIntoTheLayoutWithTheGivenPrompt)
{
    RoundaboutDataClass data;
    RoundaboutGeometryClass layout;
    RecordingPrompt prompt;
    data.AddLeg();
    // Leg 1 has no LegEdges in the layout yet, so the layout-level call throws RunTimeError.
    EXPECT_THROW(GenerateEntReverseCurves(data, layout, 1, &prompt), RunTimeError);
    layout.AddLegEdges();
    LegClass& leg = *data.Leg(1);
    leg.EntReverseCurveList().AddReverseCurve();
    leg.EntReverseCurve(1)->SetRightRadius(1e6);
    leg.EntReverseCurve(1)->SetLeftRadius(1e6);
    // The entry must be generated before the curves, just as BuildEntry must run before the
    // fixture's Build.
    GenerateEntEdges(data, layout, 1);
    GenerateEntReverseCurves(data, layout, 1, &prompt);
    // The radii of 1e6 make the line centres fail, and the single message reaches the prompt
    // passed in.
    EXPECT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(layout.LegEdges(1)->EntRightEdges().NoOfArcs(), 2);
}

} // namespace
} // namespace tolve
