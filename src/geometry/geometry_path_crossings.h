#pragma once

#include "geometry/edges.h"
#include "geometry/point_record.h"
#include "geometry/vehicle_path.h"

// Where vehicle paths cross: two paths, an edge and a path, and a path with
// itself. Only the arc-edge lists of the paths are read; a segment with
// Radius >= StraightRadius is the straight from its StartPoint to its
// EndPoint. Nothing here changes its inputs. After a false answer the
// outputs mean nothing.
namespace tolve::Geometry {

// Two paths that meet heading the same way to within this angle (radians)
// touch there and do not cross. The rounding of a tangent touch leaves the
// headings about 1e-7 apart; the shallowest real crossings of the shipped
// projects are some 6e-5 apart.
inline constexpr double TouchAngleTolerance = 1e-5;

// The crossing of two paths nearest to (nearest true) or farthest from
// (nearest false) the upstream end of path1, measured along path1, and the
// clockwise angles at it from path1's heading to path2's (angle1) and from
// path2's to path1's (angle2). Points of the crossing search that do not lie
// on path1, and touches (both paths on the point with the same heading, see
// TouchAngleTolerance), are passed over. False when a leg number of either
// path is 0, when no crossing is left or when the chosen one does not lie on
// path2.
bool IntersectVehiclePaths(const VehiclePathClass& path1, const VehiclePathClass& path2, bool nearest,
                           PointRecord& X, double& angle1, double& angle2);

// Where edge (an arc or a straight) crosses the path, searching the
// arrival, circulating and departure parts in that order and stopping at
// the first part that crosses it, and the clockwise angle at the crossing
// from the path's direction to the edge's direction.
bool IntersectArcWithVehiclePath(const ArcEdgeClass& edge, const VehiclePathClass& path, PointRecord& X,
                                 double& angle);

// True when the arrival part of the path crosses its departure part (a touch
// does not count).
bool IsVehiclePathSelfCrossing(const VehiclePathClass& path);

} // namespace tolve::Geometry
