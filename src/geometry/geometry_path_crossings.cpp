#include "geometry/geometry_path_crossings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"

namespace tolve::Geometry {

namespace {

// The segments of a path in the order the crossing search uses: the arrival
// part from ArcEdge(1) outward, then the circulating and departure parts.
std::vector<const ArcEdgeClass*> SegmentSequence(const VehiclePathClass& path)
{
    std::vector<const ArcEdgeClass*> seq;
    for (const EdgeListClass* list : {&path.ArrivalSegments(), &path.CirSegments(), &path.DepartSegments()})
        for (int i = 1; i <= list->NoOfArcs(); ++i)
            seq.push_back(list->ArcEdge(i));
    return seq;
}

// Crossing of the straight segment line with the arc segment arc.
bool IntersectStraightArc(const ArcEdgeClass& line, const ArcEdgeClass& arc, PointRecord& X1, PointRecord& X2)
{
    double s = arc.StartAngle();
    double e = arc.EndAngle();
    return IntersectSegmentArc(ToPointRecord(line.StartPoint()), ToPointRecord(line.EndPoint()),
                               ToPointRecord(arc.Centre()), arc.Radius(), s, e, X1, X2);
}

// Crossing of two segments; a single crossing is written to both outputs.
bool IntersectSegmentPair(const ArcEdgeClass& s1, const ArcEdgeClass& s2, PointRecord& X1, PointRecord& X2)
{
    const bool straight1 = s1.IsStraight();
    const bool straight2 = s2.IsStraight();
    if (!straight1 && !straight2)
        return IntersectArcs(ToPointRecord(s1.Centre()), s1.Radius(), s1.StartAngle(), s1.EndAngle(),
                             ToPointRecord(s2.Centre()), s2.Radius(), s2.StartAngle(), s2.EndAngle(), X1, X2);
    if (!straight1)
        return IntersectStraightArc(s2, s1, X1, X2);
    if (!straight2)
        return IntersectStraightArc(s1, s2, X1, X2);
    if (!IntersectSegments(ToPointRecord(s1.StartPoint()), ToPointRecord(s1.EndPoint()),
                           ToPointRecord(s2.StartPoint()), ToPointRecord(s2.EndPoint()), X1))
        return false;
    X2 = X1;
    return true;
}

// The point 10 m from X in the direction of the element at X: towards the
// EndPoint of a straight; along the tangent of an arc, anticlockwise when
// the element runs anticlockwise from its StartPoint to its EndPoint.
PointRecord DirectionPoint(const ArcEdgeClass& s, const PointRecord& X)
{
    if (s.IsStraight())
        return ToPointRecord(s.EndPoint());
    const PointRecord C = ToPointRecord(s.Centre());
    double dist = 0;
    double bs = 0;
    double be = 0;
    double bx = 0;
    CalcDistAndBearing(C, ToPointRecord(s.StartPoint()), dist, bs);
    CalcDistAndBearing(C, ToPointRecord(s.EndPoint()), dist, be);
    CalcDistAndBearing(C, X, dist, bx);
    const bool anticlockwise = std::trunc(100000 * s.StartAngle()) == std::trunc(100000 * bs)
                               && std::trunc(100000 * s.EndAngle()) == std::trunc(100000 * be);
    return GetPointAtBearing(X, 10, anticlockwise ? bx - HalfPi : bx + HalfPi);
}

// Whether path2 meets the point X of path1, where path1 heads h1, with the
// same heading within TouchAngleTolerance: the paths touch there (a circle
// tangent to another, an arc merging into the arc it is tangent to) and do
// not cross. Whether such a touch is collected at all turns on the last bit
// of the circle crossing, so it is never taken for a crossing. A point that
// is not on path2 is left to the caller.
bool IsTouch(const VehiclePathClass& path2, const PointRecord& X, double h1)
{
    double distance = 0;
    double h2 = 0;
    if (!path2.CalcDistAndAngleOnPath(ToPointClass(X), distance, h2))
        return false;
    const double difference = std::fabs(h2 - h1); // both headings lie in [0, 2Pi]
    return std::min(difference, TwoPi - difference) < TouchAngleTolerance;
}

} // namespace

bool IntersectVehiclePaths(const VehiclePathClass& path1, const VehiclePathClass& path2, bool nearest,
                           PointRecord& X, double& angle1, double& angle2)
{
    if (path1.FromLeg() == 0 || path1.ToLeg() == 0 || path2.FromLeg() == 0 || path2.ToLeg() == 0)
        return false;

    // Every crossing of every pair of segments; a pair that meets once
    // contributes its point twice. The list has no fixed limit.
    std::vector<PointRecord> crossings;
    const std::vector<const ArcEdgeClass*> seq1 = SegmentSequence(path1);
    const std::vector<const ArcEdgeClass*> seq2 = SegmentSequence(path2);
    for (const ArcEdgeClass* s1 : seq1) {
        for (const ArcEdgeClass* s2 : seq2) {
            PointRecord X1;
            PointRecord X2;
            if (IntersectSegmentPair(*s1, *s2, X1, X2)) {
                crossings.push_back(X1);
                crossings.push_back(X2);
            }
        }
    }
    if (crossings.empty())
        return false;

    // A point that does not lie on path1 is passed over, and so is a touch;
    // ties keep the point collected first.
    bool found = false;
    size_t best = 0;
    double bestDistance = 0;
    double h1 = 0;
    for (size_t k = 0; k < crossings.size(); ++k) {
        double distance = 0;
        double heading = 0;
        if (!path1.CalcDistAndAngleOnPath(ToPointClass(crossings[k]), distance, heading))
            continue;
        if (IsTouch(path2, crossings[k], heading))
            continue;
        if (!found || (nearest ? distance < bestDistance : distance > bestDistance)) {
            found = true;
            best = k;
            bestDistance = distance;
            h1 = heading;
        }
    }
    if (!found)
        return false;

    double distance2 = 0;
    double h2 = 0;
    if (!path2.CalcDistAndAngleOnPath(ToPointClass(crossings[best]), distance2, h2))
        return false;

    X = crossings[best];
    X.Z = 0;
    const PointRecord A1 = GetPointAtBearing(X, 10, h1);
    const PointRecord A2 = GetPointAtBearing(X, 10, h2);
    angle1 = CalcAngleAtVertex(A1, X, A2);
    angle2 = CalcAngleAtVertex(A2, X, A1);
    return true;
}

bool IntersectArcWithVehiclePath(const ArcEdgeClass& edge, const VehiclePathClass& path, PointRecord& X,
                                 double& angle)
{
    const PointRecord C0 = ToPointRecord(edge.Centre());
    const PointRecord P0s = ToPointRecord(edge.StartPoint());
    const bool edgeStraight = edge.IsStraight();

    const ArcEdgeClass* hit = nullptr;
    for (const EdgeListClass* part : {&path.ArrivalSegments(), &path.CirSegments(), &path.DepartSegments()}) {
        double bestAngle = TwoPi;
        for (int i = 1; i <= part->NoOfArcs(); ++i) {
            const ArcEdgeClass& s = *part->ArcEdge(i);
            PointRecord X1;
            PointRecord X2;
            if (!IntersectSegmentPair(edge, s, X1, X2))
                continue;
            if (edgeStraight || s.IsStraight()) {
                X = X1;
                hit = &s;
                continue;
            }
            // Two arcs: keep the crossing at the smallest clockwise angle
            // from the edge's StartPoint about its centre.
            for (const PointRecord& Y : {X1, X2}) {
                const double a = CalcAngleAtVertex(P0s, C0, Y);
                if (a < bestAngle) {
                    X = Y;
                    bestAngle = a;
                    hit = &s;
                }
            }
        }
        if (hit)
            break;
    }
    if (!hit)
        return false;

    X.Z = 0;
    const PointRecord D0 = DirectionPoint(edge, X);
    const PointRecord D1 = DirectionPoint(*hit, X);
    angle = CalcAngleAtVertex(D1, X, D0);
    return true;
}

bool IsVehiclePathSelfCrossing(const VehiclePathClass& path)
{
    VehiclePathClass arrival;
    arrival.SetFromLeg(path.FromLeg());
    arrival.SetToLeg(path.ToLeg());
    arrival.SetArrivalSegmentType(path.ArrivalSegmentType());
    path.ArrivalSegments().CopyDataTo(arrival.ArrivalSegments());

    VehiclePathClass departure;
    departure.SetFromLeg(path.FromLeg());
    departure.SetToLeg(path.ToLeg());
    departure.SetDepartSegmentType(path.DepartSegmentType());
    path.DepartSegments().CopyDataTo(departure.DepartSegments());

    PointRecord X;
    double angle1 = 0;
    double angle2 = 0;
    return IntersectVehiclePaths(arrival, departure, true, X, angle1, angle2);
}

} // namespace tolve::Geometry
