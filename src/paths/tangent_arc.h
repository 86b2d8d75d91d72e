#pragma once

#include <cstdint>

#include "geometry/point_record.h"

namespace tolve {

// The arc (or straight) tangent to three path elements, each given as a
// triple (C, R, k): for k = 1 or 2 the circle of centre C and radius R,
// travelled anticlockwise (1) or clockwise (2); for k = 3 the line through C
// with bearing R in the direction of travel. Traffic runs from element 3 past
// the middle circle (element 2) into element 1.
//
// The arc touches the middle circle from outside it (the middle circle lies
// inside the arc's circle) and turns the same way. Where exactly one outer
// element is a line, a straight parallel to it that touches the other
// element is tried first; where both are circles of different kinds, their
// common tangent is tried after a failed fit. A straight is taken only when
// it keeps the middle circle on the inside of the turn (touching it is
// enough).
//
// On true, k is the middle circle's kind and (f, r) the fitted circle, or k
// is 3, f a point of the straight and r its bearing in [0, 2*pi). False for
// kinds outside 1..3 (1..2 for the middle circle), and when neither an arc
// nor a straight fits; a solver answer with a radius of 0 or less or a
// non-finite value counts as no fit. On false the outputs mean nothing.
bool CalcTangentArc(const PointRecord& c1, double r1, int16_t k1, const PointRecord& c2, double r2, int16_t k2,
                    const PointRecord& c3, double r3, int16_t k3, PointRecord& f, double& r, int16_t& k);

} // namespace tolve
