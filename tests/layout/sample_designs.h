#pragma once

// The designs of the sample project, the template projects and the ten-leg
// stress project, and how each is built into a project the way the leg
// editor and the approach-curve dialog would build it (left radii and left
// approach curves derived from the right-hand values). The committed .rnd
// files are the source of truth; tests/tools/write_sample_projects writes
// them again from these designs after a design is changed.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/edges.h"
#include "geometry/geometry_fillets.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/point_record.h"
#include "geometry/tolve_utility.h"
#include "model/leg.h"
#include "model/reverse_curve.h"
#include "model/roundabout_data.h"
#include "model/settings.h"

namespace tolve::SampleDesigns {

// ---------------------------------------------------------------------------
// Leg editor and approach-curve dialog rules used to derive dependent values
// ---------------------------------------------------------------------------

inline const PointRecord O{};

// The leg editor rounds computed points and radii to 3 decimals, halves to even.
inline double RoundEven3(double v)
{
    return std::nearbyint(v * 1000.0) / 1000.0;
}

inline PointRecord RoundEven3(const PointRecord& p)
{
    return PointRecord{RoundEven3(p.X), RoundEven3(p.Y), 0.0};
}

inline int SideOf(const PointRecord& linePoint, double bearing, const PointRecord& q)
{
    double b = bearing;
    return FileManager::GetSideOfLine(linePoint, b, q);
}

[[noreturn]] void Unbuildable(const std::string& what)
{
    throw std::runtime_error("cannot derive " + what);
}

// The entry left radius that keeps the left tangent point abeam the right one,
// as the leg editor derives it after the right radius, offsets or width change.
inline double DerivedEntLeftRadius(const CentreAreaClass& area, const LegClass& leg)
{
    const double beta = TOLVE_Utility::DegToRad(leg.LegBearing());
    const double rc = area.CentreIslandRadius();
    const double ro = rc + area.CirculatingRoadWidth();
    const double dRight = leg.LegOffset() - leg.EntOffset();

    const PointRecord rightEdge = Geometry::GetPointAtBearing(O, dRight, beta + HalfPi);
    const PointRecord islandRef = Geometry::GetPointAtBearing(O, rc, beta - HalfPi);
    PointRecord t, f;
    double sa = 0, ea = 0;
    const int side = SideOf(islandRef, beta, rightEdge);
    bool ok = false;
    if (side == 1)
        ok = Geometry::CalcFilletLeftExternal(t, rightEdge, beta, O, rc, leg.EntRightRadius(), f, sa, ea);
    else if (side == -1)
        ok = Geometry::CalcFilletRightInternal(t, rightEdge, beta, O, rc, leg.EntRightRadius(), f, sa, ea);
    if (!ok)
        Unbuildable("the entry right tangent point");

    const PointRecord leftTan =
        RoundEven3(Geometry::GetPointAtBearing(RoundEven3(t), leg.EntRoadWidth(), beta - HalfPi));
    const PointRecord leftEdge = Geometry::GetPointAtBearing(O, dRight - leg.EntRoadWidth(), beta + HalfPi);
    const PointRecord outerRef = Geometry::GetPointAtBearing(O, ro, beta - HalfPi);
    double b = beta;
    double radius = 0;
    if (SideOf(outerRef, beta, leftEdge) == 1)
        ok = Geometry::CalcTangentCircleAtPointLeftExternal(leftTan, b, O, ro, f, radius, sa, ea);
    else
        ok = Geometry::CalcTangentCircleAtPointRightInternal(leftTan, b, O, ro, f, radius, sa, ea);
    if (!ok)
        Unbuildable("the entry left radius");
    return RoundEven3(radius);
}

// The exit left radius derived in the same way on the departure side.
inline double DerivedExitLeftRadius(const CentreAreaClass& area, const LegClass& leg)
{
    const double beta = TOLVE_Utility::DegToRad(leg.LegBearing());
    const double rc = area.CentreIslandRadius();
    const double ro = rc + area.CirculatingRoadWidth();
    const double dRight = leg.LegOffset() + leg.ExitOffset();

    const PointRecord rightEdge = Geometry::GetPointAtBearing(O, dRight, beta + HalfPi);
    const PointRecord islandRef = Geometry::GetPointAtBearing(O, rc, beta + HalfPi);
    PointRecord t, f;
    double sa = 0, ea = 0;
    const int side = SideOf(islandRef, beta, rightEdge);
    bool ok = false;
    if (side == 1)
        ok = Geometry::CalcFilletLeftInternal(t, rightEdge, beta, O, rc, leg.ExitRightRadius(), f, sa, ea);
    else if (side == -1)
        ok = Geometry::CalcFilletRightExternal(t, rightEdge, beta, O, rc, leg.ExitRightRadius(), f, sa, ea);
    if (!ok)
        Unbuildable("the exit right tangent point");

    const PointRecord leftTan =
        RoundEven3(Geometry::GetPointAtBearing(RoundEven3(t), leg.ExitRoadWidth(), beta + HalfPi));
    const PointRecord leftEdge = Geometry::GetPointAtBearing(O, dRight + leg.ExitRoadWidth(), beta + HalfPi);
    const PointRecord outerRef = Geometry::GetPointAtBearing(O, ro, beta + HalfPi);
    double b = beta;
    double radius = 0;
    if (SideOf(outerRef, beta, leftEdge) == -1)
        ok = Geometry::CalcTangentCircleAtPointRightExternal(leftTan, b, O, ro, f, radius, sa, ea);
    else
        ok = Geometry::CalcTangentCircleAtPointLeftInternal(leftTan, b, O, ro, f, radius, sa, ea);
    if (!ok)
        Unbuildable("the exit left radius");
    return RoundEven3(radius);
}

// The smallest right radii the leg editor lets stand, worked in the leg frame
// (bearing north). rc is the circle the right edge is filleted to.
inline double MinRightRadius(double d, double rc, double ro, bool entry)
{
    // Entry edges meet the island on the west side of the frame, exit edges
    // on the east side: mirror the exit into the entry's frame.
    const double x = entry ? d : -d;
    if (std::abs(x + rc) <= 0.00001)
        return StraightRadius;
    if (std::abs(x) > ro)
        return RoundEven3((std::abs(x) + (x > 0 ? -rc : rc)) / 2 + 0.005);
    PointRecord p{x, -std::sqrt(ro * ro - x * x) - 0.005, 0};
    double b = 0;
    PointRecord f;
    double radius = 0, sa = 0, ea = 0;
    const bool ok = x > -rc ? Geometry::CalcTangentCircleAtPointLeftExternal(p, b, O, rc, f, radius, sa, ea)
                            : Geometry::CalcTangentCircleAtPointRightInternal(p, b, O, rc, f, radius, sa, ea);
    return ok ? RoundEven3(radius) : 0.0;
}

// The smallest left radius: 0 while the edge line crosses the outer circle.
inline double MinLeftRadius(double d, double ro, bool entry)
{
    const double x = entry ? d : -d;
    if (x < -ro)
        return RoundEven3((std::abs(x) + ro) / 2 + 0.005);
    if (x > ro)
        return RoundEven3((std::abs(x) - ro) / 2 + 0.005);
    return 0.0;
}

// One arc of an approach-curve chain as the approach-curve dialog keeps it.
struct ChainArc {
    int16_t type = 3;  // 1 turns left, 2 turns right for approaching traffic
    double radius = 0;
    double length = 0;
    PointRecord centre;
    PointRecord start;  // the upstream end
};

// The entry curve of one approach edge: rk is the circle it is filleted to,
// d the edge line's offset, r its radius.
inline ChainArc EntryChainArc(double beta, double rk, double d, double r)
{
    const PointRecord a = Geometry::GetPointAtBearing(O, rk, beta - HalfPi);
    const PointRecord b = Geometry::GetPointAtBearing(O, d, beta + HalfPi);
    const int side = SideOf(a, beta, b);
    ChainArc arc;
    arc.radius = r;
    PointRecord x1, x2;
    if (side == 1) {
        const PointRecord a2 = Geometry::GetPointAtBearing(b, r, beta - HalfPi);
        if (!Geometry::IntersectLineCircle(a2, beta, O, rk + r, x1, x2))
            Unbuildable("an entry curve");
        arc.type = 1;
        arc.centre = x1;
        arc.start = Geometry::GetPointAtBearing(x1, r, beta + HalfPi);
    } else if (side == -1) {
        const PointRecord a2 = Geometry::GetPointAtBearing(b, r, beta + HalfPi);
        if (!Geometry::IntersectLineCircle(a2, beta, O, r - rk, x1, x2))
            Unbuildable("an entry curve");
        arc.type = 2;
        arc.centre = x1;
        arc.start = Geometry::GetPointAtBearing(x1, r, beta - HalfPi);
    } else {
        Unbuildable("an entry curve on the circle's tangent");
    }
    return arc;
}

// Appends the arc of one approach curve given by its radius, length and sense.
inline void ExtendChain(std::vector<ChainArc>& chain, double r, double l, bool compound)
{
    const ChainArc prev = chain.back();
    double d = 0, b = 0;
    Geometry::CalcDistAndBearing(prev.centre, prev.start, d, b);
    ChainArc arc;
    arc.radius = r;
    arc.length = l;
    if (compound) {
        arc.type = prev.type;
        arc.centre = Geometry::GetPointAtBearing(prev.start, r, b + Pi);
        arc.start = Geometry::GetPointAtBearing(arc.centre, r, prev.type == 1 ? b + l / r : b - l / r);
    } else {
        arc.centre = Geometry::GetPointAtBearing(prev.start, r, b);
        arc.type = prev.type == 1 ? 2 : 1;
        arc.start = Geometry::GetPointAtBearing(arc.centre, r, prev.type == 1 ? b + Pi - l / r : b + Pi + l / r);
    }
    chain.push_back(arc);
}

// The left edge of every approach curve, following the right edge at the
// approach width, as the approach-curve dialog derives it.
inline std::vector<ChainArc> DerivedLeftChain(const std::vector<ChainArc>& right, const ChainArc& leftEntry, double width)
{
    std::vector<ChainArc> left{leftEntry};
    for (size_t j = 1; j < right.size(); ++j) {
        const PointRecord sl = left.back().start;
        const ChainArc& r = right[j];
        double dr = 0, b = 0;
        Geometry::CalcDistAndBearing(r.centre, r.start, dr, b);
        const PointRecord sr = Geometry::GetPointAtBearing(r.start, width, r.type == 1 ? b + Pi : b);
        double d2 = 0, b2 = 0;
        Geometry::CalcDistAndBearing(sr, sl, d2, b2);
        const PointRecord m = Geometry::GetPointAtBearing(sr, d2 / 2, b2);
        PointRecord cl;
        if (!Geometry::IntersectLines(r.centre, b, m, b2 + HalfPi, cl))
            cl = r.centre;
        const double rl = Geometry::CalcDistance2D(cl, sr);
        const double a = r.type == 1 ? Geometry::CalcAngleAtVertex(sl, r.centre, sr)
                                     : Geometry::CalcAngleAtVertex(sr, r.centre, sl);
        ChainArc arc;
        arc.type = r.type;
        arc.radius = TOLVE_Utility::RoundToDecimals(rl, 3);
        arc.length = TOLVE_Utility::RoundToDecimals(a * rl, 3);
        arc.centre = cl;
        arc.start = sr;
        left.push_back(arc);
    }
    return left;
}

// ---------------------------------------------------------------------------
// The designs
// ---------------------------------------------------------------------------

// One approach curve, given on the right (median-side) edge.
struct CurveDesign {
    double radius = 0;
    double length = 0;
    bool compound = false;  // false: reverse curve
    int16_t rightEdgeType = 1;
    int16_t leftEdgeType = 1;
};

struct LegDesign {
    int16_t type = 3;
    double bearing = 0;  // direction of approaching traffic, degrees
    double offset = 0;
    int16_t entLanes = 1;
    double entWidth = 4;
    double entOffset = 1;
    double entRightRadius = 30;
    int16_t entRightEdge = 1;
    int16_t entLeftEdge = 1;
    int16_t exitLanes = 1;
    double exitWidth = 4.5;
    double exitOffset = 1;
    double exitRightRadius = 40;
    int16_t exitRightEdge = 1;
    int16_t exitLeftEdge = 1;
    double speed = 60;     // km/h
    double aadt = 5000;    // vehicles a day entering (and the leg's pull as a destination)
    std::vector<CurveDesign> curves{};
};

struct ProjectDesign {
    std::filesystem::path file;  // relative to the source folder
    double islandRadius = 10;
    double circulatingWidth = 7;
    int16_t circulatingLanes = 1;
    int16_t islandEdgeType = 1;
    double scale = 1000;
    std::vector<LegDesign> legs;
};

// Approach curve chains. Each brings the approach back to the bearing of the
// leg while shifting it towards the leg axis by about the splitter island's
// half width, so that upstream of the curves the road runs on undivided.
// A reverse pair: the smaller radius next to the entry.
inline const std::vector<CurveDesign> HighSpeedPair{{250, 22, false, 1, 2}, {400, 35, false, 2, 2}};
inline const std::vector<CurveDesign> MediumSpeedPair{{180, 15, false, 1, 2}, {300, 25, false, 2, 2}};
inline const std::vector<CurveDesign> TownPair{{120, 12, false}, {240, 24, false}};
// A curve compounding the entry curve, then a reverse pair.
inline const std::vector<CurveDesign> CompoundEntry{{120, 10, true}, {220, 40, false}, {440, 44, false}};
// A reverse curve flattened by a compound one, then the way back.
inline const std::vector<CurveDesign> CompoundReverse{{200, 12, false, 1, 2}, {350, 14, true, 1, 2}, {400, 40, false, 2, 2}};

inline std::vector<ProjectDesign> Designs()
{
    std::vector<ProjectDesign> designs;

    // Single-lane four-leg urban roundabout.
    designs.push_back({"data/templates/Figure 6.2.rnd", 12, 6.5, 1, 1, 500,
                       {
                           {.bearing = 180, .speed = 60, .aadt = 6500},
                           {.bearing = 270, .speed = 60, .aadt = 4000},
                           {.bearing = 0, .speed = 60, .aadt = 7000},
                           {.bearing = 90, .speed = 60, .aadt = 3500},
                       }});

    // Two-lane four-leg arterial roundabout, two-lane entries on every leg.
    designs.push_back({"data/templates/Figure 6.3.rnd", 18, 9, 2, 1, 750,
                       {
                           {.bearing = 180, .entLanes = 2, .entWidth = 7, .entOffset = 1.5, .entRightRadius = 30,
                            .exitLanes = 2, .exitWidth = 7.5, .exitOffset = 1.5, .exitRightRadius = 40,
                            .speed = 70, .aadt = 16000},
                           {.bearing = 270, .entLanes = 2, .entWidth = 6.5, .entOffset = 1.5, .entRightRadius = 30,
                            .exitWidth = 4.5, .exitOffset = 1.5, .exitRightRadius = 38, .speed = 60, .aadt = 7000},
                           {.bearing = 0, .entLanes = 2, .entWidth = 7, .entOffset = 1.5, .entRightRadius = 30,
                            .exitLanes = 2, .exitWidth = 7.5, .exitOffset = 1.5, .exitRightRadius = 40,
                            .speed = 70, .aadt = 15000},
                           {.bearing = 90, .entLanes = 2, .entWidth = 6.5, .entOffset = 1.5, .entRightRadius = 30,
                            .exitWidth = 4.5, .exitOffset = 1.5, .exitRightRadius = 38, .speed = 60, .aadt = 6500},
                       }});

    // Three-leg T junction: two-lane entries on the through road, a
    // single-lane side road.
    designs.push_back({"data/templates/Figure 6.4.rnd", 14, 8, 2, 1, 750,
                       {
                           {.bearing = 270, .entLanes = 2, .entWidth = 6.5, .entOffset = 1.2, .entRightRadius = 35,
                            .exitWidth = 5, .exitOffset = 1.2, .exitRightRadius = 50, .speed = 80, .aadt = 9000},
                           {.bearing = 0, .entWidth = 4, .entOffset = 1, .entRightRadius = 25, .exitWidth = 4.5,
                            .exitOffset = 1, .exitRightRadius = 35, .speed = 60, .aadt = 3000},
                           {.bearing = 90, .entLanes = 2, .entWidth = 6.5, .entOffset = 1.2, .entRightRadius = 35,
                            .exitWidth = 5, .exitOffset = 1.2, .exitRightRadius = 50, .speed = 80, .aadt = 8500},
                       }});

    // Skewed and offset legs on a single-lane roundabout.
    designs.push_back({"data/templates/Figure 6.5.rnd", 16, 7, 1, 1, 500,
                       {
                           {.bearing = 170, .offset = 0, .entWidth = 4.2, .entRightRadius = 28, .exitWidth = 4.8,
                            .exitRightRadius = 38, .speed = 60, .aadt = 5000},
                           {.bearing = 255, .offset = -3, .entWidth = 4, .entRightRadius = 30, .exitWidth = 4.5,
                            .exitRightRadius = 40, .speed = 60, .aadt = 3000},
                           {.bearing = 355, .offset = 0, .entWidth = 4.2, .entRightRadius = 28, .exitWidth = 4.8,
                            .exitRightRadius = 38, .speed = 60, .aadt = 5500},
                           {.bearing = 95, .offset = 2.5, .entWidth = 4, .entRightRadius = 30, .exitWidth = 4.5,
                            .exitRightRadius = 40, .speed = 60, .aadt = 2500},
                       }});

    // High-speed rural approaches with wide splitter islands, slowed by
    // reverse curves.
    designs.push_back({"data/templates/Figure 6.7.rnd", 18, 8, 1, 1, 1000,
                       {
                           {.bearing = 180, .entWidth = 4.5, .entOffset = 2.5, .entRightRadius = 40, .entLeftEdge = 2,
                            .exitWidth = 5, .exitOffset = 2.5, .exitRightRadius = 60, .exitLeftEdge = 2,
                            .speed = 100, .aadt = 5500, .curves = HighSpeedPair},
                           {.bearing = 270, .entWidth = 4.5, .entOffset = 2, .entRightRadius = 35, .entLeftEdge = 2,
                            .exitWidth = 5, .exitOffset = 2, .exitRightRadius = 50, .exitLeftEdge = 2,
                            .speed = 80, .aadt = 1800, .curves = MediumSpeedPair},
                           {.bearing = 0, .entWidth = 4.5, .entOffset = 2.5, .entRightRadius = 40, .entLeftEdge = 2,
                            .exitWidth = 5, .exitOffset = 2.5, .exitRightRadius = 60, .exitLeftEdge = 2,
                            .speed = 100, .aadt = 6000, .curves = HighSpeedPair},
                           {.bearing = 90, .entWidth = 4.5, .entOffset = 2, .entRightRadius = 35, .entLeftEdge = 2,
                            .exitWidth = 5, .exitOffset = 2, .exitRightRadius = 50, .exitLeftEdge = 2,
                            .speed = 80, .aadt = 1500, .curves = MediumSpeedPair},
                       }});

    // Large three-lane roundabout: three-lane entries on the major road, whose
    // approaches compound into their entry curves.
    designs.push_back({"data/templates/Figure 6.8.rnd", 25, 11, 3, 1, 1000,
                       {
                           {.bearing = 180, .entLanes = 3, .entWidth = 10, .entOffset = 2, .entRightRadius = 50,
                            .exitLanes = 2, .exitWidth = 7.5, .exitOffset = 2, .exitRightRadius = 70,
                            .speed = 80, .aadt = 24000, .curves = CompoundEntry},
                           {.bearing = 270, .entLanes = 2, .entWidth = 7, .entOffset = 1.5, .entRightRadius = 45,
                            .exitLanes = 2, .exitWidth = 7, .exitOffset = 1.5, .exitRightRadius = 60,
                            .speed = 70, .aadt = 11000},
                           {.bearing = 0, .entLanes = 3, .entWidth = 10, .entOffset = 2, .entRightRadius = 50,
                            .exitLanes = 2, .exitWidth = 7.5, .exitOffset = 2, .exitRightRadius = 70,
                            .speed = 80, .aadt = 22000, .curves = CompoundEntry},
                           {.bearing = 90, .entLanes = 2, .entWidth = 7, .entOffset = 1.5, .entRightRadius = 45,
                            .exitLanes = 2, .exitWidth = 7, .exitOffset = 1.5, .exitRightRadius = 60,
                            .speed = 70, .aadt = 12000},
                       }});

    // Rural crossroads: edge lines on the kerb sides, curved highway
    // approaches with wide splitter islands.
    designs.push_back({"data/templates/Rural 1.rnd", 20, 8, 1, 1, 1000,
                       {
                           {.bearing = 180, .entWidth = 4.5, .entOffset = 3, .entRightRadius = 45, .entLeftEdge = 2,
                            .exitWidth = 5, .exitOffset = 3, .exitRightRadius = 65, .exitLeftEdge = 2,
                            .speed = 100, .aadt = 4500, .curves = CompoundReverse},
                           {.bearing = 270, .entWidth = 4, .entOffset = 1, .entRightRadius = 35, .entLeftEdge = 2,
                            .exitWidth = 4.5, .exitOffset = 1, .exitRightRadius = 50, .exitLeftEdge = 2,
                            .speed = 80, .aadt = 900},
                           {.bearing = 0, .entWidth = 4.5, .entOffset = 3, .entRightRadius = 45, .entLeftEdge = 2,
                            .exitWidth = 5, .exitOffset = 3, .exitRightRadius = 65, .exitLeftEdge = 2,
                            .speed = 100, .aadt = 4800, .curves = CompoundReverse},
                           {.bearing = 90, .entWidth = 4, .entOffset = 1, .entRightRadius = 35, .entLeftEdge = 2,
                            .exitWidth = 4.5, .exitOffset = 1, .exitRightRadius = 50, .exitLeftEdge = 2,
                            .speed = 80, .aadt = 1100},
                       }});

    // Rural T on a high-speed highway, edge lines throughout, reverse curves
    // on every approach: the highway runs straight through east-west (its
    // two legs 180 degrees apart) and the side road meets it from the south.
    const std::vector<CurveDesign> highway{{300, 25, false, 2, 2}, {500, 42, false, 2, 2}};
    designs.push_back({"data/templates/Rural 2.rnd", 24, 10, 2, 2, 1000,
                       {
                           {.bearing = 270, .entLanes = 2, .entWidth = 7, .entOffset = 3, .entRightRadius = 50,
                            .entRightEdge = 2, .entLeftEdge = 2, .exitWidth = 5, .exitOffset = 3,
                            .exitRightRadius = 70, .exitRightEdge = 2, .exitLeftEdge = 2, .speed = 110, .aadt = 7500,
                            .curves = highway},
                           {.bearing = 0, .entWidth = 4.5, .entOffset = 2, .entRightRadius = 40,
                            .entRightEdge = 2, .entLeftEdge = 2, .exitWidth = 5, .exitOffset = 2,
                            .exitRightRadius = 55, .exitRightEdge = 2, .exitLeftEdge = 2, .speed = 90, .aadt = 2600,
                            .curves = MediumSpeedPair},
                           {.bearing = 90, .entLanes = 2, .entWidth = 7, .entOffset = 3, .entRightRadius = 50,
                            .entRightEdge = 2, .entLeftEdge = 2, .exitWidth = 5, .exitOffset = 3,
                            .exitRightRadius = 70, .exitRightEdge = 2, .exitLeftEdge = 2, .speed = 110, .aadt = 7000,
                            .curves = highway},
                       }});

    // Five legs on the edge of town: two-lane entries on the main road, a
    // one-lane service road, edge lines on the rural sides.
    designs.push_back({"data/templates/Semi rural 1.rnd", 22, 8.5, 2, 1, 750,
                       {
                           {.bearing = 180, .entLanes = 2, .entWidth = 6.5, .entOffset = 1.5, .entRightRadius = 30,
                            .entLeftEdge = 2, .exitWidth = 5, .exitOffset = 1.5, .exitRightRadius = 40,
                            .exitLeftEdge = 2, .speed = 80, .aadt = 9500, .curves = TownPair},
                           {.bearing = 245, .entWidth = 4, .entOffset = 1, .entRightRadius = 25, .exitWidth = 4.5,
                            .exitOffset = 1, .exitRightRadius = 30, .speed = 60, .aadt = 2500},
                           {.bearing = 300, .entWidth = 4, .entOffset = 1, .entRightRadius = 25, .exitWidth = 4.5,
                            .exitOffset = 1, .exitRightRadius = 30, .speed = 50, .aadt = 1200},
                           {.bearing = 15, .entLanes = 2, .entWidth = 6.5, .entOffset = 1.5, .entRightRadius = 30,
                            .entLeftEdge = 2, .exitWidth = 5, .exitOffset = 1.5, .exitRightRadius = 40,
                            .exitLeftEdge = 2, .speed = 80, .aadt = 9000, .curves = TownPair},
                           {.bearing = 95, .entWidth = 4.2, .entOffset = 1.2, .entRightRadius = 35, .entLeftEdge = 2,
                            .exitWidth = 4.8, .exitOffset = 1.2, .exitRightRadius = 45, .exitLeftEdge = 2,
                            .speed = 70, .aadt = 3500},
                       }});

    // Compact single-lane roundabout on local streets.
    designs.push_back({"data/templates/Urban 1.rnd", 8, 6, 1, 1, 500,
                       {
                           {.bearing = 185, .entWidth = 3.5, .entOffset = 0.8, .entRightRadius = 20, .exitWidth = 4,
                            .exitOffset = 0.8, .exitRightRadius = 25, .speed = 50, .aadt = 3800},
                           {.bearing = 268, .entWidth = 3.5, .entOffset = 0.8, .entRightRadius = 20, .exitWidth = 4,
                            .exitOffset = 0.8, .exitRightRadius = 25, .speed = 50, .aadt = 2400},
                           {.bearing = 2, .entWidth = 3.5, .entOffset = 0.8, .entRightRadius = 20, .exitWidth = 4,
                            .exitOffset = 0.8, .exitRightRadius = 25, .speed = 50, .aadt = 4100},
                           {.bearing = 93, .entWidth = 3.5, .entOffset = 0.8, .entRightRadius = 20, .exitWidth = 4,
                            .exitOffset = 0.8, .exitRightRadius = 25, .speed = 50, .aadt = 2000},
                       }});

    // Six-leg two-lane roundabout in town with a one-way street in (leg 3)
    // and one out (leg 5).
    designs.push_back({"data/templates/Urban 2.rnd", 28, 9, 2, 1, 750,
                       {
                           {.bearing = 180, .entLanes = 2, .entWidth = 7, .entOffset = 1.5, .entRightRadius = 30,
                            .exitLanes = 2, .exitWidth = 7, .exitOffset = 1.5, .exitRightRadius = 38,
                            .speed = 60, .aadt = 14000},
                           {.bearing = 240, .entWidth = 4, .entOffset = 1, .entRightRadius = 25, .exitWidth = 4.5,
                            .exitOffset = 1, .exitRightRadius = 30, .speed = 50, .aadt = 4500},
                           {.type = 1, .bearing = 295, .entLanes = 2, .entWidth = 6.5, .entOffset = 0,
                            .entRightRadius = 35, .speed = 50, .aadt = 5000},
                           {.bearing = 0, .entLanes = 2, .entWidth = 7, .entOffset = 1.5, .entRightRadius = 30,
                            .exitLanes = 2, .exitWidth = 7, .exitOffset = 1.5, .exitRightRadius = 38,
                            .speed = 60, .aadt = 13000},
                           {.type = 2, .bearing = 65, .exitLanes = 2, .exitWidth = 6.5, .exitOffset = 0,
                            .exitRightRadius = 40, .speed = 50, .aadt = 5500},
                           {.bearing = 120, .entWidth = 4, .entOffset = 1, .entRightRadius = 25, .exitWidth = 4.5,
                            .exitOffset = 1, .exitRightRadius = 30, .speed = 50, .aadt = 4000},
                       }});

    // The sample: a suburban two-lane roundabout with one curved approach.
    designs.push_back({"data/sample.rnd", 17, 9, 2, 1, 750,
                       {
                           {.bearing = 175, .entLanes = 2, .entWidth = 7, .entOffset = 1.5, .entRightRadius = 40,
                            .exitLanes = 2, .exitWidth = 7, .exitOffset = 1.5, .exitRightRadius = 55,
                            .speed = 70, .aadt = 12500, .curves = {{180, 15, false}, {300, 25, false}}},
                           {.bearing = 262, .entWidth = 4.2, .entOffset = 1.2, .entRightRadius = 32,
                            .exitWidth = 4.8, .exitOffset = 1.2, .exitRightRadius = 45, .speed = 60, .aadt = 5200},
                           {.bearing = 358, .entLanes = 2, .entWidth = 7, .entOffset = 1.5, .entRightRadius = 40,
                            .exitLanes = 2, .exitWidth = 7, .exitOffset = 1.5, .exitRightRadius = 55,
                            .speed = 70, .aadt = 11800},
                           {.bearing = 84, .offset = 1.5, .entWidth = 4.2, .entOffset = 1.2, .entRightRadius = 32,
                            .entLeftEdge = 2, .exitWidth = 4.8, .exitOffset = 1.2, .exitRightRadius = 45,
                            .exitLeftEdge = 2, .speed = 60, .aadt = 3900},
                       }});

    // Ten legs, three circulating lanes, three-lane entries and exits and
    // approach curves on every leg.
    ProjectDesign stress{"tests/data/stress_10_legs.rnd", 70, 12, 3, 2, 2000, {}};
    const std::vector<std::vector<CurveDesign>> chains{
        TownPair,
        {{150, 8, false}, {300, 9, true}, {400, 33, false, 2, 2}},
        {{100, 10, true}, {200, 40, false}, {400, 40, false}},
        MediumSpeedPair,
    };
    for (int k = 0; k < 10; ++k) {
        LegDesign leg;
        leg.bearing = std::fmod(180.0 + 36.0 * k + (k % 3) * 2.0, 360.0);
        leg.offset = k % 4 == 1 ? 1.0 : 0.0;
        const int lanes = k % 3 == 0 ? 3 : (k % 3 == 1 ? 2 : 1);
        leg.entLanes = static_cast<int16_t>(lanes);
        leg.entWidth = lanes == 3 ? 10.5 : (lanes == 2 ? 7 : 4.5);
        leg.entOffset = 2;
        leg.entRightRadius = 25;
        leg.entLeftEdge = static_cast<int16_t>(k % 2 == 0 ? 1 : 2);
        const int exitLanes = k % 2 == 0 ? 3 : 2;
        leg.exitLanes = static_cast<int16_t>(exitLanes);
        leg.exitWidth = exitLanes == 3 ? 10.5 : 7.5;
        leg.exitOffset = 2;
        leg.exitRightRadius = 30;
        leg.exitLeftEdge = leg.entLeftEdge;
        leg.speed = 60 + 10 * (k % 5);
        leg.aadt = 4000 + 1500 * (k % 4);
        leg.curves = chains[static_cast<size_t>(k) % chains.size()];
        stress.legs.push_back(leg);
    }
    designs.push_back(stress);

    return designs;
}

// Fills one leg the way the leg editor and the approach-curve dialog leave it.
inline void BuildLeg(const CentreAreaClass& area, const LegDesign& s, LegClass& leg)
{
    leg.SetLegType(s.type);
    leg.SetLegBearing(s.bearing);
    leg.SetLegOffset(s.offset);
    if (s.type & 1) {
        leg.SetEntNoOfLanes(s.entLanes);
        leg.SetEntRoadWidth(s.entWidth);
        leg.SetEntOffset(s.entOffset);
        leg.SetEntRightRadius(s.entRightRadius);
        leg.SetEntRightEdgeType(s.entRightEdge);
        leg.SetEntLeftEdgeType(s.entLeftEdge);
        leg.SetEntLeftRadius(DerivedEntLeftRadius(area, leg));
    }
    if (s.type & 2) {
        leg.SetExitNoOfLanes(s.exitLanes);
        leg.SetExitRoadWidth(s.exitWidth);
        leg.SetExitOffset(s.exitOffset);
        leg.SetExitRightRadius(s.exitRightRadius);
        leg.SetExitRightEdgeType(s.exitRightEdge);
        leg.SetExitLeftEdgeType(s.exitLeftEdge);
        leg.SetExitLeftRadius(DerivedExitLeftRadius(area, leg));
    }
    if (s.curves.empty())
        return;

    const double beta = TOLVE_Utility::DegToRad(s.bearing);
    const double rc = area.CentreIslandRadius();
    const double ro = rc + area.CirculatingRoadWidth();
    const double dRight = leg.LegOffset() - leg.EntOffset();
    std::vector<ChainArc> right{EntryChainArc(beta, rc, dRight, leg.EntRightRadius())};
    for (const CurveDesign& c : s.curves)
        ExtendChain(right, c.radius, c.length, c.compound);
    const std::vector<ChainArc> left = DerivedLeftChain(
        right, EntryChainArc(beta, ro, dRight - leg.EntRoadWidth(), leg.EntLeftRadius()), leg.EntRoadWidth());

    for (size_t k = 1; k <= s.curves.size(); ++k) {
        leg.AddEntReverseCurve();
        ReverseCurveDetailsClass& curve = *leg.EntReverseCurve(static_cast<int16_t>(k));
        curve.SetDefinedBy(1);
        curve.SetRightRadius(TOLVE_Utility::RoundToDecimals(right[k].radius, 3));
        curve.SetRightLength(TOLVE_Utility::RoundToDecimals(right[k].length, 3));
        curve.SetIsRightCurveCompound(right[k - 1].type == right[k].type);
        curve.SetRightEdgeType(s.curves[k - 1].rightEdgeType);
        curve.SetLeftRadius(left[k].radius);
        curve.SetLeftLength(left[k].length);
        curve.SetIsLeftCurveCompound(left[k - 1].type == left[k].type);
        curve.SetLeftEdgeType(s.curves[k - 1].leftEdgeType);
    }
}

// Daily flows from every entry to every exit: each leg's entering traffic is
// shared among the other exits by their size, with a small share turning back.
inline void SetFlows(const std::vector<LegDesign>& legs, RoundaboutDataClass& data)
{
    const auto n = static_cast<int16_t>(legs.size());
    for (int16_t i = 1; i <= n; ++i) {
        const LegDesign& from = legs[static_cast<size_t>(i - 1)];
        data.SetSpeedEnviro(i, from.speed);
        if (!(from.type & 1))
            continue;
        const bool uTurn = from.type == 3;
        const double uTurnFlow = uTurn ? std::max(10.0, std::round(from.aadt * 0.01 / 10) * 10) : 0.0;
        double pull = 0;
        for (int16_t j = 1; j <= n; ++j)
            if (j != i && (legs[static_cast<size_t>(j - 1)].type & 2))
                pull += legs[static_cast<size_t>(j - 1)].aadt;
        for (int16_t j = 1; j <= n; ++j) {
            const LegDesign& to = legs[static_cast<size_t>(j - 1)];
            if (!(to.type & 2))
                continue;
            const double flow = j == i ? uTurnFlow
                                       : std::round((from.aadt - uTurnFlow) * to.aadt / pull / 10) * 10;
            data.SetTrafficFlow(i, j, flow);
        }
    }
}

inline void BuildProject(const ProjectDesign& design, RoundaboutDataClass& data, SettingsClass& settings)
{
    CentreAreaClass& area = data.CentreArea();
    area.SetCentreIslandRadius(design.islandRadius);
    area.SetCirculatingRoadWidth(design.circulatingWidth);
    area.SetNoOfCirculatingLanes(design.circulatingLanes);
    area.SetCentreIslandEdgeType(design.islandEdgeType);
    for (const LegDesign& s : design.legs) {
        data.AddLeg();
        BuildLeg(area, s, *data.Leg(data.NoOfLegs()));
    }
    SetFlows(design.legs, data);
    settings.ViewSettings()->SetScaleFactor(design.scale);
}

} // namespace tolve::SampleDesigns
