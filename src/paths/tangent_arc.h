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
// On true, k is the middle circle's kind and (f, r) the fitted circle, or k
// is 3 and r the straight's bearing. On false the outputs mean nothing.
bool CalcTangentArc(const PointRecord& c1, double r1, int16_t k1, const PointRecord& c2, double r2, int16_t k2,
                    const PointRecord& c3, double r3, int16_t k3, PointRecord& f, double& r, int16_t& k);

} // namespace tolve
