#include "paths/departure_curve_fits.h"

#include "geometry/constants.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/geometry_tangent_circles.h"

namespace tolve {

namespace {

const PointRecord Origin{};

// How far the enlarged boundary circle reaches past the reference point's line.
constexpr double EnlargementMargin = 0.5;
// Distance of the probe point that gives the arc's angle at the path line.
constexpr double ProbeDistance = 10;

double StraightLength(const CentreAreaClass& area)
{
    return area.CentreIslandRadius() + area.CirculatingRoadWidth() + 50;
}

// Replaces the boundary radius by the distance from the boundary centre to
// the foot of its perpendicular on the line through the reference point
// parallel to the leg, plus the margin. False when the lines do not cross.
bool EnlargeBoundary(const PointRecord& reference, double theta, BoundaryCircle& boundary)
{
    PointRecord foot;
    if (!Geometry::IntersectLines(reference, theta, boundary.centre, theta + HalfPi, foot)) {
        return false;
    }
    double dist = 0;
    double bearing = 0;
    Geometry::CalcDistAndBearing(boundary.centre, foot, dist, bearing);
    boundary.radius = dist + EnlargementMargin;
    return true;
}

// A list with the fitted arc about K. The angle at the reference circle is
// the bearing from K to O, the one at the path line the bearing from K to
// the probe point; which of them is the start depends on the turn and the
// direction of travel.
std::unique_ptr<EdgeListClass> MakeArcSegment(const PointRecord& K, double r, double probeBearing,
                                              bool startAtReference, int16_t color)
{
    const PointRecord T = Geometry::GetPointAtBearing(K, ProbeDistance, probeBearing);
    double dist = 0;
    double toProbe = 0;
    double toCentre = 0;
    Geometry::CalcDistAndBearing(K, T, dist, toProbe);
    Geometry::CalcDistAndBearing(K, Origin, dist, toCentre);

    auto list = std::make_unique<EdgeListClass>();
    list->AddArcEdge();
    ArcEdgeClass& arc = *list->ArcEdge(list->NoOfArcs());
    arc.Centre().SetX(K.X);
    arc.Centre().SetY(K.Y);
    arc.SetRadius(r);
    arc.SetStartAngle(startAtReference ? toCentre : toProbe);
    arc.SetEndAngle(startAtReference ? toProbe : toCentre);
    arc.SetColor(color);
    return list;
}

// A straight segment of length len from start along the leg, which a fit
// reports as segment kind 3.
std::unique_ptr<EdgeListClass> StraightFit(const PointRecord& start, double len, double theta, FittingSide side,
                                           int16_t color, int16_t& segmentKind)
{
    auto list = MakeStraightSegment(start, len, theta, side, color);
    segmentKind = 3;
    return list;
}

// How a curve fit places its arc: the tangency codes of the reference
// circle and of the path line (the boundary circle's is always -1), the
// orientation, the bearing from the arc's centre to its probe point, whether
// the arc starts at the reference circle, and the segment kind it reports.
struct ArcPlacement {
    int16_t referenceCode;
    int16_t lineCode;
    bool orientation;
    double probeBearing;
    bool startAtReference;
    int16_t kind;
};

// The step both curve fits end with: the circle tangent to the reference
// circle (about O, radius rref), to the boundary circle and to the path line
// through linePoint along theta. None when there is no such circle; when it
// is too large to be an arc, the straight from the reference circle.
std::unique_ptr<EdgeListClass> FitTangentArc(double rref, const BoundaryCircle& boundary, const PointRecord& linePoint,
                                             double theta, double len, FittingSide side, int16_t color,
                                             const ArcPlacement& placement, int16_t& segmentKind)
{
    const int sign = static_cast<int>(side);
    PointRecord K;
    double r = 0;
    if (!Geometry::CalcCircleTangentTo2CirclesAndLine(Origin, rref, boundary.centre, boundary.radius, linePoint, theta,
                                                      placement.referenceCode, -1, placement.lineCode,
                                                      placement.orientation, K, r)) {
        return nullptr;
    }
    if (r >= StraightRadius) {
        const PointRecord start = Geometry::GetPointAtBearing(Origin, rref, theta + sign * HalfPi);
        return StraightFit(start, len, theta, side, color, segmentKind);
    }
    auto list = MakeArcSegment(K, r, placement.probeBearing, placement.startAtReference, color);
    segmentKind = placement.kind;
    return list;
}

} // namespace

std::unique_ptr<EdgeListClass> FitLeftCurve(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                            int16_t leg, int16_t& segmentKind, FittingSide side,
                                            const FittingMember& member)
{
    const FittingCarriageway road(data, layout, leg, side);
    const int sign = static_cast<int>(side);
    const bool departing = side == FittingSide::Departure;

    double theta = road.Theta();
    const std::optional<double> rref = ReferenceRadius(road.Area(), member);
    std::optional<BoundaryCircle> boundary = road.LeftBoundary(member);
    if (!rref || !boundary) {
        return nullptr;
    }
    const PointRecord R = Geometry::GetPointAtBearing(Origin, road.RightPathLateral(member), theta + HalfPi);
    const PointRecord E = Geometry::GetPointAtBearing(Origin, *rref, theta + sign * HalfPi);
    // The boundary circle's point nearest the leg axis.
    const PointRecord B = Geometry::GetPointAtBearing(boundary->centre, boundary->radius, theta - sign * HalfPi);
    const double len = StraightLength(road.Area());

    if (sign * FileManager::GetSideOfLine(B, theta, E) != 1) {
        if (sign * FileManager::GetSideOfLine(R, theta, E) != 1) {
            return StraightFit(R, len, theta, side, member.color, segmentKind);
        }
        if (!EnlargeBoundary(E, theta, *boundary)) {
            return nullptr;
        }
    }

    const ArcPlacement placement{1, static_cast<int16_t>(sign), !departing, theta - sign * HalfPi, departing, 1};
    return FitTangentArc(*rref, *boundary, R, theta, len, side, member.color, placement, segmentKind);
}

std::unique_ptr<EdgeListClass> FitRightCurve(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                             int16_t leg, int16_t& segmentKind, FittingSide side,
                                             const FittingMember& member)
{
    const FittingCarriageway road(data, layout, leg, side);
    const int sign = static_cast<int>(side);
    const bool departing = side == FittingSide::Departure;

    double theta = road.Theta();
    const std::optional<double> rref = ReferenceRadius(road.Area(), member);
    std::optional<BoundaryCircle> boundary = road.RightBoundary(member);
    if (!rref || !boundary) {
        return nullptr;
    }
    const PointRecord P = Geometry::GetPointAtBearing(Origin, road.LeftPathLateral(member), theta + HalfPi);
    const PointRecord E = Geometry::GetPointAtBearing(Origin, *rref, theta + sign * HalfPi);
    // The boundary circle's point farthest from the leg axis.
    const PointRecord Q = Geometry::GetPointAtBearing(boundary->centre, boundary->radius, theta + sign * HalfPi);
    const double len = StraightLength(road.Area());

    if (sign * FileManager::GetSideOfLine(E, theta, Q) == -1) {
        // Case A: the boundary circle stays inside the reference point's line.
        const int s = sign * FileManager::GetSideOfLine(P, theta, E);
        if (s == 0) {
            return StraightFit(P, len, theta, side, member.color, segmentKind);
        }
        if (s == 1 || !EnlargeBoundary(E, theta, *boundary)) {
            return nullptr;
        }
    } else if (sign * FileManager::GetSideOfLine(P, theta, Q) == 1) {
        // Case B: the boundary circle reaches beyond the left path line.
        return nullptr;
    }

    const ArcPlacement placement{-1, static_cast<int16_t>(-sign), departing, theta + sign * HalfPi, !departing, 2};
    return FitTangentArc(*rref, *boundary, P, theta, len, side, member.color, placement, segmentKind);
}

std::unique_ptr<EdgeListClass> GenerateCALDepartLeftCurve(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                          int16_t& segmentKind)
{
    return FitLeftCurve(data, layout, exitLeg, segmentKind, FittingSide::Departure, CALFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIILDepartLeftCurve(const RoundaboutDataClass& data,
                                                           const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                           int16_t& segmentKind)
{
    return FitLeftCurve(data, layout, exitLeg, segmentKind, FittingSide::Departure, SIILFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIOLDepartLeftCurve(const RoundaboutDataClass& data,
                                                           const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                           int16_t& segmentKind)
{
    return FitLeftCurve(data, layout, exitLeg, segmentKind, FittingSide::Departure, SIOLFitting);
}

std::unique_ptr<EdgeListClass> GenerateCALDepartRightCurve(const RoundaboutDataClass& data,
                                                           const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                           int16_t& segmentKind)
{
    return FitRightCurve(data, layout, exitLeg, segmentKind, FittingSide::Departure, CALFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIILDepartRightCurve(const RoundaboutDataClass& data,
                                                            const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                            int16_t& segmentKind)
{
    return FitRightCurve(data, layout, exitLeg, segmentKind, FittingSide::Departure, SIILFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIOLDepartRightCurve(const RoundaboutDataClass& data,
                                                            const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                            int16_t& segmentKind)
{
    return FitRightCurve(data, layout, exitLeg, segmentKind, FittingSide::Departure, SIOLFitting);
}

} // namespace tolve
