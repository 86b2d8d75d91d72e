#pragma once

#include <cstdint>

#include "geometry/point_record.h"

namespace tolve {

class CentreAreaClass;
class EdgeListClass;
class LegClass;
class LegEdgeListClass;
class RoundaboutDataClass;
class RoundaboutGeometryClass;

// Pieces shared by the entry and exit sides of a leg: the two carriageway
// edges, and the elements, tangent-circle choice and outward lines that the
// edges and the lane lines are built from. The entry side is the
// mirror image of the exit side: its fillets lie on the other side of the
// base line, so it picks the other crossing with the outer circle and keeps
// the other fillet angle. Entry elements carry their curve type and the
// angles of approaching traffic; exit elements keep CurveType 0 and the
// angles of departing traffic.
namespace CarriagewayEdges {

enum class Side { Entry, Exit };

// How far outside the outer circle a touch or position point may lie and
// still make its element a straight.
inline constexpr double StraightTolerance = 0.0005;
// Length of the outward line that continues every element.
inline constexpr double OutwardLength = 50;

// Distance of p from the roundabout centre O.
double DistanceFromCentre(const PointRecord& p);

// Appends a straight element from start to end (radius StraightRadius); its
// angles hold the direction of the side's traffic: beta with CurveType 3 on
// the entry side, beta + Pi on the exit side.
void AddStraight(Side side, EdgeListClass& list, int16_t lineType, const PointRecord& start,
                 const PointRecord& end, double beta);

// Appends a curve about F of radius r from K (on the outer circle) to T; the
// entry side stores curveType in it, the exit side leaves CurveType 0.
void AddCurve(Side side, EdgeListClass& list, int16_t lineType, int16_t curveType, const PointRecord& F, double r,
              const PointRecord& K, const PointRecord& T, double startAngle, double endAngle);

// Appends the 50 m outward line from start.
void AddOutwardLine(EdgeListClass& list, const PointRecord& start, double beta, int16_t lineType);

// The circulating lane count that lane positions and target radii divide by:
// a count below 1 (only possible from a project file) reads as one lane.
double CirculatingLanes(int16_t n);

// The tangent circle of a line at its position point P (bearing beta) that
// touches the circulating circle of radius rt about O, in the side's order:
// the external circle gives curve type 1, the internal one curve type 2,
// neither 0.
int16_t ChooseTangentCircle(Side side, const PointRecord& P, double beta, double rt, PointRecord& F, double& r,
                            double& startAngle, double& endAngle);

// What one side of a leg reads for its two edges: the offsets of the right
// and left base lines from O (to the right of approaching traffic) and the
// radii of the right and left fillets.
struct SideEdgeData {
    double rightOffset = 0;
    double leftOffset = 0;
    double rightRadius = 0;
    double leftRadius = 0;
};

// The leg-level curve types of the two edges.
struct SideCurveTypes {
    int16_t right = 1;
    int16_t left = 1;
};

// The two edges of one side into rightEdges and leftEdges (each replaced):
// the median-side edge is a fillet against the island circle, cut at the
// outer circle, or a straight, and stays empty when a needed crossing with
// the outer circle does not exist; the kerb-side edge is a fillet against
// the outer circle itself, or a straight from its base point. tR and tL
// receive the touch points the lane lines are laid out between.
SideCurveTypes BuildEdges(Side side, const CentreAreaClass& area, double legBearing, const SideEdgeData& data,
                          EdgeListClass& rightEdges, EdgeListClass& leftEdges, PointRecord& tR, PointRecord& tL);

using SideEdgesBuilder = void (*)(const CentreAreaClass&, const LegClass&, LegEdgeListClass&, PointRecord&,
                                  PointRecord&);
using SideLinesBuilder = void (*)(const CentreAreaClass&, const LegClass&, LegEdgeListClass&, const PointRecord&,
                                  const PointRecord&);

// One side of leg i of data into its container in layout: buildEdges, then
// buildLines between the touch points the edges leave. A leg or leg edge
// list that does not exist raises a subscript error.
void GenerateSide(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout, int16_t i,
                  SideEdgesBuilder buildEdges, SideLinesBuilder buildLines);

} // namespace CarriagewayEdges

} // namespace tolve
