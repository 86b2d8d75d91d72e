#pragma once

#include "geometry/point_record.h"

// Crossings of lines, rays, segments, circles and arcs, and the common
// tangents of two circles. Lines are a point and a bearing; an arc is a
// circle with StartAngle S and EndAngle E and covers the bearings swept
// clockwise from E to S. Every function answers true when it found at least
// one point; with one point found it is written to both outputs. After a
// false answer the outputs mean nothing. Produced points have Z = 0.
namespace tolve::Geometry {

// True when circle 1 lies wholly inside circle 2 without touching it.
bool IsCircleInsideCircle(const PointRecord& c1, double r1, const PointRecord& c2, double r2);

// X1 is the crossing met first travelling along b, X2 the second.
bool IntersectLineCircle(const PointRecord& P, double b, const PointRecord& C, double R,
                         PointRecord& X1, PointRecord& X2);

// X1 lies left of the directed line c1->c2, X2 right.
bool IntersectCircles(const PointRecord& c1, double r1, const PointRecord& c2, double r2,
                      PointRecord& X1, PointRecord& X2);

bool IntersectArcs(const PointRecord& c1, double r1, double S1, double E1,
                   const PointRecord& c2, double r2, double S2, double E2,
                   PointRecord& X1, PointRecord& X2);

bool IntersectLines(const PointRecord& P1, double b1, const PointRecord& P2, double b2, PointRecord& X);

// Segment P-Q against the ray from R with bearing b (b in [0, 2Pi]; it is
// not normalised). Directions are compared truncated to hundredths of a
// radian, 0 and 2Pi being the same.
bool IntersectSegmentRay(const PointRecord& P, const PointRecord& Q, const PointRecord& R, double b,
                         PointRecord& X);

bool IntersectSegments(const PointRecord& P, const PointRecord& Q, const PointRecord& R, const PointRecord& S,
                       PointRecord& X);

// S and E are normalised in place.
bool IntersectLineArc(const PointRecord& P, double b, const PointRecord& C, double R, double& S, double& E,
                      PointRecord& X1, PointRecord& X2);

// S and E are normalised in place.
bool IntersectSegmentArc(const PointRecord& P, const PointRecord& Q, const PointRecord& C, double R,
                         double& S, double& E, PointRecord& X1, PointRecord& X2);

// Direct tangent touching both circles on the right of c1->c2.
bool CalcOuterTangentRight(const PointRecord& c1, double r1, const PointRecord& c2, double r2,
                           PointRecord& T1, PointRecord& T2);

// Transverse tangent touching circle 1 on the right of c1->c2, circle 2 on the left.
bool CalcCrossTangentRight(const PointRecord& c1, double r1, const PointRecord& c2, double r2,
                           PointRecord& T1, PointRecord& T2);

// Transverse tangent touching circle 1 on the left of c1->c2, circle 2 on the right.
bool CalcCrossTangentLeft(const PointRecord& c1, double r1, const PointRecord& c2, double r2,
                          PointRecord& T1, PointRecord& T2);

} // namespace tolve::Geometry
