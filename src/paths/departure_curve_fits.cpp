#include "paths/departure_curve_fits.h"

#include <optional>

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

// What both curve fits work in: the sign and direction of travel of the
// side, the leg direction theta, the reference radius, the boundary circle
// of the fitted side, the reference point E on the reference circle at the
// carriageway's side of the axis, and the length of a straight.
struct CurveFrame {
    FittingSide side;
    int sign;
    bool departing;
    double theta;
    double rref;
    BoundaryCircle boundary;
    PointRecord E;
    double len;
};

using BoundaryOfSide = std::optional<BoundaryCircle> (FittingCarriageway::*)(const FittingMember&) const;

// The frame of a fit against the boundary that boundaryOf gives; none when
// the member has no reference circle or the side no boundary circle.
std::optional<CurveFrame> MakeCurveFrame(const FittingCarriageway& road, const FittingMember& member,
                                         BoundaryOfSide boundaryOf)
{
    const FittingSide side = road.Side();
    const int sign = static_cast<int>(side);
    const double theta = road.Theta();
    const std::optional<double> rref = ReferenceRadius(road.Area(), member);
    const std::optional<BoundaryCircle> boundary = (road.*boundaryOf)(member);
    if (!rref || !boundary) {
        return std::nullopt;
    }
    return CurveFrame{side, sign, side == FittingSide::Departure, theta, *rref, *boundary,
                      road.ReferencePoint(*rref), StraightLength(road.Area())};
}

// A straight segment from start along the leg, which a fit reports as
// segment kind 3.
std::unique_ptr<EdgeListClass> StraightFit(const PointRecord& start, const CurveFrame& f, int16_t color,
                                           int16_t& segmentKind)
{
    auto list = MakeStraightSegment(start, f.len, f.theta, f.side, color);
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
// circle, to the boundary circle and to the path line through linePoint
// along theta. None when there is no such circle; when it is too large to be
// an arc, the straight from the reference point.
std::unique_ptr<EdgeListClass> FitTangentArc(const CurveFrame& f, const PointRecord& linePoint, int16_t color,
                                             const ArcPlacement& placement, int16_t& segmentKind)
{
    PointRecord K;
    double r = 0;
    if (!Geometry::CalcCircleTangentTo2CirclesAndLine(Origin, f.rref, f.boundary.centre, f.boundary.radius, linePoint,
                                                      f.theta, placement.referenceCode, -1, placement.lineCode,
                                                      placement.orientation, K, r)) {
        return nullptr;
    }
    if (r >= StraightRadius) {
        return StraightFit(f.E, f, color, segmentKind);
    }
    auto list = MakeArcSegment(K, r, placement.probeBearing, placement.startAtReference, color);
    segmentKind = placement.kind;
    return list;
}

// How the left-curve fit goes on once its frame is made.
enum class LeftFitStep { Fit, StraightFromRightPoint, None };

// Decides the left-curve fit's course; for a fit, enlarges the boundary
// circle of the frame where the boundary reaches short of the reference
// point's line.
LeftFitStep PrepareLeftFit(const PointRecord& R, CurveFrame& f)
{
    // The boundary circle's point nearest the leg axis.
    const PointRecord B =
        Geometry::GetPointAtBearing(f.boundary.centre, f.boundary.radius, f.theta - f.sign * HalfPi);

    if (f.sign * FileManager::GetSideOfLine(B, f.theta, f.E) != 1) {
        if (f.sign * FileManager::GetSideOfLine(R, f.theta, f.E) != 1) {
            return LeftFitStep::StraightFromRightPoint;
        }
        if (!EnlargeBoundary(f.E, f.theta, f.boundary)) {
            return LeftFitStep::None;
        }
    }
    return LeftFitStep::Fit;
}

const FittingMember& MemberOf(int16_t pathType)
{
    return pathType == 2 ? SIILFitting : pathType == 3 ? SIOLFitting : CALFitting;
}

} // namespace

std::optional<PathGuide> DepartureLeftCurveGuide(const RoundaboutDataClass& data,
                                                 const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                 int16_t pathType)
{
    if (data.Leg(exitLeg) == nullptr || layout.LegEdges(exitLeg) == nullptr) {
        return std::nullopt;
    }
    const FittingMember& member = MemberOf(pathType);
    const FittingCarriageway road(data, layout, exitLeg, FittingSide::Departure);
    std::optional<CurveFrame> frame = MakeCurveFrame(road, member, &FittingCarriageway::LeftBoundary);
    if (!frame || PrepareLeftFit(road.RightPathPoint(member), *frame) != LeftFitStep::Fit) {
        return std::nullopt;
    }
    PathGuide guide;
    guide.edge = road.LeftBoundaryElement(member, guide.clearance);
    guide.centre = frame->boundary.centre;
    guide.radius = frame->boundary.radius;
    return guide;
}

std::unique_ptr<EdgeListClass> FitLeftCurve(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                            int16_t leg, int16_t& segmentKind, FittingSide side,
                                            const FittingMember& member)
{
    const FittingCarriageway road(data, layout, leg, side);
    std::optional<CurveFrame> frame = MakeCurveFrame(road, member, &FittingCarriageway::LeftBoundary);
    if (!frame) {
        return nullptr;
    }
    CurveFrame& f = *frame;
    const PointRecord R = road.RightPathPoint(member);
    switch (PrepareLeftFit(R, f)) {
    case LeftFitStep::StraightFromRightPoint:
        return StraightFit(R, f, member.color, segmentKind);
    case LeftFitStep::None:
        return nullptr;
    case LeftFitStep::Fit:
        break;
    }

    const ArcPlacement placement{1, static_cast<int16_t>(f.sign), !f.departing, f.theta - f.sign * HalfPi,
                                 f.departing, 1};
    return FitTangentArc(f, R, member.color, placement, segmentKind);
}

std::unique_ptr<EdgeListClass> FitRightCurve(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                             int16_t leg, int16_t& segmentKind, FittingSide side,
                                             const FittingMember& member)
{
    const FittingCarriageway road(data, layout, leg, side);
    std::optional<CurveFrame> frame = MakeCurveFrame(road, member, &FittingCarriageway::RightBoundary);
    if (!frame) {
        return nullptr;
    }
    CurveFrame& f = *frame;
    const PointRecord P = road.LeftPathPoint(member);
    // The boundary circle's point farthest from the leg axis.
    const PointRecord Q =
        Geometry::GetPointAtBearing(f.boundary.centre, f.boundary.radius, f.theta + f.sign * HalfPi);

    if (f.sign * FileManager::GetSideOfLine(f.E, f.theta, Q) == -1) {
        // Case A: the boundary circle stays inside the reference point's line.
        const int s = f.sign * FileManager::GetSideOfLine(P, f.theta, f.E);
        if (s == 0) {
            return StraightFit(P, f, member.color, segmentKind);
        }
        if (s == 1 || !EnlargeBoundary(f.E, f.theta, f.boundary)) {
            return nullptr;
        }
    } else if (f.sign * FileManager::GetSideOfLine(P, f.theta, Q) == 1) {
        // Case B: the boundary circle reaches beyond the left path line.
        return nullptr;
    }

    const ArcPlacement placement{-1, static_cast<int16_t>(-f.sign), f.departing, f.theta + f.sign * HalfPi,
                                 !f.departing, 2};
    return FitTangentArc(f, P, member.color, placement, segmentKind);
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
