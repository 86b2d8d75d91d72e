#pragma once

// Seeded random roundabouts whose legs hold values the leg editor accepts,
// some entries with approach curves, for the property tests of the layout
// and of the paths fitted to it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "geometry/constants.h"
#include "geometry/geometry_fillets.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "model/reverse_curve.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"
#include "roundabout/roundabout.h"

namespace tolve::RandomRoundabouts {

inline double Rand(std::mt19937& rng, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

inline int RandInt(std::mt19937& rng, int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Radius of the circle that touches the edge line x = d (directed north) at
// the point 0.005 m outside the outer circle and touches the island: the
// smallest right radius the leg editor accepts. rightSide picks the circle
// whose centre lies east of the line.
inline double TangentRadiusBeforeOuterCircle(double d, double rc, double ro, bool rightSide, bool external)
{
    const PointRecord O{};
    PointRecord X1;
    PointRecord X2;
    if (!Geometry::IntersectLineCircle(PointRecord{d, 0, 0}, 0, O, ro, X1, X2))
        return -1;
    const PointRecord P = Geometry::GetPointAtBearing(X1, 0.005, Pi);
    PointRecord F;
    double r = 0;
    double a1 = 0;
    double a2 = 0;
    double b = 0;
    bool ok = false;
    if (rightSide)
        ok = external ? Geometry::CalcTangentCircleAtPointRightExternal(P, b, O, rc, F, r, a1, a2)
                      : Geometry::CalcTangentCircleAtPointRightInternal(P, b, O, rc, F, r, a1, a2);
    else
        ok = external ? Geometry::CalcTangentCircleAtPointLeftExternal(P, b, O, rc, F, r, a1, a2)
                      : Geometry::CalcTangentCircleAtPointLeftInternal(P, b, O, rc, F, r, a1, a2);
    return ok ? r : 0;
}

inline double MinEntRightRadius(double d, double rc, double ro)
{
    if (std::fabs(d + rc) <= 0.00001)
        return StraightRadius;  // the edge line touches the island: only a straight fits
    if (d > -rc && d <= ro) {
        const double r = TangentRadiusBeforeOuterCircle(d, rc, ro, false, true);
        if (r >= 0)
            return r;
    } else if (d < -rc && d >= -ro) {
        const double r = TangentRadiusBeforeOuterCircle(d, rc, ro, true, false);
        if (r >= 0)
            return r;
    }
    return d > -rc ? (std::fabs(d) - rc) / 2 + 0.005 : (std::fabs(d) + rc) / 2 + 0.005;
}

inline double MinExitRightRadius(double d, double rc, double ro)
{
    if (std::fabs(d - rc) <= 0.00001)
        return StraightRadius;
    if (d < rc && d >= -ro) {
        const double r = TangentRadiusBeforeOuterCircle(d, rc, ro, true, true);
        if (r >= 0)
            return r;
    } else if (d > rc && d <= ro) {
        const double r = TangentRadiusBeforeOuterCircle(d, rc, ro, false, false);
        if (r >= 0)
            return r;
    }
    return d < rc ? (std::fabs(d) - rc) / 2 + 0.005 : (std::fabs(d) + rc) / 2 + 0.005;
}

// A left radius the editor accepts for a left edge line at offset d: any
// radius when the line crosses the outer circle, otherwise at least the
// larger of its two minimums, (|d| + Ro) / 2 + 0.005.
inline double MinLeftRadius(double d, double ro)
{
    if (std::fabs(d) <= ro)
        return 0;
    return (std::fabs(d) + ro) / 2 + 0.005;
}

inline double RandomBearing(std::mt19937& rng)
{
    static const double special[] = {0, 90, 180, 270, -90};
    if (RandInt(rng, 0, 9) < 4)
        return special[RandInt(rng, 0, 4)];
    return Rand(rng, -360, 360);
}

inline int16_t RandomLanes(std::mt19937& rng, double width, int16_t n)
{
    // The editor resets the lanes to Fix(width) / 3.5, rounded, and allows 1 up
    // to the smaller of that and the circulating lanes.
    const int k = std::max(1, static_cast<int>(std::nearbyint(std::trunc(width) / 3.5)));
    return static_cast<int16_t>(RandInt(rng, 1, std::max(1, std::min<int>(k, n))));
}

inline void RandomLeg(std::mt19937& rng, const CentreAreaClass& area, LegClass& leg)
{
    const double rc = area.CentreIslandRadius();
    const double w = area.CirculatingRoadWidth();
    const double ro = rc + w;
    leg.SetLegType(static_cast<int16_t>(RandInt(rng, 0, 4) == 0 ? RandInt(rng, 1, 2) : 3));
    leg.SetLegBearing(RandomBearing(rng));
    // Mostly a leg aimed near the centre; some legs pass far off it, so that
    // edges fillet onto the far side of the island or miss the outer circle.
    const int where = RandInt(rng, 0, 9);
    leg.SetLegOffset(where < 2 ? 0.0 : where < 7 ? Rand(rng, -4, 4) : Rand(rng, -ro - 5, ro + 5));
    const int edgeCase = RandInt(rng, 0, 19);

    leg.SetEntOffset(RandInt(rng, 0, 3) == 0 ? 0.0 : Rand(rng, 0, 6));
    leg.SetEntRoadWidth(edgeCase == 3 ? 3.0 : edgeCase == 4 ? w : Rand(rng, 3, w));
    leg.SetEntNoOfLanes(RandomLanes(rng, leg.EntRoadWidth(), area.NoOfCirculatingLanes()));
    if (edgeCase == 0)  // the entry's median edge line touches the island
        leg.SetLegOffset(leg.EntOffset() - rc);
    if (edgeCase == 1)  // the entry's kerb edge line misses the outer circle
        leg.SetLegOffset(leg.EntOffset() + leg.EntRoadWidth() - ro - Rand(rng, 0.01, 5));
    const double dEnt = leg.LegOffset() - leg.EntOffset();
    leg.SetEntRightRadius(std::min(std::max(MinEntRightRadius(dEnt, rc, ro), 8.0) + Rand(rng, 0, 70), StraightRadius));
    leg.SetEntLeftRadius(std::max(MinLeftRadius(dEnt - leg.EntRoadWidth(), ro), 8.0) + Rand(rng, 0, 90));

    leg.SetExitOffset(RandInt(rng, 0, 3) == 0 ? 0.0 : Rand(rng, 0, 6));
    leg.SetExitRoadWidth(edgeCase == 5 ? 3.0 : edgeCase == 6 ? w : Rand(rng, 3, w));
    leg.SetExitNoOfLanes(RandomLanes(rng, leg.ExitRoadWidth(), area.NoOfCirculatingLanes()));
    if (edgeCase == 2)  // the exit's median edge line touches the island
        leg.SetExitOffset(std::max(0.0, rc - leg.LegOffset()));
    const double dExit = leg.LegOffset() + leg.ExitOffset();
    leg.SetExitRightRadius(std::min(std::max(MinExitRightRadius(dExit, rc, ro), 8.0) + Rand(rng, 0, 90), StraightRadius));
    leg.SetExitLeftRadius(std::max(MinLeftRadius(dExit + leg.ExitRoadWidth(), ro), 8.0) + Rand(rng, 0, 90));
}

// Approach curves that keep both edges parallel: both sides turn the same way
// at every curve, the kerb-side radius differs from the median-side one by the
// carriageway width and both sweep the same angle. kind is the running curve
// type both edges start with.
inline void AddFittingApproachCurves(std::mt19937& rng, LegClass& leg, int16_t kind)
{
    const int curves = RandInt(rng, 1, 3);
    for (int c = 1; c <= curves; ++c) {
        leg.EntReverseCurveList().AddReverseCurve();
        ReverseCurveDetailsClass& curve = *leg.EntReverseCurve(leg.NoOfEntReverseCurves());
        const bool compound = RandInt(rng, 0, 1) == 1;
        curve.SetIsRightCurveCompound(compound);
        curve.SetIsLeftCurveCompound(compound);
        const double length = Rand(rng, 15, 60);
        if (c == curves && RandInt(rng, 0, 5) == 0) {
            curve.SetRightRadius(StraightRadius);
            curve.SetLeftRadius(StraightRadius);
            curve.SetRightLength(length);
            curve.SetLeftLength(length);
            return;
        }
        if (!compound)
            kind = static_cast<int16_t>(3 - kind);
        const double right = Rand(rng, 60, 400);
        // Kind 1 turns approaching traffic left: the kerb side is the inside.
        const double left = kind == 1 ? right - leg.EntRoadWidth() : right + leg.EntRoadWidth();
        curve.SetRightRadius(right);
        curve.SetRightLength(length);
        curve.SetLeftRadius(left);
        curve.SetLeftLength(length * left / right);
    }
}

struct RandomRoundabout {
    std::unique_ptr<RoundaboutClass> rb = std::make_unique<RoundaboutClass>();
    RecordingPrompt prompt;
    unsigned seed = 0;
};

// A roundabout of 1..10 random legs, some entries with approach curves; the
// layout is generated through CalcLegIntersectPoints and
// GenerateRoundaboutGeometry.
inline RandomRoundabout MakeRoundabout(unsigned seed)
{
    RandomRoundabout out;
    out.seed = seed;
    std::mt19937 rng(seed);
    RoundaboutClass& rb = *out.rb;
    rb.SetPrompt(&out.prompt);
    RoundaboutDataClass& data = rb.RoundaboutData();
    CentreAreaClass& area = data.CentreArea();
    area.SetCentreIslandRadius(Rand(rng, 8, 30));
    area.SetCirculatingRoadWidth(Rand(rng, 6, 12));
    area.SetNoOfCirculatingLanes(static_cast<int16_t>(RandInt(rng, 1, 3)));
    const int legs = RandInt(rng, 1, 10);
    for (int i = 1; i <= legs; ++i) {
        data.AddLeg();
        RandomLeg(rng, area, *data.Leg(static_cast<int16_t>(i)));
    }
    // Approach curves go on entries whose two edges curve into the roundabout
    // and start with the same curve type, read from a first layout. (Behind
    // an entry element that counts as a straight, such as a fillet of radius
    // 99999999, the chain leaves at an angle and cannot fit.)
    rb.CalcLegIntersectPoints();
    rb.GenerateRoundaboutGeometry();
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        const LegEdgeListClass& g = *rb.RoundaboutGeometry().LegEdges(i);
        const bool withCurves = RandInt(rng, 0, 9) < 4;
        const bool curvedEntry = g.EntRightEdges().NoOfArcs() > 0 && !g.EntRightEdges().ArcEdge(1)->IsStraight() &&
                                 g.EntLeftEdges().NoOfArcs() > 0 && !g.EntLeftEdges().ArcEdge(1)->IsStraight();
        if (withCurves && curvedEntry && (data.Leg(i)->legType() & 1) != 0 &&
            g.EntRightCurveType() == g.EntLeftCurveType())
            AddFittingApproachCurves(rng, *data.Leg(i), g.EntRightCurveType());
    }
    rb.CalcLegIntersectPoints();
    rb.GenerateRoundaboutGeometry();
    return out;
}

} // namespace tolve::RandomRoundabouts
