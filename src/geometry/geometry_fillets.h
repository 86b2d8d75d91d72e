#pragma once

#include "geometry/point_record.h"

// Arcs that join a directed line (a point P and a bearing b) to a circle
// (C, R). Left and Right name the side of the line on which the new centre F
// lies (left is bearing b - Pi/2, right b + Pi/2); External means the given
// circle lies outside the new circle, Internal that it lies inside it.
// StartAngle and EndAngle are bearings from F in the arc convention of
// ArcEdgeClass: the arc covers the bearings swept clockwise from EndAngle to
// StartAngle. After a false answer the outputs mean nothing.
namespace tolve::Geometry {

// Fillets of radius rf touching the line (at T) and the circle.
//
// LeftExternal:  F on the left,  |FC| = R + rf; StartAngle = b + Pi/2 as
//                computed (it may exceed 2Pi), EndAngle = bearing F->C.
// LeftInternal:  F on the left,  |FC| = rf - R (false when rf < R);
//                StartAngle = bearing F->T, EndAngle = bearing F->C.
// RightExternal: F on the right, |FC| = R + rf; StartAngle = bearing F->C,
//                EndAngle = b - Pi/2 normalised.
// RightInternal: F on the right, |FC| = rf - R (false when rf < R);
//                StartAngle = bearing F->C, EndAngle = bearing F->T.
//
// F is the first crossing of the offset line with the circle about C when the
// line is travelled along b. False when the offset line misses that circle or
// only touches it.
bool CalcFilletLeftExternal(PointRecord& T, const PointRecord& P, double b, const PointRecord& C, double R,
                            double rf, PointRecord& F, double& StartAngle, double& EndAngle);
bool CalcFilletLeftInternal(PointRecord& T, const PointRecord& P, double b, const PointRecord& C, double R,
                            double rf, PointRecord& F, double& StartAngle, double& EndAngle);
bool CalcFilletRightExternal(PointRecord& T, const PointRecord& P, double b, const PointRecord& C, double R,
                             double rf, PointRecord& F, double& StartAngle, double& EndAngle);
bool CalcFilletRightInternal(PointRecord& T, const PointRecord& P, double b, const PointRecord& C, double R,
                             double rf, PointRecord& F, double& StartAngle, double& EndAngle);

// Circles that touch the line at P itself and touch the circle (C, R); the
// radius is the result.
//
// LeftExternal:  F on the left,  |FC| = radius + R; StartAngle = bearing F->P,
//                EndAngle = bearing F->C.
// LeftInternal:  F on the left,  |FC| = radius - R; angles as LeftExternal.
// RightExternal: F on the right, |FC| = radius + R; StartAngle = bearing F->C,
//                EndAngle = bearing F->P.
// RightInternal: F on the right, |FC| = radius - R; angles as RightExternal.
//
// False when P lies inside the circle, when the centre falls on the wrong
// side, or (External) when the construction lines are parallel.
// Degenerate successes:
// - radius 0 when P moved by R away from F coincides with C (F is then that
//   point) or when F falls on that moved line (F is the crossing found);
// - Internal members only: radius StraightRadius when the construction lines
//   are parallel (the circle has become the line itself); F is then P moved
//   by StraightRadius to the centre side.
// In both cases the angles are the bearings named above, taken from the F
// that is returned, so every output is set on success.
// Once the side test is reached, b comes back normalised to [0, 2Pi].
bool CalcTangentCircleAtPointLeftExternal(const PointRecord& P, double& b, const PointRecord& C, double R,
                                          PointRecord& F, double& radius, double& StartAngle, double& EndAngle);
bool CalcTangentCircleAtPointLeftInternal(const PointRecord& P, double& b, const PointRecord& C, double R,
                                          PointRecord& F, double& radius, double& StartAngle, double& EndAngle);
bool CalcTangentCircleAtPointRightExternal(const PointRecord& P, double& b, const PointRecord& C, double R,
                                           PointRecord& F, double& radius, double& StartAngle, double& EndAngle);
bool CalcTangentCircleAtPointRightInternal(const PointRecord& P, double& b, const PointRecord& C, double R,
                                           PointRecord& F, double& radius, double& StartAngle, double& EndAngle);

} // namespace tolve::Geometry
