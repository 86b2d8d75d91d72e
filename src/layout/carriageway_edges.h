#pragma once

#include <cstdint>

#include "geometry/point_record.h"

namespace tolve {

class ArcEdgeClass;
class EdgeListClass;

// Pieces shared by the entry and exit sides of a leg: the two carriageway
// edges and the lines appended after every element. The entry side is the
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

// Appends an arc with the common colour and line width and the given line type.
ArcEdgeClass& AddStyledArc(EdgeListClass& list, int16_t lineType);

// Appends the 50 m outward line from start.
void AddOutwardLine(EdgeListClass& list, const PointRecord& start, double beta, int16_t lineType);

// The tangent circle of a line at its position point P (bearing beta) that
// touches the circulating circle of radius rt about O, in the side's order:
// the external circle gives curve type 1, the internal one curve type 2,
// neither 0.
int16_t ChooseTangentCircle(Side side, const PointRecord& P, double beta, double rt, PointRecord& F, double& r,
                            double& startAngle, double& endAngle);

// The median-side edge of a carriageway whose base line lies offset to the
// right of O (along beta + Pi/2): a fillet of radius rR against the island
// circle (rc), cut at the outer circle (ro), or a straight. Builds into list
// (left empty when a needed crossing with the outer circle does not exist),
// sets tR as the lane lines need it and answers the leg-level curve type.
int16_t BuildRightEdge(Side side, double rc, double ro, double offset, double rR, double beta,
                       EdgeListClass& list, PointRecord& tR);

// The kerb-side edge: a fillet of radius rL against the outer circle itself,
// or a straight from the base point when there is no fillet. Answers the
// leg-level curve type.
int16_t BuildLeftEdge(Side side, double ro, double offset, double rL, double beta, EdgeListClass& list,
                      PointRecord& tL);

} // namespace CarriagewayEdges

} // namespace tolve
