/*
 * Builds the exit side of one leg. GenerateExitEdges hands the per-leg work to
 * CarriagewayEdges::GenerateSide, passing BuildExitEdges and GenerateExitLaneLines as callbacks.
 * The touch points that BuildExitEdges fills in tR and tL then reach the lane-line builder.
 */
#include "layout/exit_edges.h"

#include "geometry/layout_containers.h"
#include "layout/carriageway_edges.h"
#include "layout/exit_lane_lines.h"
#include "model/leg.h"

namespace tolve {

void BuildExitEdges(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                    PointRecord& tR, PointRecord& tL)
{
    CarriagewayEdges::SideEdgeData data;
    // The right (median) edge sits at the leg offset plus the exit offset, and the left (kerb)
    // edge one exit road width further. For example, offsets 2 and 1 with width 4 give 3 and 7.
    data.rightOffset = leg.LegOffset() + leg.ExitOffset();
    data.leftOffset = leg.LegOffset() + leg.ExitOffset() + leg.ExitRoadWidth();
    data.rightRadius = leg.ExitRightRadius();
    data.leftRadius = leg.ExitLeftRadius();
    const CarriagewayEdges::SideCurveTypes types =
        CarriagewayEdges::BuildEdges(CarriagewayEdges::Side::Exit, area, leg.LegBearing(), data,
                                     legEdges.ExitRightEdges(), legEdges.ExitLeftEdges(), tR, tL);
    // The curve types that BuildEdges answers are stored beside the edge lists they describe,
    // replacing the previous ones.
    legEdges.SetExitRightCurveType(types.right);
    legEdges.SetExitLeftCurveType(types.left);
}

void GenerateExitEdges(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout, int16_t i)
{
    CarriagewayEdges::GenerateSide(data, layout, i, &BuildExitEdges, &GenerateExitLaneLines);
}

} // namespace tolve
