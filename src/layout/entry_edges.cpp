#include "layout/entry_edges.h"

#include "geometry/edge_list.h"
#include "geometry/layout_containers.h"
#include "geometry/run_time_error.h"
#include "geometry/tolve_utility.h"
#include "layout/carriageway_edges.h"
#include "layout/entry_lane_lines.h"
#include "layout/roundabout.h"
#include "model/centre_area.h"
#include "model/leg.h"

namespace tolve {

void BuildEntEdges(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                   PointRecord& tR, PointRecord& tL)
{
    const double rc = area.CentreIslandRadius();
    const double ro = rc + area.CirculatingRoadWidth();
    const double beta = TOLVE_Utility::DegToRad(leg.LegBearing());
    const auto side = CarriagewayEdges::Side::Entry;

    // The base lines' offsets from O, to the right of approaching traffic.
    const double rightOffset = leg.LegOffset() - leg.EntOffset();
    const double leftOffset = leg.LegOffset() - leg.EntOffset() - leg.EntRoadWidth();

    EdgeListClass right;
    legEdges.SetEntRightCurveType(
        CarriagewayEdges::BuildRightEdge(side, rc, ro, rightOffset, leg.EntRightRadius(), beta, right, tR));
    right.CopyDataTo(legEdges.EntRightEdges());

    EdgeListClass left;
    legEdges.SetEntLeftCurveType(
        CarriagewayEdges::BuildLeftEdge(side, ro, leftOffset, leg.EntLeftRadius(), beta, left, tL));
    left.CopyDataTo(legEdges.EntLeftEdges());
}

void GenerateEntEdges(RoundaboutClass& roundabout, int16_t i)
{
    const LegClass* leg = roundabout.RoundaboutData().Leg(i);
    LegEdgeListClass* legEdges = roundabout.RoundaboutGeometry().LegEdges(i);
    if (leg == nullptr || legEdges == nullptr)
        throw RunTimeError(ErrSubscriptOutOfRange, "Subscript out of range");
    const CentreAreaClass& area = roundabout.RoundaboutData().CentreArea();
    PointRecord tR;
    PointRecord tL;
    BuildEntEdges(area, *leg, *legEdges, tR, tL);
    GenerateEntLaneLines(area, *leg, *legEdges, tR, tL);
}

} // namespace tolve
