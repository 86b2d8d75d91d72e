#pragma once

#include <cstdint>

namespace tolve {

class EdgeListClass;
class RoundaboutClass;

// Frame shared by the layout generators.
//
// O = (0, 0) is the centre of the roundabout and of the central island;
// Rc is the island radius, W the circulating width, n the number of
// circulating lanes and Ro = Rc + W the outer circle where every leg joins.
// For a leg, beta = DegToRad(LegBearing) is the direction of approaching
// traffic; lateral offsets run from O along beta + Pi/2. Right is the median
// side and Left the kerb side of a carriageway, named for its own traffic.
// Every list of a leg runs outward: ArcEdge(1) is the element at the outer
// circle and its StartPoint lies on it.
namespace LayoutStyle {
inline constexpr int16_t Color = 0;       // black
inline constexpr int16_t LineWidth = 1;
inline constexpr int16_t Solid = 0;       // kerbs, edge lines, island, kerb arcs
inline constexpr int16_t Dashed = 1;      // lane lines, lane circles, give-way arcs
inline constexpr int16_t DashDotDot = 4;  // entry centre lines
} // namespace LayoutStyle

// Appends a full circle about O of the given radius and line type to list.
void AddFullCircle(EdgeListClass& list, double radius, int16_t lineType);

// The central island: one solid full circle of radius Rc about O, stored in
// CentreAreaEdges.CentreIsland.
void GenerateCentreIslandEdges(RoundaboutClass& roundabout);

// The boundaries between circulating lanes of equal width W / n: n - 1
// dashed full circles about O, innermost first, stored in
// CentreAreaEdges.LaneMarkings. Fewer than two lanes give no circle.
void GenerateCirculatingLaneMarkings(RoundaboutClass& roundabout);

} // namespace tolve
