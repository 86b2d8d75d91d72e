/*
 * Drives the whole layout generation. GenerateRoundaboutLayout resets the geometry and builds each
 * leg's container and edges, selected by the bits of legType. It then builds the central island,
 * the circulating lane circles and the outer-circle road markings. The road markings read the
 * legs' edge lists, so they come after all legs. AddFullCircle is the shared helper for the
 * circles about O.
 */
#include "layout/layout_driver.h"

#include "geometry/constants.h"
#include "geometry/layout_containers.h"
#include "layout/approach_curves.h"
#include "layout/entry_edges.h"
#include "layout/exit_edges.h"
#include "layout/once_only_prompt.h"
#include "layout/road_markings.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "model/roundabout_data.h"

namespace tolve {

void GenerateRoundaboutLayout(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout, UserPrompt* prompt)
{
    layout.Initialize();
    OnceOnlyPrompt once(prompt);
    // One OnceOnlyPrompt serves all legs, so a repeated message is shown once per generation. A
    // null prompt stays null and the callees stay silent.
    UserPrompt* messages = prompt != nullptr ? &once : nullptr;

    const int16_t noOfLegs = data.NoOfLegs();
    for (int leg = 1; leg <= noOfLegs; ++leg) {
        const auto i = static_cast<int16_t>(leg);
        // A container is added for every leg, type 0 included, so LegEdges(i) always matches
        // Leg(i).
        layout.AddLegEdges();
        const int16_t t = data.Leg(i)->legType();
        if (t == 0)
            continue;
        // Bit 1 of legType selects the entry side and bit 2 the exit side; type 3 builds both.
        if (t & 1) {
            GenerateEntEdges(data, layout, i);
            GenerateEntReverseCurves(data, layout, i, messages);
        }
        if (t & 2)
            GenerateExitEdges(data, layout, i);
    }

    // These run after the leg loop because GenerateCentreAreaRoadMarkings takes its points from
    // the leg edge lists.
    GenerateCentreIslandEdges(data, layout);
    GenerateCirculatingLaneMarkings(data, layout);
    GenerateCentreAreaRoadMarkings(data, layout);
}

void AddFullCircle(EdgeListClass& list, double radius, int16_t lineType)
{
    list.AddArcEdge();
    ArcEdgeClass& arc = *list.ArcEdge(list.NoOfArcs());
    arc.Centre().SetX(0);
    arc.Centre().SetY(0);
    arc.SetRadius(radius);
    // Start angle TwoPi and end angle 0 make the arc span the whole circle.
    arc.SetStartAngle(TwoPi);
    arc.SetEndAngle(0);
    arc.SetColor(LayoutStyle::Color);
    arc.SetLineType(lineType);
    arc.SetLineWidth(LayoutStyle::LineWidth);
}

void GenerateCentreIslandEdges(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout)
{
    const double rc = data.CentreArea().CentreIslandRadius();
    EdgeListClass island;
    AddFullCircle(island, rc, LayoutStyle::Solid);
    island.CopyDataTo(layout.CentreAreaEdges().CentreIsland());
}

void GenerateCirculatingLaneMarkings(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout)
{
    const CentreAreaClass& area = data.CentreArea();
    const double rc = area.CentreIslandRadius();
    const double w = area.CirculatingRoadWidth();
    const int16_t n = area.NoOfCirculatingLanes();

    EdgeListClass markings;
    // No circle below two lanes, so n is never 0 in the division.
    for (int j = 2; j <= n; ++j) {
        // For example, rc 20, w 8 and n 2 give one circle at radius 24.
        const double radius = static_cast<double>(j - 1) * w / static_cast<double>(n) + rc;
        AddFullCircle(markings, radius, LayoutStyle::Dashed);
    }
    markings.CopyDataTo(layout.CentreAreaEdges().LaneMarkings());
}

} // namespace tolve
