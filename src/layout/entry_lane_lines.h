#pragma once

#include "geometry/point_record.h"

namespace tolve {

class CentreAreaClass;
class LegClass;
class LegEdgeListClass;

// The entry lane lines and the three entry centre lines of a leg, laid out
// along the segment tR -> tL between the touch points of the two entry edges.
// With N = EntNoOfLanes: N - 1 dashed lane lines, then the carriageway centre
// line, the inner-lane and the outer-lane centre line (dash-dot-dot). Each
// line curves from its position point towards a circulating circle, is cut
// at the outer circle and continues 50 m upstream.
// An entry lane count below 1 builds no lines at all (the old lane lines are
// removed and the centre-line lists emptied). A circulating lane count below
// 1 (only possible from a project file) reads as one lane.
void GenerateEntLaneLines(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                          const PointRecord& tR, const PointRecord& tL);

} // namespace tolve
