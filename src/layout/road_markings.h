#pragma once

namespace tolve {

class RoundaboutDataClass;
class RoundaboutGeometryClass;

// Fills CentreAreaEdges.RoadMarkings of layout with arcs of the outer circle (centre
// O, radius Rc + W): for each leg in leg order a dashed give-way arc across
// its entry, a solid arc across the splitter-island nose of a two-way leg,
// and a solid kerb arc back to the previous leg (RoundaboutDataClass::
// GetPrevLeg). Without legs the list holds the whole outer circle.
//
// A leg's points on the outer circle are the StartPoint of ArcEdge(1) of
// its edge lists in layout, so the leg edge lists must be generated first. A leg
// whose legType is not 1, 2 or 3 supplies no point, and neither does an
// empty edge list; an arc that would end at a missing point is left out.
void GenerateCentreAreaRoadMarkings(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout);

} // namespace tolve
