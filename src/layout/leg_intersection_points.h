#pragma once

namespace tolve {

class RoundaboutDataClass;
class RoundaboutGeometryClass;

// Copies into the legs of target the points where the edges of each leg of
// generated (a layout just generated from data) meet the outer circle: the
// StartPoint of ArcEdge(1) of the leg's edge lists, X and Y only. By the
// legType in data: 1 the two entry points, 2 the two exit points, 3 all
// four; a leg is written only when every list concerned holds an arc, and
// legs of any other type are left alone. Leg i of data and of generated is
// leg i of target.
void StoreLegIntersectPoints(const RoundaboutDataClass& data, const RoundaboutGeometryClass& generated,
                             RoundaboutDataClass& target);

} // namespace tolve
