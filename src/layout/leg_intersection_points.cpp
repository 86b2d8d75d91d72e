/*
 * Records in each leg of a roundabout where its edges meet the outer circle.
 * CalcLegIntersectPoints generates a silent scratch layout from a copy of the data.
 * StoreLegIntersectPoints then copies the start point of each edge list's first arc into the
 * matching leg of the original. Generating from the copy means an error leaves the original legs
 * unwritten.
 */
#include "layout/leg_intersection_points.h"

#include "geometry/layout_containers.h"
#include "layout/layout_driver.h"
#include "model/leg.h"
#include "model/roundabout_data.h"

namespace tolve {

namespace {

void CopyStartPoint(const EdgeListClass& list, PointClass& dest)
{
    // The pointer is dereferenced without a check, so callers pass only lists whose arc count they
    // have checked to be above 0.
    const PointClass& start = list.ArcEdge(1)->StartPoint();
    dest.SetX(start.X());
    dest.SetY(start.Y());
}

} // namespace

void StoreLegIntersectPoints(const RoundaboutDataClass& data, const RoundaboutGeometryClass& generated,
                             RoundaboutDataClass& target)
{
    const int16_t noOfLegs = data.NoOfLegs();
    for (int leg = 1; leg <= noOfLegs; ++leg) {
        const auto i = static_cast<int16_t>(leg);
        const LegEdgeListClass* g = generated.LegEdges(i);
        LegClass* dest = target.Leg(i);
        // A leg missing from the layout or from the target is skipped and keeps its old points.
        if (g == nullptr || dest == nullptr)
            continue;
        // Each flag needs both lists of a side to hold an arc, so the two points of a side are
        // always written together or not at all.
        const bool entry = g->EntLeftEdges().NoOfArcs() > 0 && g->EntRightEdges().NoOfArcs() > 0;
        const bool exit = g->ExitLeftEdges().NoOfArcs() > 0 && g->ExitRightEdges().NoOfArcs() > 0;
        switch (data.Leg(i)->legType()) {
        case 1:
            if (entry) {
                CopyStartPoint(g->EntLeftEdges(), dest->EntLeftIntPoint());
                CopyStartPoint(g->EntRightEdges(), dest->EntRightIntPoint());
            }
            break;
        case 2:
            if (exit) {
                CopyStartPoint(g->ExitLeftEdges(), dest->ExitLeftIntPoint());
                CopyStartPoint(g->ExitRightEdges(), dest->ExitRightIntPoint());
            }
            break;
        case 3:
            if (entry && exit) {
                CopyStartPoint(g->EntLeftEdges(), dest->EntLeftIntPoint());
                CopyStartPoint(g->ExitLeftEdges(), dest->ExitLeftIntPoint());
                CopyStartPoint(g->EntRightEdges(), dest->EntRightIntPoint());
                CopyStartPoint(g->ExitRightEdges(), dest->ExitRightIntPoint());
            }
            break;
        default:
            break;
        }
    }
}

void CalcLegIntersectPoints(RoundaboutDataClass& data)
{
    RoundaboutDataClass copy;
    // The layout is generated from the copy, and data is written only after generation succeeds.
    data.CopyDataTo(copy);
    // A scratch layout: nothing of it is shown, so it never prompts.
    RoundaboutGeometryClass scratch;
    GenerateRoundaboutLayout(copy, scratch, nullptr);
    StoreLegIntersectPoints(copy, scratch, data);
}

} // namespace tolve
