#pragma once

#include <cstdint>

#include "geometry/point_record.h"

// Circles tangent to three elements (circles and directed lines).
//
// Circle code, for a given circle (Ci, ri) and the new circle (F, R):
//   +1  the given circle lies outside the new one:  |F - Ci| = ri + R
//    0  the new circle lies inside the given one:   |F - Ci| = ri - R
//   -1  the given circle lies inside the new one:   |F - Ci| = R - ri
// Line code, for a directed line (P, b): +1 the centre lies on the right of
// the line (bearing b + Pi/2), -1 on the left. Any other code gives false.
//
// Orientation: with T1, T2, T3 the touch points on the first, second and
// third element, true accepts a circle only when T1, T2, T3 follow each other
// clockwise around F, false only when they follow each other anticlockwise.
// (Callers that keep the flag as an integer pass -1 as true, 0 as false.)
//
// Each solver tries its roots and candidate centres in a fixed order and
// returns the first circle that passes the 4-decimal tangency test and the
// orientation test. On true, F.X, F.Y (F.Z is left as it was) and R are the
// circle; on false they mean nothing. A degenerate figure that the
// elimination cannot handle (a zero or non-finite divisor on the way) gives
// false.
namespace tolve::Geometry {

// Roots of a*x^2 + b*x + c = 0, the one with +sqrt first. Returns the number
// of roots written: 0, 1 (x1 only; x2 untouched) or 2.
// Raises RunTimeError(ErrDivisionByZero) when a = b = 0.
int16_t SolveQuadratic(double a, double b, double c, double& x1, double& x2);

// A negative root of the radius is accepted as it comes (code 0 can give one).
// Centres 1 and 2 with exactly equal X give false.
bool CalcCircleTangentTo3Circles(const PointRecord& C1, double r1, const PointRecord& C2, double r2,
                                 const PointRecord& C3, double r3, int16_t code1, int16_t code2, int16_t code3,
                                 bool orientation, PointRecord& F, double& R);

// code1, code2: circle codes; code3: line code. The radius is the absolute
// value of the root found.
bool CalcCircleTangentTo2CirclesAndLine(const PointRecord& C1, double r1, const PointRecord& C2, double r2,
                                        const PointRecord& P, double b, int16_t code1, int16_t code2,
                                        int16_t code3, bool orientation, PointRecord& F, double& R);

// code1: circle code; code2, code3: line codes of (P1, b1) and (P2, b2).
bool CalcCircleTangentToCircleAnd2Lines(const PointRecord& C, double r, const PointRecord& P1, double b1,
                                        const PointRecord& P2, double b2, int16_t code1, int16_t code2,
                                        int16_t code3, bool orientation, PointRecord& F, double& R);

} // namespace tolve::Geometry
