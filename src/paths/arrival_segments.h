#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/edge_list.h"
#include "geometry/layout_containers.h"
#include "model/roundabout_data.h"
#include "paths/left_turn_join.h"

namespace tolve {

// The arrival part of one vehicle path of `pathType` (1 CAL, 2 SIIL, 3 SIOL)
// entering from `fromLeg`: a new list of arcs and straights, element 1 next
// to the circulating carriageway, or nullptr when no arrival part can be
// fitted. Reads the description and the layout and writes neither.
//
// The elements are fitted stage by stage, outwards: stage 1 along the entry
// curve, stage k + 1 along approach curve k, each tangent to the element of
// the stage before (the reference circle of the path type at stage 1), to
// the stage's guide edge moved in by its clearance and to the next guide
// centre line (the approach line at the last stage). An element that the
// next one cannot join smoothly, or that the next one meets beyond its own
// downstream end, is given up and the next stage is fitted again against
// the element before it; so is the element before an outermost arc that
// the approach line would meet beyond its downstream end (an arc of almost
// a full circle either way).
//
// `curveIndex` is resized on every call to entries 0 .. N + 1 (N approach
// curves of the leg), all 0. On success entry k (1 .. N + 1) is the position
// in the list of the element fitted for stage k, or of the element that took
// its place when it was given up: the entries never decrease from the
// roundabout outwards, and the last one is the number of elements, so none
// names a position past the end. `segmentType` is the kind of element 1
// (1 left, 2 right, 3 straight) and is written only on success.
//
// Nothing is fitted (nullptr) when the leg or its layout is missing, when a
// guide list lacks an element a stage reads (an empty or short edge list, a
// missing lane line or outward line), when a fit fails, when the outermost
// arc would run almost a full circle with nothing left to give up, or for a
// lane path on a carriageway with fewer than one circulating lane.
std::unique_ptr<EdgeListClass> GenerateArrivalSegments(const RoundaboutDataClass& data,
                                                       const RoundaboutGeometryClass& layout, int16_t fromLeg,
                                                       int16_t pathType, int16_t& segmentType,
                                                       std::vector<int16_t>& curveIndex);

// The guide that the arrival element of stage `stage` (1 .. N + 1) of a
// path of pathType is fitted against: the guide on the inside of a left
// turn, else the median-side guide, with its clearance and the circle of
// that clearance. None when the leg, its layout or the stage's elements are
// missing.
std::optional<PathGuide> ArrivalStageGuide(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                           int16_t fromLeg, int16_t pathType, int16_t stage);

} // namespace tolve
