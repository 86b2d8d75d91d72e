#include "layout/exit_edges.h"

#include "geometry/edge_list.h"
#include "geometry/layout_containers.h"
#include "geometry/run_time_error.h"
#include "geometry/tolve_utility.h"
#include "layout/carriageway_edges.h"
#include "layout/exit_lane_lines.h"
#include "layout/roundabout.h"
#include "model/centre_area.h"
#include "model/leg.h"

namespace tolve {

void BuildExitEdges(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                    PointRecord& tR, PointRecord& tL)
{
    const double rc = area.CentreIslandRadius();
    const double ro = rc + area.CirculatingRoadWidth();
    const double beta = TOLVE_Utility::DegToRad(leg.LegBearing());
    const auto side = CarriagewayEdges::Side::Exit;

    // The base lines' offsets from O, to the right of approaching traffic.
    const double rightOffset = leg.LegOffset() + leg.ExitOffset();
    const double leftOffset = leg.LegOffset() + leg.ExitOffset() + leg.ExitRoadWidth();

    EdgeListClass right;
    legEdges.SetExitRightCurveType(
        CarriagewayEdges::BuildRightEdge(side, rc, ro, rightOffset, leg.ExitRightRadius(), beta, right, tR));
    right.CopyDataTo(legEdges.ExitRightEdges());

    EdgeListClass left;
    legEdges.SetExitLeftCurveType(
        CarriagewayEdges::BuildLeftEdge(side, ro, leftOffset, leg.ExitLeftRadius(), beta, left, tL));
    left.CopyDataTo(legEdges.ExitLeftEdges());
}

void GenerateExitEdges(RoundaboutClass& roundabout, int16_t i)
{
    const LegClass* leg = roundabout.RoundaboutData().Leg(i);
    LegEdgeListClass* legEdges = roundabout.RoundaboutGeometry().LegEdges(i);
    if (leg == nullptr || legEdges == nullptr)
        throw RunTimeError(ErrSubscriptOutOfRange, "Subscript out of range");
    const CentreAreaClass& area = roundabout.RoundaboutData().CentreArea();
    PointRecord tR;
    PointRecord tL;
    BuildExitEdges(area, *leg, *legEdges, tR, tL);
    GenerateExitLaneLines(area, *leg, *legEdges, tR, tL);
}

} // namespace tolve
