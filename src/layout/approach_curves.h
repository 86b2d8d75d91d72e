#pragma once

#include <cstdint>

namespace tolve {

class RoundaboutDataClass;
class RoundaboutGeometryClass;
class EdgeListClass;
class LegClass;
class LegEdgeListClass;
class UserPrompt;

// Extends the entry side of leg i upstream by the leg's approach reverse and
// compound curves: every entry list keeps its entry element and receives one
// element per curve (an edge stops after its first straight), then a final
// 100 m straight. A leg without approach curves is left as it is. Messages
// go to prompt (nullptr: silent), each at most once per call.
// A leg of data or leg edge list of layout that does not exist raises a
// subscript error.
void GenerateEntReverseCurves(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout, int16_t i,
                              UserPrompt* prompt);

// The same on one leg's description and edge lists. An entry list that is
// empty stays empty. Each message reaches prompt at most once per call.
void GenerateEntReverseCurves(const LegClass& leg, LegEdgeListClass& legEdges, UserPrompt* prompt);

// Elements whose end points lie closer together than this have no length
// and give no direction of their own.
inline constexpr double ZeroPieceLength = 1e-6;

// Appends to list a 100 m straight that continues its last arc upstream: at
// StartAngle + Pi/2 for running type 1, EndAngle - Pi/2 for 2, and along the
// last arc's StartPoint -> EndPoint for 3. When the last arc has no length
// the straight continues the heading at the upstream end of the nearest arc
// before it that has one (read by that arc's own CurveType), and runs at
// legBearing + Pi (upstream along the leg; legBearing in radians) when there
// is none. Does nothing for an empty list.
void AppendApproachFinalStraight(EdgeListClass& list, int16_t runningType, int16_t lineType, double legBearing);

} // namespace tolve
