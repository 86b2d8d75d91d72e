#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "geometry/edge_list.h"
#include "geometry/layout_containers.h"
#include "model/roundabout_data.h"
#include "paths/departure_fitting.h"
#include "paths/left_turn_join.h"

// The two curve fits of the segment choice, in the frame of
// departure_fitting.h.
//
// Left-curve fit: an arc outside the reference circle that keeps the kerb-side
// boundary circle inside its own circle and ends tangent to the right path
// line (segment kind 1). When the reference point lies neither beyond the
// boundary's nearest point nor beyond the right path line, a straight from
// the right path point; when the fitted circle comes out straight, a straight
// from the reference point (segment kind 3).
//
// Right-curve fit: an arc whose circle encloses the reference circle and the
// median-side boundary circle and ends tangent to the left path line (segment
// kind 2). Case A (the boundary circle stays inside the reference point's
// line): the reference point on the left path line gives a straight from the
// left path point, nearer the axis a fit against the boundary enlarged to
// reach 0.5 m past the reference point's line, beyond it nothing. Case B: the
// boundary reaching beyond the left path line gives nothing, else the fit.
//
// When the boundary reaches short of the reference point's line in a left
// fit (or in case A of a right fit), the boundary circle is replaced by the
// circle about the same centre through the point 0.5 m past the foot of its
// perpendicular on the reference point's line.
//
// Straights of the fits are Rci + W + 50 m long. Arcs carry Centre, Radius,
// StartAngle, EndAngle and Color only; their points and length are left to
// whoever joins them to the rest of a path.
namespace tolve {

std::unique_ptr<EdgeListClass> FitLeftCurve(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                            int16_t leg, int16_t& segmentKind, FittingSide side,
                                            const FittingMember& member);
std::unique_ptr<EdgeListClass> FitRightCurve(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                             int16_t leg, int16_t& segmentKind, FittingSide side,
                                             const FittingMember& member);

// The guide a departure arc of the left-curve fit of a path of pathType on
// exitLeg touches: lane line 1 or the left edge, its clearance, and the
// circle the fit kept clear of (enlarged where the fit enlarged it). None
// where the fit makes no arc against a boundary circle.
std::optional<PathGuide> DepartureLeftCurveGuide(const RoundaboutDataClass& data,
                                                 const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                 int16_t pathType);

std::unique_ptr<EdgeListClass> GenerateCALDepartLeftCurve(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                          int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIILDepartLeftCurve(const RoundaboutDataClass& data,
                                                           const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                           int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIOLDepartLeftCurve(const RoundaboutDataClass& data,
                                                           const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                           int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateCALDepartRightCurve(const RoundaboutDataClass& data,
                                                           const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                           int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIILDepartRightCurve(const RoundaboutDataClass& data,
                                                            const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                            int16_t& segmentKind);
std::unique_ptr<EdgeListClass> GenerateSIOLDepartRightCurve(const RoundaboutDataClass& data,
                                                            const RoundaboutGeometryClass& layout, int16_t exitLeg,
                                                            int16_t& segmentKind);

} // namespace tolve
