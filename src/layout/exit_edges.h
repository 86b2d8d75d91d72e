#pragma once

#include <cstdint>

#include "geometry/point_record.h"

namespace tolve {

class RoundaboutDataClass;
class RoundaboutGeometryClass;
class CentreAreaClass;
class LegClass;
class LegEdgeListClass;

// Builds the exit side of leg i of data: the median-side (right) and
// kerb-side (left) edges of the departure carriageway, each one exit element
// from the outer circle followed by a 50 m outward line, then the exit lane
// lines. Replaces the exit lists and curve types of layout.LegEdges(i).
// A leg or leg edge list that does not exist raises a subscript error.
void GenerateExitEdges(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout, int16_t i);

// The two exit edges alone, written into legEdges; tR and tL receive the
// touch points handed on to the exit lane lines (see BuildEntEdges).
void BuildExitEdges(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                    PointRecord& tR, PointRecord& tL);

} // namespace tolve
