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
// removed and the centre-line lists emptied). A circulating lane count of 0
// raises a division-by-zero error when the first line is reached.
void GenerateEntLaneLines(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                          const PointRecord& tR, const PointRecord& tL);

} // namespace tolve
