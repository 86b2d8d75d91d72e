#pragma once

namespace tolve {

class RoundaboutClass;
class RoundaboutDataClass;

// Copies into the legs of target the points where the edges of each leg of
// generated (a roundabout whose layout has just been generated) meet the
// outer circle: the StartPoint of ArcEdge(1) of the leg's edge lists, X and
// Y only. By legType: 1 the two entry points, 2 the two exit points, 3 all
// four; a leg is written only when every list concerned holds an arc, and
// legs of any other type are left alone. Leg i of generated is leg i of
// target.
void StoreLegIntersectPoints(const RoundaboutClass& generated, RoundaboutDataClass& target);

} // namespace tolve
