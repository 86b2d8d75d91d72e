#include "layout/leg_intersection_points.h"

#include "roundabout/roundabout.h"

namespace tolve {

namespace {

void CopyStartPoint(const EdgeListClass& list, PointClass& dest)
{
    const PointClass& start = list.ArcEdge(1)->StartPoint();
    dest.SetX(start.X());
    dest.SetY(start.Y());
}

} // namespace

void StoreLegIntersectPoints(const RoundaboutClass& generated, RoundaboutDataClass& target)
{
    const RoundaboutDataClass& data = generated.RoundaboutData();
    const int16_t noOfLegs = data.NoOfLegs();
    for (int leg = 1; leg <= noOfLegs; ++leg) {
        const auto i = static_cast<int16_t>(leg);
        const LegEdgeListClass* g = generated.RoundaboutGeometry().LegEdges(i);
        LegClass* dest = target.Leg(i);
        if (g == nullptr || dest == nullptr)
            continue;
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

void RoundaboutClass::CalcLegIntersectPoints()
{
    RoundaboutClass scratch;
    // The scratch layout runs the same generators, so it reports through
    // the same prompt as the live one.
    scratch.SetPrompt(prompt_);
    data_->CopyDataTo(scratch.RoundaboutData());
    scratch.GenerateRoundaboutGeometry();
    StoreLegIntersectPoints(scratch, *data_);
}

} // namespace tolve
