#pragma once

#include <cstdint>

namespace tolve {

class EdgeListClass;
class RoundaboutDataClass;
class RoundaboutGeometryClass;
class UserPrompt;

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

// Generates the whole layout of data into layout, which is reset first:
// for each leg in leg order its container (empty for a leg of type 0), the
// entry side with its approach curves and the exit side, then the central
// island, the circulating lane circles and the road markings on the outer
// circle. The legs are ordered around the roundabout by the intersection
// points last stored in data (CalcLegIntersectPoints). Messages go to
// prompt (nullptr: silent); one generation shows each message at most
// once. Errors reach the caller and leave the layout partly built.
void GenerateRoundaboutLayout(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout, UserPrompt* prompt);

// Stores in every leg of data the points where its edges meet the outer
// circle, taken from a silent scratch layout of a copy of data (see
// StoreLegIntersectPoints). An error of the scratch layout reaches the
// caller before any point is written.
void CalcLegIntersectPoints(RoundaboutDataClass& data);

// Appends a full circle about O of the given radius and line type to list.
void AddFullCircle(EdgeListClass& list, double radius, int16_t lineType);

// The central island: one solid full circle of radius Rc about O, stored in
// CentreAreaEdges.CentreIsland.
void GenerateCentreIslandEdges(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout);

// The boundaries between circulating lanes of equal width W / n: n - 1
// dashed full circles about O, innermost first, stored in
// CentreAreaEdges.LaneMarkings. Fewer than two lanes give no circle.
void GenerateCirculatingLaneMarkings(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout);

} // namespace tolve
