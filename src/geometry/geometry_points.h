#pragma once

#include "geometry/point_record.h"

namespace tolve {

namespace Geometry {

// Brings the angle into [0, 2Pi] (2Pi itself is kept) by repeated
// subtraction / addition of 2Pi, writing into the caller's variable.
// Raises RunTimeError(ErrOverflow) for a non-finite angle.
double NormaliseAngle(double& angle);

// The point at distance d and bearing b from P; Z is 0.
PointRecord GetPointAtBearing(const PointRecord& P, double d, double b);

// Distance and bearing (in [0, 2Pi]) from P to Q. A zero vector has bearing Pi/2.
void CalcDistAndBearing(const PointRecord& P, const PointRecord& Q, double& dist, double& bearing);

// Clockwise angle at V from the ray V->A to the ray V->C, in [0, 2Pi).
double CalcAngleAtVertex(const PointRecord& A, const PointRecord& V, const PointRecord& C);

// +1 when R lies right of P->Q (clockwise turn), -1 left, 0 collinear.
int CalcOrientation(const PointRecord& P, const PointRecord& Q, const PointRecord& R);

// Plane operations: read X and Y only.
double CalcDistance2D(const PointRecord& P, const PointRecord& Q);
double CalcBearing2D(const PointRecord& P, const PointRecord& Q);
// Note the order of the outputs: bearing first, then distance.
void CalcDistAndBearing2D(const PointRecord& P, const PointRecord& Q, double& bearing, double& dist);

// The segment P->Q moved sideways by d to its right (negative d: left).
// Writes X and Y of P2 and Q2 only.
void OffsetSegment(const PointRecord& P, const PointRecord& Q, double d, PointRecord& P2, PointRecord& Q2);

} // namespace Geometry

namespace MainModule {

// dst.X, dst.Y = src moved by d along bearing b; dst.Z is left as it was.
void GetPointAtBearing2D(const PointRecord& src, double d, double b, PointRecord& dst);

} // namespace MainModule

namespace FileManager {

// Side of Q relative to the directed line through P with bearing b:
// +1 right (the side of b + Pi/2), -1 left, 0 within 0.00001 m of the line.
// b is written back brought into [0, 2Pi].
int GetSideOfLine(const PointRecord& P, double& b, const PointRecord& Q);

} // namespace FileManager

} // namespace tolve
