#pragma once

#include <cstdint>
#include <string>

#include "geometry/layout_containers.h"
#include "geometry/vehicle_path.h"
#include "model/roundabout_data.h"
#include "model/user_prompt.h"

namespace tolve {

// Radius of the inner clearance circle about the roundabout centre that the
// circulating segment of a path of pathType touches or keeps outside: the
// island's clearance, or for SIOL on several circulating lanes 1 m outside
// the lane line inside the outer lane.
double InnerClearanceRadius(const CentreAreaClass& area, int16_t pathType);

// The message text of a join whose fit fails.
std::string CirSegmentFailureText(int16_t pathType, int16_t fromLeg, int16_t toLeg);
inline const std::string CirSegmentFailureTitle = "Feature not yet implemented";

// Joins arrival element 1 of the path to its departure element by one
// circulating segment, a clockwise arc or a straight, that keeps outside the
// inner clearance circle, and sets the join points. Where arrival element 1
// cannot carry the join, or once joined does not join arrival element 2
// smoothly or makes the path double back (a straight turned round, a
// circulating straight running backwards, an arrival or departure arc
// looping more than half a turn), it is dropped (the arrival curve indexes
// drop by one and the arrival type follows the new element 1) and the next
// one is tried. A fitted circle counts only when its radius is finite and
// above 0 and it holds the circles it must contain or lie in.
//
// The path must hold its arrival and departure parts, legs and segment
// types. True when a join stands: CirSegments then holds exactly one
// element. False leaves CirSegments empty and every arrival element dropped
// (or, with an empty departure part, the path unchanged). Three of the
// join cases report a failed fit: through prompt when one is given, else
// to error.log; the call never waits.
bool GenerateCirSegments(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                         VehiclePathClass& path, int16_t pathType, UserPrompt* prompt);

} // namespace tolve
