#pragma once

#include "geometry/edges.h"

namespace tolve {

// True when `first`, followed by `second` in the direction of travel, joins
// it smoothly at first's end.
//
// A straight (CurveType 3) and an arc (CurveType 1 or 2) join when the
// straight's bearing and the arc's heading at the join agree to 4 decimals;
// 0 and 2*pi are one direction. Two straights, or a straight and an arc of
// any other CurveType, never join. Two arcs join when they have the same
// CurveType and the same ArcDirection, or different CurveTypes and different
// ArcDirections; their points and radii are not compared.
bool IsTangentJoin(const ArcEdgeClass& first, const ArcEdgeClass& second);

} // namespace tolve
