#pragma once

#include "geometry/vehicle_path.h"
#include "model/roundabout_data.h"

namespace tolve {

// Finishes a path where its three parts meet: from the circles and lines of
// arrival element 1, the circulating element and the departure element it
// sets their end points, start and end angles and lengths (Centre, Radius,
// CurveType and Color are never written), in the order arrival, departure,
// circulating. An arrival arc of an entry without approach curves starts
// where it runs along the leg's approach direction; a departure arc always
// ends where it runs out along the exit leg. A straight next to a
// circulating straight meets it at the circulating straight's end point.
//
// False when a part is empty (nothing is changed), when a leg of the path
// does not exist (nothing is changed), or when a segment type is not one of
// those handled (the parts already written stay written).
bool CalcSegmentJoinPoints(const RoundaboutDataClass& data, VehiclePathClass& path);

} // namespace tolve
