#pragma once

// Projects to generate paths on, and the checks of whole generated paths
// shared by the path assembly tests and pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "geometry/constants.h"
#include "geometry/layout_containers.h"
#include "geometry/vehicle_path.h"
#include "model/project_file.h"
#include "model/settings.h"
#include "model/user_prompt.h"
#include "paths/arrival_segments.h"
#include "paths/circulating_segments.h"
#include "paths/departure_curve_fits.h"
#include "paths/left_turn_join.h"
#include "paths/roundabout_vpath.h"
#include "roundabout/roundabout.h"

namespace tolve::PathTest {

namespace fs = std::filesystem;

struct ProjectFileCase {
    std::string name;
    fs::path file;
};

// Every template, the sample project and the ten-leg stress project.
inline std::vector<ProjectFileCase> ProjectFiles()
{
    const fs::path source = TOLVE_SOURCE_DIR;
    std::vector<ProjectFileCase> out;
    for (const auto& entry : fs::directory_iterator(source / "data/templates"))
        if (entry.path().extension() == ".rnd")
            out.push_back({entry.path().stem().string(), entry.path()});
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    out.push_back({"sample", source / "data/sample.rnd"});
    out.push_back({"stress_10_legs", source / "tests/data/stress_10_legs.rnd"});
    return out;
}

// The seeds of the random roundabouts the path property tests run on: the
// first hundred, and two further ones (a departure arc that begins where it
// ends, length 0 and not a whole turn; an arrival shift join).
inline std::vector<unsigned> RandomSeeds()
{
    constexpr unsigned FirstSeed = 20261214;
    std::vector<unsigned> seeds;
    for (unsigned s = 0; s < 100; ++s)
        seeds.push_back(FirstSeed + s);
    seeds.push_back(FirstSeed + 250);
    seeds.push_back(FirstSeed + 334);
    return seeds;
}

// A roundabout read from a project file with its layout generated; messages
// go to the recording prompt.
struct LoadedProject {
    RoundaboutClass rb;
    SettingsClass settings;
    RecordingPrompt prompt;

    explicit LoadedProject(const fs::path& file)
    {
        rb.SetSettings(&settings);
        rb.SetPrompt(&prompt);
        ProjectFile::Load(file, rb.RoundaboutData(), settings);
        rb.CalcLegIntersectPoints();
        rb.GenerateRoundaboutGeometry();
    }
};

// ---------------------------------------------------------------------------
// Every number of edges, layouts and stores written exactly, for comparing
// runs bit by bit and finding non-finite values.

inline void DumpNumber(std::string& out, double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a ", v);
    out += buf;
}

inline void DumpPoint(std::string& out, const PointClass& p)
{
    DumpNumber(out, p.X());
    DumpNumber(out, p.Y());
}

inline void DumpEdgeList(std::string& out, const EdgeListClass& list)
{
    for (int16_t i = 1; i <= list.NoOfLines(); ++i) {
        const LineEdgeClass& l = *list.LineEdge(i);
        out += "L ";
        DumpPoint(out, l.StartPoint());
        DumpPoint(out, l.EndPoint());
        out += std::to_string(l.Color()) + " " + std::to_string(l.LineType()) + "\n";
    }
    for (int16_t i = 1; i <= list.NoOfArcs(); ++i) {
        const ArcEdgeClass& a = *list.ArcEdge(i);
        out += "A ";
        DumpPoint(out, a.Centre());
        DumpNumber(out, a.Radius());
        DumpPoint(out, a.StartPoint());
        DumpPoint(out, a.EndPoint());
        DumpNumber(out, a.StartAngle());
        DumpNumber(out, a.EndAngle());
        DumpNumber(out, a.Length());
        out += std::to_string(a.Color()) + " " + std::to_string(a.CurveType()) + "\n";
    }
}

inline std::string DumpLayout(const RoundaboutGeometryClass& g)
{
    std::string out;
    const CentreAreaEdgeListClass& c = g.CentreAreaEdges();
    for (const EdgeListClass* l : {&c.CentreIsland(), &c.LaneMarkings(), &c.KerbingEdges(), &c.BoundaryLineEdges(),
                                   &c.RoadMarkings()})
        DumpEdgeList(out, *l);
    for (int16_t i = 1; i <= g.NoOfLegs(); ++i) {
        const LegEdgeListClass& e = *g.LegEdges(i);
        out += "leg " + std::to_string(i) + "\n";
        for (const EdgeListClass* l : {&e.EntRightEdges(), &e.EntLeftEdges(), &e.EntCentreLine(),
                                       &e.EntInnerLaneCentreLine(), &e.EntOuterLaneCentreLine(), &e.ExitRightEdges(),
                                       &e.ExitLeftEdges(), &e.ExitCentreLine(), &e.KerbingEdges(),
                                       &e.BoundaryLineEdges(), &e.RoadMarkings()})
            DumpEdgeList(out, *l);
        for (int16_t k = 1; k <= e.NoOfEntLaneMarkingCurves(); ++k)
            DumpEdgeList(out, *e.EntLaneMarkings(k));
        for (int16_t k = 1; k <= e.NoOfExitLaneMarkingCurves(); ++k)
            DumpEdgeList(out, *e.ExitLaneMarkings(k));
    }
    return out;
}

inline void DumpPath(std::string& out, const VehiclePathClass& p)
{
    out += "path " + std::to_string(p.FromLeg()) + " " + std::to_string(p.ToLeg()) + " " +
           std::to_string(p.ArrivalSegmentType()) + " " + std::to_string(p.CirSegmentType()) + " " +
           std::to_string(p.DepartSegmentType()) + " idx";
    for (int16_t k = 1; k <= p.NoOfArrivalCurveIndex(); ++k)
    {
        out += ' ';
        out += std::to_string(p.ArrivalCurveIndex(k));
    }
    out += "\n";
    DumpEdgeList(out, p.ArrivalSegments());
    DumpEdgeList(out, p.CirSegments());
    DumpEdgeList(out, p.DepartSegments());
}

inline std::string DumpStore(const RoundaboutVPathClass& s)
{
    std::string out;
    for (const VehiclePathListClass* l : {&s.CALVPathList(), &s.SIILVPathList(), &s.SIOLVPathList()}) {
        out += "list\n";
        for (int16_t i = 1; i <= l->NoOfVPaths(); ++i)
            DumpPath(out, *l->VPath(i));
    }
    return out;
}

inline bool AllFinite(const std::string& dump)
{
    return dump.find("nan") == std::string::npos && dump.find("inf") == std::string::npos;
}

// ---------------------------------------------------------------------------
// Geometry of a finished path.

inline double Gap(double a, double b) { return std::fabs(std::remainder(a - b, 2 * Pi)); }

inline double Bearing(double x1, double y1, double x2, double y2) { return std::atan2(x2 - x1, y2 - y1); }

inline double Distance(const PointClass& a, const PointClass& b) { return std::hypot(b.X() - a.X(), b.Y() - a.Y()); }

// Heading of travel at the start (atStart) or end of an element; an arc
// turns anticlockwise (kind 1) or clockwise (kind 2).
inline double HeadingOf(const ArcEdgeClass& e, int16_t kind, bool atStart)
{
    if (e.IsStraight())
        return Bearing(e.StartPoint().X(), e.StartPoint().Y(), e.EndPoint().X(), e.EndPoint().Y());
    const PointClass& p = atStart ? e.StartPoint() : e.EndPoint();
    const double radial = Bearing(e.Centre().X(), e.Centre().Y(), p.X(), p.Y());
    return kind == 1 ? radial - HalfPi : radial + HalfPi;
}

// Smallest distance from the roundabout centre to the element as travelled.
inline double DistanceFromCentre(const ArcEdgeClass& e, bool clockwise)
{
    const double sx = e.StartPoint().X(), sy = e.StartPoint().Y();
    const double ex = e.EndPoint().X(), ey = e.EndPoint().Y();
    if (e.IsStraight()) {
        const double dx = ex - sx, dy = ey - sy;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(-(sx * dx + sy * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot(sx + t * dx, sy + t * dy);
    }
    const double cx = e.Centre().X(), cy = e.Centre().Y();
    double best = std::min(std::hypot(sx, sy), std::hypot(ex, ey));
    // The point of the circle nearest the centre, when the element passes it.
    const double toCentre = Bearing(cx, cy, 0, 0);
    const double d = std::hypot(cx, cy);
    const double near = d > 0 ? toCentre : 0;
    auto cw = [](double from, double to) {
        double a = std::fmod(to - from, 2 * Pi);
        return a < 0 ? a + 2 * Pi : a;
    };
    const double a0 = Bearing(cx, cy, sx, sy);
    const double a1 = Bearing(cx, cy, ex, ey);
    const bool passes = clockwise ? cw(a0, near) <= cw(a0, a1) : cw(near, a0) <= cw(a1, a0);
    if (passes)
        best = std::min(best, std::fabs(e.Radius() - d));
    return best;
}

// The step from `from` to the start of straight e runs across e's direction.
inline bool SidewaysGap(const PointClass& from, const ArcEdgeClass& e)
{
    const double gx = e.StartPoint().X() - from.X(), gy = e.StartPoint().Y() - from.Y();
    const double dx = e.EndPoint().X() - e.StartPoint().X(), dy = e.EndPoint().Y() - e.StartPoint().Y();
    const double g = std::hypot(gx, gy), d = std::hypot(dx, dy);
    return d > 0 && std::fabs(gx * dx + gy * dy) <= 1e-6 * g * d;
}

// The faults of one generated path of pathType, described for the test
// output; empty when the path holds every property.
inline std::vector<std::string> PathFaults(const RoundaboutDataClass& data, const VehiclePathClass& p,
                                           int16_t pathType)
{
    std::vector<std::string> f;
    const EdgeListClass& arr = p.ArrivalSegments();
    const EdgeListClass& cir = p.CirSegments();
    const EdgeListClass& dep = p.DepartSegments();
    if (arr.NoOfArcs() < 1 || cir.NoOfArcs() != 1 || dep.NoOfArcs() != 1) {
        f.push_back("parts " + std::to_string(arr.NoOfArcs()) + "/" + std::to_string(cir.NoOfArcs()) + "/" +
                    std::to_string(dep.NoOfArcs()));
        return f;
    }
    if (p.CirSegmentType() < 1 || p.CirSegmentType() > 3)
        f.push_back("circulating type " + std::to_string(p.CirSegmentType()));

    // Travel order: arrival n .. 1, circulating, departure, each with its kind.
    struct Step {
        const ArcEdgeClass* e;
        int16_t kind;
        std::string name;
    };
    std::vector<Step> steps;
    for (int16_t k = arr.NoOfArcs(); k >= 1; --k)
        steps.push_back({arr.ArcEdge(k), arr.ArcEdge(k)->CurveType(), "arrival " + std::to_string(k)});
    // A circulating arc runs clockwise (type 1, turning right) or
    // anticlockwise (type 2, turning left); type 3 is a straight.
    const int16_t cirKind = p.CirSegmentType() == 1 ? 2 : p.CirSegmentType() == 2 ? 1 : 3;
    steps.push_back({cir.ArcEdge(1), cirKind, "circulating"});
    steps.push_back({dep.ArcEdge(1), p.DepartSegmentType(), "departure"});
    if (p.ArrivalSegmentType() != arr.ArcEdge(1)->CurveType())
        f.push_back("arrival type differs from element 1");

    const int16_t colour = pathType == 1 ? 9 : pathType == 2 ? 11 : 13;
    double sum = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const ArcEdgeClass& e = *steps[i].e;
        if (e.Color() != colour)
            f.push_back(steps[i].name + " colour " + std::to_string(e.Color()));
        if (!(e.Length() >= 0))
            f.push_back(steps[i].name + " length " + std::to_string(e.Length()));
        sum += e.Length();
        if (!e.IsStraight() && steps[i].kind != 1 && steps[i].kind != 2)
            f.push_back(steps[i].name + " arc of kind " + std::to_string(steps[i].kind));
        if (i == 0)
            continue;
        const ArcEdgeClass& prev = *steps[i - 1].e;
        const double gap = Distance(prev.EndPoint(), e.StartPoint());
        // The arrival shift join moves a straight arrival element 1 sideways
        // onto the departure's tangent point and leaves a gap to the element
        // before it, across the direction of travel.
        const bool shiftJoinGap = &e == arr.ArcEdge(1) && e.IsStraight() && p.CirSegmentType() == 3 &&
                                  SidewaysGap(prev.EndPoint(), e);
        if (gap > 0.001 && !shiftJoinGap)
            f.push_back(steps[i - 1].name + " -> " + steps[i].name + " gap " + std::to_string(gap));
        const bool zeroLength = prev.Length() < 1e-9 || e.Length() < 1e-9;
        const double turn = Gap(HeadingOf(prev, steps[i - 1].kind, false), HeadingOf(e, steps[i].kind, true));
        if (!zeroLength && turn > 1e-4)
            f.push_back(steps[i - 1].name + " -> " + steps[i].name + " heading jump " + std::to_string(turn));
    }
    double end = 0;
    double heading = 0;
    if (!p.CalcDistAndAngleOnPath(dep.ArcEdge(1)->EndPoint(), end, heading) || std::fabs(end - sum) > 1e-6)
        f.push_back("distance at the end " + std::to_string(end) + " != sum of lengths " + std::to_string(sum));

    const double rcl = InnerClearanceRadius(data.CentreArea(), pathType);
    const double clear = DistanceFromCentre(*cir.ArcEdge(1), p.CirSegmentType() != 2);
    if (clear < rcl - 0.001)
        f.push_back("circulating element " + std::to_string(rcl - clear) + " m inside the clearance circle");
    return f;
}

// Distance from P to a guide element: an arc over the bearings from its
// EndAngle clockwise to its StartAngle, or a straight between its points.
inline double DistanceToElement(const PointClass& P, const ArcEdgeClass& g)
{
    auto wrap = [](double a) {
        a = std::fmod(a, 2 * Pi);
        return a < 0 ? a + 2 * Pi : a;
    };
    if (g.IsStraight()) {
        const double sx = g.StartPoint().X(), sy = g.StartPoint().Y();
        const double dx = g.EndPoint().X() - sx, dy = g.EndPoint().Y() - sy;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((P.X() - sx) * dx + (P.Y() - sy) * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot(P.X() - sx - t * dx, P.Y() - sy - t * dy);
    }
    const double cx = g.Centre().X(), cy = g.Centre().Y();
    const double b = Bearing(cx, cy, P.X(), P.Y());
    if (wrap(b - g.EndAngle()) <= wrap(g.StartAngle() - g.EndAngle()))
        return std::fabs(std::hypot(P.X() - cx, P.Y() - cy) - g.Radius());
    double best = 1e300;
    for (const double a : {g.StartAngle(), g.EndAngle()})
        best = std::min(best, std::hypot(P.X() - cx - g.Radius() * std::sin(a), P.Y() - cy - g.Radius() * std::cos(a)));
    return best;
}

// The faults of a left-turn join (circulating type 2): a circle tighter than
// both arcs it joins but no tighter than a car can drive, and the clearance of the guides the arrival and
// departure arcs were fitted against kept along the whole join, to 1 mm
// (measured at 2000 points of the join).
inline std::vector<std::string> LeftTurnFaults(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                               const VehiclePathClass& p, int16_t pathType)
{
    std::vector<std::string> f;
    if (p.CirSegmentType() != 2)
        return f;
    const ArcEdgeClass& a = *p.ArrivalSegments().ArcEdge(1);
    const ArcEdgeClass& c = *p.CirSegments().ArcEdge(1);
    const ArcEdgeClass& d = *p.DepartSegments().ArcEdge(1);
    if (!(c.Radius() < a.Radius() && c.Radius() < d.Radius()))
        f.push_back("left-turn join radius " + std::to_string(c.Radius()) + " not inside its arcs");
    if (!(c.Radius() >= MinLeftTurnRadius))
        f.push_back("left-turn join radius " + std::to_string(c.Radius()) + " below " +
                    std::to_string(MinLeftTurnRadius));
    std::optional<PathGuide> guides[2];
    for (int16_t k = p.NoOfArrivalCurveIndex(); k >= 1; --k)
        if (p.ArrivalCurveIndex(k) == 1) {
            guides[0] = ArrivalStageGuide(data, layout, p.FromLeg(), pathType, k);
            break;
        }
    guides[1] = DepartureLeftCurveGuide(data, layout, p.ToLeg(), pathType);
    const double sweep = c.Length() / c.Radius();
    for (const std::optional<PathGuide>& g : guides) {
        if (!g || g->edge == nullptr)
            continue;
        double nearest = 1e300;
        for (int i = 0; i <= 2000; ++i) {
            const double b = c.StartAngle() - sweep * i / 2000;
            PointClass q;
            q.SetX(c.Centre().X() + c.Radius() * std::sin(b));
            q.SetY(c.Centre().Y() + c.Radius() * std::cos(b));
            nearest = std::min(nearest, DistanceToElement(q, *g->edge));
        }
        if (nearest < g->clearance - 0.001)
            f.push_back(std::string(&g == &guides[0] ? "arrival" : "departure") + " guide " +
                        std::to_string(nearest) + " m from the join, clearance " + std::to_string(g->clearance));
    }
    return f;
}

// Arrival and departure elements that sweep more than half a turn: an
// element whose downstream end lies behind its upstream end along the road
// runs almost a whole circle. Only the circulating element of a U-turn
// comes near a whole turn.
inline std::vector<std::string> LoopFaults(const VehiclePathClass& p)
{
    std::vector<std::string> f;
    for (const EdgeListClass* part : {&p.ArrivalSegments(), &p.DepartSegments()})
        for (int16_t k = 1; k <= part->NoOfArcs(); ++k) {
            const ArcEdgeClass& e = *part->ArcEdge(k);
            if (!e.IsStraight() && e.Length() > Pi * e.Radius())
                f.push_back(std::string(part == &p.ArrivalSegments() ? "arrival " : "departure ") +
                            std::to_string(k) + " sweeps " + std::to_string(e.Length() / e.Radius()) + " rad");
        }
    return f;
}

// The fault list as one line per fault, led by the path's identity.
inline std::string Describe(const std::string& where, const VehiclePathClass& p, int16_t pathType,
                            const std::vector<std::string>& faults)
{
    static const char* const names[] = {"", "CAL", "SIIL", "SIOL"};
    std::string out;
    for (const std::string& s : faults)
        out += where + " " + names[pathType] + " " + std::to_string(p.FromLeg()) + "->" +
               std::to_string(p.ToLeg()) + ": " + s + "\n";
    return out;
}

inline const VehiclePathListClass& ListOf(const RoundaboutVPathClass& s, int16_t pathType)
{
    return pathType == 1 ? s.CALVPathList() : pathType == 2 ? s.SIILVPathList() : s.SIOLVPathList();
}

} // namespace tolve::PathTest
