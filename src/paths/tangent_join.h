#pragma once

#include "geometry/edges.h"

namespace tolve {

// True when `first`, followed by `second` in the direction of travel, joins
// it smoothly at first's end.
bool IsTangentJoin(const ArcEdgeClass& first, const ArcEdgeClass& second);

} // namespace tolve
