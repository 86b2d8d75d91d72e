#pragma once

#include <cstdint>

#include "geometry/point_record.h"

namespace tolve {

class RoundaboutDataClass;
class RoundaboutGeometryClass;
class CentreAreaClass;
class LegClass;
class LegEdgeListClass;

// Builds the entry side of leg i of data: the median-side (right) and
// kerb-side (left) edges of the approach carriageway, each one entry element
// next to the outer circle followed by a 50 m outward line, then the entry
// lane lines and the three entry centre lines between the two touch points.
// Replaces the entry lists and curve types of layout.LegEdges(i).
// A leg or leg edge list that does not exist raises a subscript error.
void GenerateEntEdges(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout, int16_t i);

// The two entry edges alone, written into legEdges. tR and tL receive the
// touch points of the right and left edge as the edges leave them: the
// fillet's touch point, the crossing with the outer circle for a straight
// right element, the base point for a left edge without fillet, and (0, 0)
// for a right edge that could not be built without a fillet.
void BuildEntEdges(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                   PointRecord& tR, PointRecord& tL);

} // namespace tolve
