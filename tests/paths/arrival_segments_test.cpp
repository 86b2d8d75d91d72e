// The arrival part of a vehicle path: the chain of arcs and straights fitted
// stage by stage from the circulating carriageway out through the entry
// curve and the approach curves, on layouts made by the layout generator.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "geometry/point_class.h"
#include "model/file_object.h"
#include "model/leg.h"
#include "model/reverse_curve.h"
#include "model/roundabout_data.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "paths/arrival_segments.h"
#include "roundabout/roundabout.h"

namespace tolve
{
namespace
{

namespace fs = std::filesystem;

constexpr double PointTol = 0.001; // 1 mm
constexpr double HeadingTol = 1e-4;

double AngleGap(double a, double b) { return std::fabs(std::remainder(a - b, TwoPi)); }

PointRecord P(const PointClass& p) { return ToPointRecord(p); }

double Dist(const PointRecord& a, const PointRecord& b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

double BearingTo(const PointRecord& from, const PointRecord& to)
{
    double d = 0;
    double b = 0;
    Geometry::CalcDistAndBearing(from, to, d, b);
    return b;
}

// Heading of travel at the upstream (StartPoint) and downstream (EndPoint)
// end of an arrival element, from its centre and kind.
double HeadingAt(const ArcEdgeClass& e, const PointClass& p)
{
    if (e.CurveType() == 3)
        return BearingTo(P(e.StartPoint()), P(e.EndPoint()));
    const double toPoint = BearingTo(P(e.Centre()), P(p));
    return e.CurveType() == 1 ? toPoint - HalfPi : toPoint + HalfPi;
}

// A roundabout loaded from a project file, with its layout generated.
struct Loaded {
    SettingsClass settings;
    RecordingPrompt prompt;
    RoundaboutClass rb;

    explicit Loaded(const fs::path& file)
    {
        rb.SetSettings(&settings);
        rb.SetPrompt(&prompt);
        FileObject f;
        f.SetFileName(file);
        rb.LoadDataFromFile(f);
        rb.CalcLegIntersectPoints();
        rb.GenerateRoundaboutGeometry();
    }
};

double ReferenceRadius(const CentreAreaClass& a, int16_t pathType)
{
    const double rci = a.CentreIslandRadius();
    const double w = a.CirculatingRoadWidth();
    const int16_t n = a.NoOfCirculatingLanes();
    if (pathType == 1 || n == 1)
        return rci + w / 2;
    return pathType == 2 ? rci + w / n / 2 : rci + w - w / n / 2;
}

struct Tally {
    int paths = 0;
    int none = 0;
    int shortened = 0;  // fewer elements than stages: something was dropped
    int loops = 0;      // an arc below the outermost that turns through more than half a circle
    int outerLoops = 0; // the same of the outermost element
};

// Arcs among elements first .. last that turn through more than half a circle.
int CountLoops(const EdgeListClass& list, int16_t first, int16_t last)
{
    int loops = 0;
    for (int16_t j = first; j <= last; ++j) {
        const ArcEdgeClass& e = *list.ArcEdge(j);
        if (e.CurveType() != 3 && e.Length() > Pi * e.Radius())
            ++loops;
    }
    return loops;
}

// What every arrival part must satisfy: colour, chain continuity and
// tangency, the touch on the reference circle, lengths, and an index array
// that names positions of the list in upstream order.
void CheckArrival(const RoundaboutDataClass& data, int16_t leg, int16_t pathType, const EdgeListClass& list,
                  int16_t segmentType, const std::vector<int16_t>& curveIndex, const std::string& what)
{
    const int16_t n = data.Leg(leg)->NoOfEntReverseCurves();
    const int16_t count = list.NoOfArcs();
    ASSERT_GE(count, 1) << what;
    ASSERT_LE(count, n + 1) << what;
    EXPECT_EQ(list.NoOfLines(), 0) << what;
    EXPECT_EQ(segmentType, list.ArcEdge(1)->CurveType()) << what;

    ASSERT_EQ(curveIndex.size(), static_cast<size_t>(n) + 2) << what;
    EXPECT_EQ(curveIndex[0], 0) << what;
    EXPECT_EQ(curveIndex[static_cast<size_t>(n) + 1], count) << what;
    for (size_t k = 1; k <= static_cast<size_t>(n) + 1; ++k) {
        EXPECT_GE(curveIndex[k], 1) << what << " entry " << k;
        EXPECT_LE(curveIndex[k], count) << what << " entry " << k;
        if (k > 1) {
            EXPECT_LE(curveIndex[k - 1], curveIndex[k]) << what << " entry " << k;
        }
    }

    const int16_t colour = pathType == 1 ? 9 : pathType == 2 ? 11 : 13;
    for (int16_t j = 1; j <= count; ++j) {
        const ArcEdgeClass& e = *list.ArcEdge(j);
        const std::string at = what + " element " + std::to_string(j);
        EXPECT_EQ(e.Color(), colour) << at;
        ASSERT_TRUE(e.CurveType() >= 1 && e.CurveType() <= 3) << at;
        // A fitted arc keeps its kind even where its radius reaches the
        // straight radius (two nearly parallel lines); a straight always has it.
        if (e.CurveType() == 3) {
            EXPECT_TRUE(e.IsStraight()) << at;
        }
        for (double v : {e.StartPoint().X(), e.StartPoint().Y(), e.EndPoint().X(), e.EndPoint().Y(), e.Centre().X(),
                         e.Centre().Y(), e.Radius(), e.StartAngle(), e.EndAngle(), e.Length()})
            ASSERT_TRUE(std::isfinite(v)) << at;
        EXPECT_GE(e.Length(), 0) << at;
        if (e.CurveType() == 3) {
            EXPECT_NEAR(e.Length(), Dist(P(e.StartPoint()), P(e.EndPoint())), 1e-9) << at;
            EXPECT_NEAR(AngleGap(e.StartAngle(), HeadingAt(e, e.EndPoint())), 0, HeadingTol) << at;
        } else {
            EXPECT_NEAR(Dist(P(e.Centre()), P(e.StartPoint())), e.Radius(), PointTol) << at;
            EXPECT_NEAR(Dist(P(e.Centre()), P(e.EndPoint())), e.Radius(), PointTol) << at;
        }
        if (j < count) {
            // Element j + 1 lies upstream and ends where element j starts.
            const ArcEdgeClass& up = *list.ArcEdge(static_cast<int16_t>(j + 1));
            EXPECT_LE(Dist(P(up.EndPoint()), P(e.StartPoint())), PointTol) << at;
            EXPECT_LE(AngleGap(HeadingAt(up, up.EndPoint()), HeadingAt(e, e.StartPoint())), HeadingTol) << at;
        }
    }
    // Element 1 runs onto the reference circle and along it, clockwise.
    const ArcEdgeClass& first = *list.ArcEdge(1);
    const double rc = ReferenceRadius(data.CentreArea(), pathType);
    EXPECT_NEAR(Dist(PointRecord{}, P(first.EndPoint())), rc, PointTol) << what;
    EXPECT_LE(AngleGap(HeadingAt(first, first.EndPoint()), BearingTo(PointRecord{}, P(first.EndPoint())) + HalfPi),
              HeadingTol)
        << what;
}

void CheckAllArrivals(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout, const std::string& name,
                      Tally& tally)
{
    for (int16_t leg = 1; leg <= data.NoOfLegs(); ++leg) {
        if ((data.Leg(leg)->legType() & 1) == 0)
            continue;
        for (int16_t type = 1; type <= 3; ++type) {
            const std::string what = name + " leg " + std::to_string(leg) + " type " + std::to_string(type);
            int16_t segmentType = -7;
            std::vector<int16_t> curveIndex{5};
            const auto list = GenerateArrivalSegments(data, layout, leg, type, segmentType, curveIndex);
            ++tally.paths;
            ASSERT_EQ(curveIndex.size(), static_cast<size_t>(data.Leg(leg)->NoOfEntReverseCurves()) + 2) << what;
            if (!list) {
                ++tally.none;
                EXPECT_EQ(segmentType, -7) << what;
                continue;
            }
            if (list->NoOfArcs() < data.Leg(leg)->NoOfEntReverseCurves() + 1)
                ++tally.shortened;
            tally.loops += CountLoops(*list, 1, static_cast<int16_t>(list->NoOfArcs() - 1));
            tally.outerLoops += CountLoops(*list, list->NoOfArcs(), list->NoOfArcs());
            CheckArrival(data, leg, type, *list, segmentType, curveIndex, what);
        }
    }
}

std::vector<fs::path> ShippedProjects()
{
    const fs::path root = TOLVE_SOURCE_DIR;
    std::vector<fs::path> files{root / "data" / "sample.rnd", root / "tests" / "data" / "stress_10_legs.rnd"};
    for (const auto& entry : fs::directory_iterator(root / "data" / "templates"))
        files.push_back(entry.path());
    return files;
}

TEST(GenerateArrivalSegments, EveryShippedProjectGivesContinuousTangentArrivals)
{
    Tally tally;
    for (const fs::path& file : ShippedProjects()) {
        Loaded l(file);
        CheckAllArrivals(l.rb.RoundaboutData(), l.rb.RoundaboutGeometry(), file.filename().string(), tally);
    }
    std::cout << "arrivals: " << tally.paths << " tried, " << tally.none << " none, " << tally.shortened
              << " with dropped elements\n";
    EXPECT_EQ(tally.none, 0);
    // An element fitted upstream never meets its downstream neighbour beyond
    // that neighbour's own downstream end (which would leave the neighbour
    // running almost a full circle).
    EXPECT_EQ(tally.loops, 0);
    EXPECT_EQ(tally.outerLoops, 0);
}

double Rand(std::mt19937& rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
int RandInt(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// A roundabout of random size with legs at random bearings (0, 90, 180, 270
// and -90 among them), each with an approach of random offset, width, lanes
// and edges and up to three approach curves whose edges stay parallel.
void RandomRoundabout(std::mt19937& rng, RoundaboutClass& rb)
{
    static const double special[] = {0, 90, 180, 270, -90};
    RoundaboutDataClass& data = rb.RoundaboutData();
    CentreAreaClass& area = data.CentreArea();
    area.SetCentreIslandRadius(Rand(rng, 6, 26));
    area.SetCirculatingRoadWidth(Rand(rng, 7, 12));
    area.SetNoOfCirculatingLanes(static_cast<int16_t>(RandInt(rng, 1, 3)));
    const int legs = RandInt(rng, 1, 5);
    for (int i = 1; i <= legs; ++i) {
        data.AddLeg();
        LegClass& leg = *data.Leg(data.NoOfLegs());
        leg.SetLegType(3);
        leg.SetLegBearing(RandInt(rng, 0, 2) == 0 ? special[RandInt(rng, 0, 4)] : Rand(rng, -360, 360));
        leg.SetLegOffset(Rand(rng, -2, 2));
        const auto lanes = static_cast<int16_t>(RandInt(rng, 1, area.NoOfCirculatingLanes()));
        leg.SetEntNoOfLanes(lanes);
        leg.SetExitNoOfLanes(1);
        leg.SetEntRoadWidth(lanes * Rand(rng, 3, 4.5));
        leg.SetExitRoadWidth(Rand(rng, 3.5, 6));
        leg.SetEntOffset(Rand(rng, 0, 3));
        leg.SetExitOffset(Rand(rng, 0, 3));
        leg.SetEntRightRadius(Rand(rng, 20, 120));
        leg.SetEntLeftRadius(Rand(rng, 20, 120));
        leg.SetExitRightRadius(Rand(rng, 20, 120));
        leg.SetExitLeftRadius(Rand(rng, 20, 120));
        leg.SetEntRightEdgeType(static_cast<int16_t>(RandInt(rng, 0, 2)));
        leg.SetEntLeftEdgeType(static_cast<int16_t>(RandInt(rng, 1, 2)));
        int16_t kind = 1;
        const int curves = RandInt(rng, 0, 3);
        for (int c = 1; c <= curves; ++c) {
            leg.EntReverseCurveList().AddReverseCurve();
            ReverseCurveDetailsClass& curve = *leg.EntReverseCurve(leg.NoOfEntReverseCurves());
            const bool compound = RandInt(rng, 0, 1) == 1;
            curve.SetIsRightCurveCompound(compound);
            curve.SetIsLeftCurveCompound(compound);
            curve.SetRightEdgeType(static_cast<int16_t>(RandInt(rng, 1, 2)));
            curve.SetLeftEdgeType(static_cast<int16_t>(RandInt(rng, 1, 2)));
            const double length = Rand(rng, 15, 60);
            if (!compound)
                kind = static_cast<int16_t>(3 - kind);
            const double right = Rand(rng, 60, 400);
            const double left = kind == 1 ? right - leg.EntRoadWidth() : right + leg.EntRoadWidth();
            curve.SetRightRadius(right);
            curve.SetRightLength(length);
            curve.SetLeftRadius(left);
            curve.SetLeftLength(length * left / right);
        }
    }
    rb.CalcLegIntersectPoints();
    rb.GenerateRoundaboutGeometry();
}

TEST(GenerateArrivalSegments, SeededRandomRoundaboutsGiveContinuousTangentArrivals)
{
    Tally tally;
    for (unsigned seed = 9100; seed < 9300; ++seed) {
        std::mt19937 rng(seed);
        RoundaboutClass rb;
        RecordingPrompt prompt;
        rb.SetPrompt(&prompt);
        RandomRoundabout(rng, rb);
        RoundaboutDataClass dataBefore;
        rb.RoundaboutData().CopyDataTo(dataBefore);
        RoundaboutGeometryClass layoutBefore;
        rb.RoundaboutGeometry().CopyDataTo(layoutBefore);
        CheckAllArrivals(rb.RoundaboutData(), rb.RoundaboutGeometry(), "seed " + std::to_string(seed), tally);
        if (HasFailure())
            return;
    }
    // Random approaches often leave a guide edge across the line the path
    // must follow, so many of them have no arrival part. Among these seeds
    // are approaches (e.g. seed 9224, leg 3) whose outermost fit would meet
    // the approach line beyond the point where it meets the element before:
    // that element is given up instead of keeping an arc of almost a full
    // circle.
    std::cout << "arrivals: " << tally.paths << " tried, " << tally.none << " none, " << tally.shortened
              << " with dropped elements\n";
    EXPECT_EQ(tally.loops, 0);
    EXPECT_EQ(tally.outerLoops, 0);
    EXPECT_GT(tally.paths - tally.none, tally.paths / 2);
}

// A roundabout of four legs at the bearings 0, 90, 180 and 270, without
// approach curves: two circulating lanes, two entry lanes.
void FourLegs(RoundaboutClass& rb, int16_t circulatingLanes, int16_t entryLanes)
{
    RoundaboutDataClass& data = rb.RoundaboutData();
    data.CentreArea().SetCentreIslandRadius(15);
    data.CentreArea().SetCirculatingRoadWidth(9);
    data.CentreArea().SetNoOfCirculatingLanes(circulatingLanes);
    for (double bearing : {0.0, 90.0, 180.0, 270.0}) {
        data.AddLeg();
        LegClass& leg = *data.Leg(data.NoOfLegs());
        leg.SetLegType(3);
        leg.SetLegBearing(bearing);
        leg.SetLegOffset(0);
        leg.SetEntOffset(1);
        leg.SetExitOffset(1);
        leg.SetEntNoOfLanes(entryLanes);
        leg.SetExitNoOfLanes(1);
        leg.SetEntRoadWidth(3.5 * entryLanes);
        leg.SetExitRoadWidth(4);
        leg.SetEntRightRadius(40);
        leg.SetEntLeftRadius(30);
        leg.SetExitRightRadius(40);
        leg.SetExitLeftRadius(30);
    }
    rb.CalcLegIntersectPoints();
    rb.GenerateRoundaboutGeometry();
}

TEST(GenerateArrivalSegments, WithoutApproachCurvesOneElementTouchesCircleGuideAndApproach)
{
    RoundaboutClass rb;
    RecordingPrompt prompt;
    rb.SetPrompt(&prompt);
    FourLegs(rb, 2, 2);
    const RoundaboutDataClass& data = rb.RoundaboutData();
    for (int16_t legNo = 1; legNo <= 4; ++legNo) {
        const LegClass& leg = *data.Leg(legNo);
        const LegEdgeListClass& edges = *rb.RoundaboutGeometry().LegEdges(legNo);
        for (int16_t type = 1; type <= 3; ++type) {
            const std::string what = "leg " + std::to_string(legNo) + " type " + std::to_string(type);
            int16_t segmentType = 0;
            std::vector<int16_t> curveIndex;
            const auto list =
                GenerateArrivalSegments(data, rb.RoundaboutGeometry(), legNo, type, segmentType, curveIndex);
            ASSERT_TRUE(list) << what;
            ASSERT_EQ(list->NoOfArcs(), 1) << what;
            EXPECT_EQ(curveIndex, (std::vector<int16_t>{0, 1})) << what;
            CheckArrival(data, legNo, type, *list, segmentType, curveIndex, what);

            // The guides of the type: kerb edge or lane line 1 on the left,
            // median edge or lane line 1 on the right (two lanes: one line).
            const EdgeListClass& left = type == 2 ? *edges.EntLaneMarkings(1) : edges.EntLeftEdges();
            const EdgeListClass& right = type == 3 ? *edges.EntLaneMarkings(1) : edges.EntRightEdges();
            const double cL = type == 2 ? 1.0 : 1.5;
            const double cR = type == 3 ? 1.0 : 1.5;
            const ArcEdgeClass& l1 = *left.ArcEdge(1);
            const ArcEdgeClass& r1 = *right.ArcEdge(1);
            const bool leftCurve = l1.CurveType() == 1;
            const PointRecord mc = P(leftCurve ? l1.Centre() : r1.Centre());
            const double mr = leftCurve ? l1.Radius() + cL : r1.Radius() + cR;
            const int16_t mk = leftCurve ? int16_t{1} : r1.CurveType();

            // Approach line: the approach direction, cR inside the right
            // guide's outward line (left curve) or cL inside the left one.
            const double b = leg.LegBearing() * Pi / 180;
            const LineEdgeClass& guideLine = leftCurve ? *right.LineEdge(1) : *left.LineEdge(1);
            EXPECT_LE(AngleGap(BearingTo(P(guideLine.EndPoint()), P(guideLine.StartPoint())), b), 1e-9) << what;
            const PointRecord onLine = Geometry::GetPointAtBearing(P(guideLine.StartPoint()), leftCurve ? cR : cL,
                                                                   leftCurve ? b - HalfPi : b + HalfPi);

            const ArcEdgeClass& e = *list->ArcEdge(1);
            EXPECT_EQ(e.CurveType(), mk) << what;
            EXPECT_EQ(e.Color(), type == 1 ? 9 : type == 2 ? 11 : 13) << what;
            // Tangent to the approach line at its upstream end ...
            const double across =
                (P(e.StartPoint()).X - onLine.X) * std::cos(b) - (P(e.StartPoint()).Y - onLine.Y) * std::sin(b);
            EXPECT_NEAR(across, 0, PointTol) << what;
            EXPECT_LE(AngleGap(HeadingAt(e, e.StartPoint()), b), HeadingTol) << what;
            // ... holding the middle circle inside it.
            EXPECT_NEAR(Dist(P(e.Centre()), mc), e.Radius() - mr, PointTol) << what;
            EXPECT_NEAR(e.Length(),
                        e.Radius() *
                            (mk == 1 ? Geometry::CalcAngleAtVertex(P(e.EndPoint()), P(e.Centre()), P(e.StartPoint()))
                                     : Geometry::CalcAngleAtVertex(P(e.StartPoint()), P(e.Centre()), P(e.EndPoint()))),
                        1e-9)
                << what;
        }
    }
    EXPECT_TRUE(prompt.messages.empty());
}

// Appends to list an arc of kind k about c of radius r, or for k = 3 a
// straight from inner to outer (running outwards, away from the roundabout).
void AddGuide(EdgeListClass& list, int16_t k, PointRecord c, double r, PointRecord inner = {}, PointRecord outer = {})
{
    list.AddArcEdge();
    ArcEdgeClass& a = *list.ArcEdge(list.NoOfArcs());
    a.SetCurveType(k);
    if (k == 3) {
        a.SetRadius(StraightRadius);
        SetFromPointRecord(a.StartPoint(), inner);
        SetFromPointRecord(a.EndPoint(), outer);
        const double back = BearingTo(outer, inner);
        a.SetStartAngle(back);
        a.SetEndAngle(back);
        return;
    }
    SetFromPointRecord(a.Centre(), c);
    a.SetRadius(r);
}

void AddOutwardLine(EdgeListClass& list, PointRecord start, PointRecord end)
{
    list.AddLineEdge();
    SetFromPointRecord(list.LineEdge(1)->StartPoint(), start);
    SetFromPointRecord(list.LineEdge(1)->EndPoint(), end);
}

PointRecord At(PointRecord p, double d, double deg) { return Geometry::GetPointAtBearing(p, d, deg * Pi / 180); }

// A hand-made approach with two approach curves (reference circle radius
// 19, kerbs everywhere, so every clearance is 1.5 m), built so that the
// last stage gives up both earlier elements: stage 1 fits the clockwise arc
// of radius 60 about (41, 0) that touches the reference circle at (-19, 0)
// heading north; stage 2 a straight at bearing 340 that leaves it; the last
// stage's arc meets that straight's line downstream of its end, so the
// straight is dropped; refitted against the stage 1 arc, the last stage is
// the straight north through (-19, 0), which leaves that arc no length, so
// it is dropped too; the straight is then fitted against the reference
// circle itself.
struct DoubleDropScene {
    RoundaboutDataClass data;
    RoundaboutGeometryClass layout;

    explicit DoubleDropScene(double lastMiddleShift = 0, double approachTurn = 0)
    {
        data.CentreArea().SetCentreIslandRadius(15);
        data.CentreArea().SetCirculatingRoadWidth(8);
        data.CentreArea().SetNoOfCirculatingLanes(1);
        data.AddLeg();
        LegClass& leg = *data.Leg(1);
        leg.SetLegType(3);
        leg.SetEntNoOfLanes(1);
        leg.SetEntLeftEdgeType(1);
        leg.SetEntRightEdgeType(1);
        leg.EntReverseCurveList().AddReverseCurve();
        leg.EntReverseCurveList().AddReverseCurve();
        layout.AddLegEdges();
        LegEdgeListClass& e = *layout.LegEdges(1);

        const PointRecord c1{41, 0, 0};
        // Stage 1: the middle circle (right guide + 1.5) touches the arc from inside at bearing 250.
        AddGuide(e.EntLeftEdges(), 2, {200, 0, 0}, 100);
        AddGuide(e.EntRightEdges(), 2, At(c1, 40, 250), 18.5);
        AddGuide(e.EntCentreLine(), 2, {200, 0, 0}, 100);
        // Target of stage 1: the line touching the arc at bearing 230, heading 320.
        const PointRecord p1 = At(c1, 60, 230);
        AddGuide(e.EntCentreLine(), 3, {}, 0, p1, At(p1, 50, 140));
        // Stage 2: a right-turning middle circle far to the right.
        AddGuide(e.EntLeftEdges(), 2, {200, 0, 0}, 100);
        AddGuide(e.EntRightEdges(), 2, {60, -60, 0}, 8.5);
        // Target of stage 2: the line heading 340 through the arc's point at bearing 250.
        const PointRecord a = At(c1, 60, 250);
        AddGuide(e.EntCentreLine(), 3, {}, 0, a, At(a, 50, 160));
        // Last stage: a left-turning middle circle west of x = -19, and the
        // approach line x = -25 heading north.
        AddGuide(e.EntLeftEdges(), 1, {-47.7269 + lastMiddleShift, 1.9076, 0}, 18.5);
        AddGuide(e.EntRightEdges(), 2, {200, 0, 0}, 100);
        AddOutwardLine(e.EntRightEdges(), {-23.5, -60, 0}, At({-23.5, -60, 0}, 100, 180 + approachTurn));
        AddOutwardLine(e.EntLeftEdges(), {-30, -60, 0}, At({-30, -60, 0}, 100, 180 + approachTurn));
    }
};

TEST(GenerateArrivalSegments, IndexesNeverNamePositionsPastTheLastElement)
{
    DoubleDropScene s;
    int16_t segmentType = 0;
    std::vector<int16_t> curveIndex;
    const auto list = GenerateArrivalSegments(s.data, s.layout, 1, 1, segmentType, curveIndex);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->NoOfArcs(), 1);
    const ArcEdgeClass& e = *list->ArcEdge(1);
    EXPECT_EQ(e.CurveType(), 3);
    EXPECT_EQ(segmentType, 3);
    EXPECT_NEAR(e.EndPoint().X(), -19, 1e-6);
    EXPECT_NEAR(e.EndPoint().Y(), 0, 1e-6);
    EXPECT_NEAR(AngleGap(e.StartAngle(), 0), 0, 1e-9);
    // Stage 2's element stood at position 2 when it was appended; with both
    // earlier elements given up it is brought back to the only element.
    EXPECT_EQ(curveIndex, (std::vector<int16_t>{0, 1, 1, 1}));
}

TEST(GenerateArrivalSegments, AfterADropTheRefittedElementTakesTheDroppedPosition)
{
    // The same approach turned 2 degrees anticlockwise: the last stage still
    // gives up the stage 2 straight, but refitted against the stage 1 arc it
    // is a straight at bearing -2 that leaves that arc a length of its own.
    DoubleDropScene s(0, -2);
    int16_t segmentType = 0;
    std::vector<int16_t> curveIndex;
    const auto list = GenerateArrivalSegments(s.data, s.layout, 1, 1, segmentType, curveIndex);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->NoOfArcs(), 2);
    EXPECT_EQ(curveIndex, (std::vector<int16_t>{0, 1, 2, 2}));
    CheckArrival(s.data, 1, 1, *list, segmentType, curveIndex, "one drop");

    const ArcEdgeClass& arc = *list->ArcEdge(1);
    EXPECT_EQ(segmentType, 2);
    EXPECT_NEAR(arc.Centre().X(), 41, 1e-6);
    EXPECT_NEAR(arc.Centre().Y(), 0, 1e-6);
    EXPECT_NEAR(arc.Radius(), 60, 1e-6);
    EXPECT_NEAR(arc.Length(), 60 * 2 * Pi / 180, 1e-6); // from heading -2 degrees round to north
    // The outermost straight keeps its provisional upstream end 100 m back.
    const ArcEdgeClass& straight = *list->ArcEdge(2);
    EXPECT_EQ(straight.CurveType(), 3);
    EXPECT_NEAR(straight.StartAngle(), TwoPi - 2 * Pi / 180, 1e-9);
    EXPECT_NEAR(straight.Length(), 100, 1e-9);
}

TEST(GenerateArrivalSegments, ElementMetBeyondItsDownstreamEndIsGivenUp)
{
    // Turned 2 degrees clockwise instead, the straight refitted against the
    // stage 1 arc would touch it at heading 2, beyond the arc's end at
    // heading 0, leaving it 358 degrees round its circle. The arc is given up
    // as well, and the straight runs onto the reference circle itself.
    DoubleDropScene s(0, 2);
    int16_t segmentType = 0;
    std::vector<int16_t> curveIndex;
    const auto list = GenerateArrivalSegments(s.data, s.layout, 1, 1, segmentType, curveIndex);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->NoOfArcs(), 1);
    EXPECT_EQ(curveIndex, (std::vector<int16_t>{0, 1, 1, 1}));
    CheckArrival(s.data, 1, 1, *list, segmentType, curveIndex, "refused loop");
    const ArcEdgeClass& straight = *list->ArcEdge(1);
    EXPECT_EQ(straight.CurveType(), 3);
    EXPECT_NEAR(straight.StartAngle(), 2 * Pi / 180, 1e-9);
    const PointRecord touch = Geometry::GetPointAtBearing(PointRecord{}, 19, 272 * Pi / 180);
    EXPECT_NEAR(straight.EndPoint().X(), touch.X, 1e-6);
    EXPECT_NEAR(straight.EndPoint().Y(), touch.Y, 1e-6);
}

// The points of two lists agree exactly, element by element.
void ExpectSameChain(const EdgeListClass& a, const EdgeListClass& b, const std::string& what)
{
    ASSERT_EQ(a.NoOfArcs(), b.NoOfArcs()) << what;
    for (int16_t j = 1; j <= a.NoOfArcs(); ++j) {
        const ArcEdgeClass& x = *a.ArcEdge(j);
        const ArcEdgeClass& y = *b.ArcEdge(j);
        EXPECT_EQ(x.CurveType(), y.CurveType()) << what;
        EXPECT_EQ(x.Radius(), y.Radius()) << what;
        EXPECT_EQ(x.StartPoint().X(), y.StartPoint().X()) << what;
        EXPECT_EQ(x.StartPoint().Y(), y.StartPoint().Y()) << what;
        EXPECT_EQ(x.EndPoint().X(), y.EndPoint().X()) << what;
        EXPECT_EQ(x.EndPoint().Y(), y.EndPoint().Y()) << what;
        EXPECT_EQ(x.Length(), y.Length()) << what;
    }
}

std::unique_ptr<EdgeListClass> Arrival(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                       int16_t leg, int16_t type)
{
    int16_t segmentType = 0;
    std::vector<int16_t> curveIndex;
    return GenerateArrivalSegments(data, layout, leg, type, segmentType, curveIndex);
}

TEST(GenerateArrivalSegments, OneLaneAndOneCirculatingLaneShareTheCarriagewayPath)
{
    RoundaboutClass rb;
    RecordingPrompt prompt;
    rb.SetPrompt(&prompt);
    FourLegs(rb, 1, 1);
    for (int16_t leg = 1; leg <= 4; ++leg) {
        const auto cal = Arrival(rb.RoundaboutData(), rb.RoundaboutGeometry(), leg, 1);
        ASSERT_TRUE(cal);
        for (int16_t type = 2; type <= 3; ++type) {
            const auto lane = Arrival(rb.RoundaboutData(), rb.RoundaboutGeometry(), leg, type);
            ASSERT_TRUE(lane);
            ExpectSameChain(*lane, *cal, "leg " + std::to_string(leg) + " type " + std::to_string(type));
            EXPECT_EQ(lane->ArcEdge(1)->Color(), type == 2 ? 11 : 13);
        }
    }
}

TEST(GenerateArrivalSegments, AnEdgeOfUnknownTypeIsClearedLikeAnEdgeLine)
{
    // The approach line lies inside the median edge at its clearance.
    std::unique_ptr<EdgeListClass> byType[3];
    for (int16_t edgeType = 0; edgeType <= 2; ++edgeType) {
        RoundaboutClass rb;
        RecordingPrompt prompt;
        rb.SetPrompt(&prompt);
        FourLegs(rb, 1, 1);
        rb.RoundaboutData().Leg(1)->SetEntRightEdgeType(edgeType);
        byType[edgeType] = Arrival(rb.RoundaboutData(), rb.RoundaboutGeometry(), 1, 1);
        ASSERT_TRUE(byType[edgeType]) << edgeType;
    }
    ExpectSameChain(*byType[0], *byType[2], "edge type 0 against 2");
    EXPECT_NE(byType[1]->ArcEdge(1)->Radius(), byType[2]->ArcEdge(1)->Radius());
}

TEST(GenerateArrivalSegments, MissingLayoutElementsGiveNoArrivalPart)
{
    const fs::path sample = fs::path(TOLVE_SOURCE_DIR) / "data" / "sample.rnd";
    Loaded l(sample);
    const RoundaboutDataClass& data = l.rb.RoundaboutData();
    ASSERT_EQ(data.Leg(1)->NoOfEntReverseCurves(), 2);
    ASSERT_GT(data.Leg(1)->EntNoOfLanes(), 1);
    ASSERT_TRUE(Arrival(data, l.rb.RoundaboutGeometry(), 1, 1));
    ASSERT_TRUE(Arrival(data, l.rb.RoundaboutGeometry(), 1, 2));
    ASSERT_TRUE(Arrival(data, l.rb.RoundaboutGeometry(), 1, 3));

    struct Case {
        const char* name;
        int16_t type;
        void (*spoil)(LegEdgeListClass&);
    };
    const Case cases[] = {
        {"empty kerb edge", 1, [](LegEdgeListClass& e) { e.EntLeftEdges().Initialize(); }},
        {"empty median edge", 1, [](LegEdgeListClass& e) { e.EntRightEdges().Initialize(); }},
        {"short median edge", 1, [](LegEdgeListClass& e) { e.EntRightEdges().DeleteArcEdge(3); }},
        {"short kerb edge", 3, [](LegEdgeListClass& e) { e.EntLeftEdges().DeleteArcEdge(2); }},
        {"no outward line", 1, [](LegEdgeListClass& e) { e.EntRightEdges().DeleteLineEdge(1); }},
        {"no kerb outward line", 1, [](LegEdgeListClass& e) { e.EntLeftEdges().DeleteLineEdge(1); }},
        {"short centre line", 1, [](LegEdgeListClass& e) { e.EntCentreLine().DeleteArcEdge(3); }},
        {"empty inner-lane centre line", 2, [](LegEdgeListClass& e) { e.EntInnerLaneCentreLine().Initialize(); }},
        {"no lane lines (inner lane)", 2,
         [](LegEdgeListClass& e) {
             while (e.NoOfEntLaneMarkingCurves() > 0)
                 e.DeleteEntLaneMarkingCurve(e.NoOfEntLaneMarkingCurves());
         }},
        {"no lane lines (outer lane)", 3,
         [](LegEdgeListClass& e) {
             while (e.NoOfEntLaneMarkingCurves() > 0)
                 e.DeleteEntLaneMarkingCurve(e.NoOfEntLaneMarkingCurves());
         }},
        {"empty lane line", 2, [](LegEdgeListClass& e) { e.EntLaneMarkings(1)->Initialize(); }},
    };
    for (const Case& c : cases) {
        RoundaboutGeometryClass layout;
        l.rb.RoundaboutGeometry().CopyDataTo(layout);
        c.spoil(*layout.LegEdges(1));
        int16_t segmentType = -7;
        std::vector<int16_t> curveIndex{4, 4};
        EXPECT_FALSE(GenerateArrivalSegments(data, layout, 1, c.type, segmentType, curveIndex)) << c.name;
        EXPECT_EQ(segmentType, -7) << c.name;
        EXPECT_EQ(curveIndex.size(), 4u) << c.name;
    }

    // A leg outside the description or the layout, and a type outside 1..3.
    for (int16_t leg : {int16_t{0}, int16_t{-1}, static_cast<int16_t>(data.NoOfLegs() + 1)}) {
        std::vector<int16_t> curveIndex{9};
        int16_t segmentType = -7;
        EXPECT_FALSE(GenerateArrivalSegments(data, l.rb.RoundaboutGeometry(), leg, 1, segmentType, curveIndex));
        EXPECT_EQ(curveIndex, (std::vector<int16_t>{0, 0})) << leg;
    }
    const RoundaboutGeometryClass noLegs;
    EXPECT_FALSE(Arrival(data, noLegs, 1, 1));
    EXPECT_FALSE(Arrival(data, l.rb.RoundaboutGeometry(), 1, 0));
    EXPECT_FALSE(Arrival(data, l.rb.RoundaboutGeometry(), 1, 4));
}

TEST(GenerateArrivalSegments, LanePathsNeedACirculatingLane)
{
    RoundaboutClass rb;
    RecordingPrompt prompt;
    rb.SetPrompt(&prompt);
    FourLegs(rb, 2, 2);
    rb.RoundaboutData().CentreArea().SetNoOfCirculatingLanes(0);
    EXPECT_TRUE(Arrival(rb.RoundaboutData(), rb.RoundaboutGeometry(), 1, 1));
    EXPECT_FALSE(Arrival(rb.RoundaboutData(), rb.RoundaboutGeometry(), 1, 2));
    EXPECT_FALSE(Arrival(rb.RoundaboutData(), rb.RoundaboutGeometry(), 1, 3));
}

} // namespace
} // namespace tolve
