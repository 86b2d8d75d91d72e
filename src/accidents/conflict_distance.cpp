/*
 * Provides the measuring layout and the distance from an entry mouth to a conflict point along a
 * path. Layout builds a RoundaboutGeometryClass from the description on the first call and keeps
 * it in layout_, so later calls in one generation share it. CalcCirDistToConflictPoint takes the
 * outer radius of the circulating carriageway and the start points of the two entry edges of the
 * path's from-leg. It spans an arc of that radius between their bearings from the origin and
 * intersects that arc with the path. It then subtracts the crossing's distance along the path from
 * the point's.
 */
#include "accidents/conflict_distance.h"

#include "accidents/path_speeds.h"
#include "geometry/edges.h"
#include "geometry/geometry_path_crossings.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "geometry/point_class.h"
#include "geometry/run_time_error.h"
#include "geometry/vehicle_path.h"
#include "layout/layout_driver.h"
#include "model/roundabout_data.h"

namespace tolve {

ScratchLayout::ScratchLayout(const RoundaboutDataClass& data) : data_(data) {}

ScratchLayout::~ScratchLayout() = default;

const RoundaboutGeometryClass& ScratchLayout::Layout()
{
    if (!layout_) {
        auto layout = std::make_unique<RoundaboutGeometryClass>();
        GenerateRoundaboutLayout(data_, *layout, nullptr);
        // layout_ is set only after generation returns, so a throwing GenerateRoundaboutLayout
        // leaves it empty and the next call tries again.
        layout_ = std::move(layout);
    }
    return *layout_;
}

namespace {

constexpr int ErrObjectNotSet = 91;

const LegEdgeListClass& RequireLegEdges(const RoundaboutGeometryClass& layout, int16_t leg)
{
    const LegEdgeListClass* edges = layout.LegEdges(leg);
    // A leg without edges is reported as a run-time error rather than a false result, so it ends
    // the generation.
    if (edges == nullptr)
        throw RunTimeError(ErrObjectNotSet, "Object variable or With block variable not set");
    return *edges;
}

} // namespace

bool CalcCirDistToConflictPoint(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                const VehiclePathClass& path, const PointRecord& point, double& distance)
{
    const int16_t f = path.FromLeg();
    if (f < 1 || f > data.NoOfLegs())
        return false;

    // Outer radius of the carriageway: island radius plus circulating width, e.g. 12 + 8 = 20.
    const double Ro = data.CentreArea().CentreIslandRadius() + data.CentreArea().CirculatingRoadWidth();
    const LegEdgeListClass& edges = RequireLegEdges(layout, f);
    const PointRecord Pr = ToPointRecord(RequireArc(edges.EntRightEdges(), 1).StartPoint());
    const PointRecord Pl = ToPointRecord(RequireArc(edges.EntLeftEdges(), 1).StartPoint());
    const PointRecord O{};
    double dist = 0;
    double bR = 0;
    double bL = 0;
    Geometry::CalcDistAndBearing(O, Pr, dist, bR);
    // dist is overwritten by each call and not used; only the two bearings feed the arc.
    Geometry::CalcDistAndBearing(O, Pl, dist, bL);

    // The outer circle across the entry mouth: the bearings clockwise from
    // bR to bL, its StartPoint at Pr.
    ArcEdgeClass mouth;
    mouth.SetRadius(Ro);
    mouth.SetStartAngle(bL);
    mouth.SetEndAngle(bR);
    SetFromPointRecord(mouth.StartPoint(), Pr);
    SetFromPointRecord(mouth.EndPoint(), Pl);

    PointRecord X;
    double angle = 0;
    if (!Geometry::IntersectArcWithVehiclePath(mouth, path, X, angle))
        return false;
    double d1 = 0;
    double d2 = 0;
    double heading = 0;
    if (!path.CalcDistAndAngleOnPath(ToPointClass(point), d1, heading))
        return false;
    if (!path.CalcDistAndAngleOnPath(ToPointClass(X), d2, heading))
        return false;
    // Positive when the point lies beyond the crossing in the path's direction, e.g. point at 40
    // and crossing at 25 along the path give 15; a negative value is still written before false is
    // returned.
    distance = d1 - d2;
    return distance >= 0;
}

} // namespace tolve
