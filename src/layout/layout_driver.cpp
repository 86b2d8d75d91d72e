#include "layout/layout_driver.h"

#include "geometry/constants.h"
#include "layout/approach_curves.h"
#include "layout/entry_edges.h"
#include "layout/exit_edges.h"
#include "layout/road_markings.h"
#include "roundabout/roundabout.h"

namespace tolve {

void RoundaboutClass::GenerateRoundaboutGeometry()
{
    geometry_ = std::make_shared<RoundaboutGeometryClass>();

    const int16_t noOfLegs = data_->NoOfLegs();
    for (int leg = 1; leg <= noOfLegs; ++leg) {
        const auto i = static_cast<int16_t>(leg);
        geometry_->AddLegEdges();
        const int16_t t = data_->Leg(i)->legType();
        if (t == 0)
            continue;
        if (t & 1) {
            GenerateEntEdges(*this, i);
            GenerateEntReverseCurves(*this, i);
        }
        if (t & 2)
            GenerateExitEdges(*this, i);
    }

    GenerateCentreIslandEdges(*this);
    GenerateCirculatingLaneMarkings(*this);
    GenerateCentreAreaRoadMarkings(*this);
}

void AddFullCircle(EdgeListClass& list, double radius, int16_t lineType)
{
    list.AddArcEdge();
    ArcEdgeClass& arc = *list.ArcEdge(list.NoOfArcs());
    arc.Centre().SetX(0);
    arc.Centre().SetY(0);
    arc.SetRadius(radius);
    arc.SetStartAngle(TwoPi);
    arc.SetEndAngle(0);
    arc.SetColor(LayoutStyle::Color);
    arc.SetLineType(lineType);
    arc.SetLineWidth(LayoutStyle::LineWidth);
}

void GenerateCentreIslandEdges(RoundaboutClass& roundabout)
{
    const double rc = roundabout.RoundaboutData().CentreArea().CentreIslandRadius();
    EdgeListClass island;
    AddFullCircle(island, rc, LayoutStyle::Solid);
    island.CopyDataTo(roundabout.RoundaboutGeometry().CentreAreaEdges().CentreIsland());
}

void GenerateCirculatingLaneMarkings(RoundaboutClass& roundabout)
{
    const CentreAreaClass& area = roundabout.RoundaboutData().CentreArea();
    const double rc = area.CentreIslandRadius();
    const double w = area.CirculatingRoadWidth();
    const int16_t n = area.NoOfCirculatingLanes();

    EdgeListClass markings;
    // No circle below two lanes, so n is never 0 in the division.
    for (int j = 2; j <= n; ++j) {
        const double radius = static_cast<double>(j - 1) * w / static_cast<double>(n) + rc;
        AddFullCircle(markings, radius, LayoutStyle::Dashed);
    }
    markings.CopyDataTo(roundabout.RoundaboutGeometry().CentreAreaEdges().LaneMarkings());
}

} // namespace tolve
