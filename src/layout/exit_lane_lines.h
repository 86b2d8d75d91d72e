#pragma once

#include "geometry/point_record.h"

namespace tolve {

class CentreAreaClass;
class LegClass;
class LegEdgeListClass;

// The N - 1 dashed exit lane lines (N = ExitNoOfLanes), dividing the segment
// tR -> tL between the exit touch points into N equal parts. Each line curves
// from the outer circle to its position point, aiming at the circulating
// circle of the matching lane boundary, and continues 50 m outward. Old exit
// lane lines are removed first; fewer than two lanes leave none. A lane line
// whose crossing with the outer circle does not exist is stored empty.
// A circulating lane count below 1 (only possible from a project file)
// reads as one lane.
void GenerateExitLaneLines(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                           const PointRecord& tR, const PointRecord& tL);

} // namespace tolve
