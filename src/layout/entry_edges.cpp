/*
 * Adapts one leg's entry data to the shared carriageway-edge builder. BuildEntEdges converts the
 * leg's entry offsets and radii into side data and stores the two resulting curve types, and
 * GenerateEntEdges pairs it with the entry lane-line builder.
 */
#include "layout/entry_edges.h"

#include "geometry/layout_containers.h"
#include "layout/carriageway_edges.h"
#include "layout/entry_lane_lines.h"
#include "model/leg.h"

namespace tolve {

void BuildEntEdges(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                   PointRecord& tR, PointRecord& tL)
{
    CarriagewayEdges::SideEdgeData data;
    data.rightOffset = leg.LegOffset() - leg.EntOffset();
    // Both offsets are measured from O. For example, LegOffset 0, EntOffset 1 and EntRoadWidth 7
    // give a right offset of -1 and a left offset of -8, so the left base line lies EntRoadWidth
    // further along the same perpendicular.
    data.leftOffset = leg.LegOffset() - leg.EntOffset() - leg.EntRoadWidth();
    data.rightRadius = leg.EntRightRadius();
    data.leftRadius = leg.EntLeftRadius();
    const CarriagewayEdges::SideCurveTypes types =
        CarriagewayEdges::BuildEdges(CarriagewayEdges::Side::Entry, area, leg.LegBearing(), data,
                                     legEdges.EntRightEdges(), legEdges.EntLeftEdges(), tR, tL);
    legEdges.SetEntRightCurveType(types.right);
    legEdges.SetEntLeftCurveType(types.left);
}

void GenerateEntEdges(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout, int16_t i)
{
    CarriagewayEdges::GenerateSide(data, layout, i, &BuildEntEdges, &GenerateEntLaneLines);
}

} // namespace tolve
