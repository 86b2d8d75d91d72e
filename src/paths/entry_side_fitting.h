#pragma once

#include <cstdint>
#include <memory>

#include "geometry/edge_list.h"
#include "geometry/layout_containers.h"
#include "model/roundabout_data.h"

// The entry-side twins of the departure fitting: the segment with which a
// path of each type runs in along leg's approach carriageway and reaches its
// reference circle at the entry reference point, the point of the circle at
// bearing theta - Pi/2 from O. They are the departure operations mirrored
// across the leg axis (see departure_fitting.h): a straight entry runs from
// upstream to the roundabout end with both angles theta; a left arc starts at
// the right path line and ends on the reference circle, a right arc starts on
// the reference circle and ends at the left path line. Nothing finishes the
// arcs' points and length.
namespace tolve {

std::unique_ptr<EdgeListClass> GenerateCALEntrySegments(const RoundaboutDataClass& data,
                                                        const RoundaboutGeometryClass& layout, int16_t leg,
                                                        int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIILEntrySegments(const RoundaboutDataClass& data,
                                                         const RoundaboutGeometryClass& layout, int16_t leg,
                                                         int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIOLEntrySegments(const RoundaboutDataClass& data,
                                                         const RoundaboutGeometryClass& layout, int16_t leg,
                                                         int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateCALEntryLeftCurve(const RoundaboutDataClass& data,
                                                         const RoundaboutGeometryClass& layout, int16_t leg,
                                                         int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIILEntryLeftCurve(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t leg,
                                                          int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIOLEntryLeftCurve(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t leg,
                                                          int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateCALEntryRightCurve(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t leg,
                                                          int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIILEntryRightCurve(const RoundaboutDataClass& data,
                                                           const RoundaboutGeometryClass& layout, int16_t leg,
                                                           int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIOLEntryRightCurve(const RoundaboutDataClass& data,
                                                           const RoundaboutGeometryClass& layout, int16_t leg,
                                                           int16_t& segmentKind);

} // namespace tolve
