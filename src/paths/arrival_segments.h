#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/edge_list.h"
#include "geometry/layout_containers.h"
#include "model/roundabout_data.h"

namespace tolve {

// The arrival part of one vehicle path of `pathType` (1 CAL, 2 SIIL, 3 SIOL)
// entering from `fromLeg`: a new list of arcs and straights, element 1 next
// to the circulating carriageway, or nullptr when no arrival part can be
// fitted. On success `segmentType` is the kind of element 1 and `curveIndex`
// has entries 0 .. N + 1 (N approach curves of the leg). Reads the
// description and the layout and writes neither.
std::unique_ptr<EdgeListClass> GenerateArrivalSegments(const RoundaboutDataClass& data,
                                                       const RoundaboutGeometryClass& layout, int16_t fromLeg,
                                                       int16_t pathType, int16_t& segmentType,
                                                       std::vector<int16_t>& curveIndex);

} // namespace tolve
