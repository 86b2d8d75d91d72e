/*
 * Out-of-line members of the layout containers. The three CopyDataTo methods pass themselves and
 * dest to CopyDataByValue. The entry and exit lane-line members go through the list_fields helpers
 * on a OneBasedList of LaneMarking, so a lane line's curve type and its edges always share one
 * 1-based index.
 */
#include "geometry/layout_containers.h"

#include "geometry/copy_data.h"
#include "geometry/list_fields.h"

namespace tolve {

void CentreAreaEdgeListClass::CopyDataTo(CentreAreaEdgeListClass& dest) const
{
    CopyDataByValue(*this, dest);
}

int16_t LegEdgeListClass::EntLaneMarkingCurveType(int16_t k) const
{
    return ItemField(entLaneMarkings_, k, &LaneMarking::curveType);
}

void LegEdgeListClass::SetEntLaneMarkingCurveType(int16_t k, int16_t v)
{
    SetItemField(entLaneMarkings_, k, &LaneMarking::curveType, v);
}

// The pointer is to the edge list inside the list's own element, which keeps its address while it
// stays in the list. Deleting that lane line or assigning to the container ends its life.
EdgeListClass* LegEdgeListClass::EntLaneMarkings(int16_t k)
{
    return ItemFieldPointer(entLaneMarkings_, k, &LaneMarking::edges);
}

const EdgeListClass* LegEdgeListClass::EntLaneMarkings(int16_t k) const
{
    return ItemFieldPointer(entLaneMarkings_, k, &LaneMarking::edges);
}

int16_t LegEdgeListClass::ExitLaneMarkingCurveType(int16_t k) const
{
    return ItemField(exitLaneMarkings_, k, &LaneMarking::curveType);
}

void LegEdgeListClass::SetExitLaneMarkingCurveType(int16_t k, int16_t v)
{
    SetItemField(exitLaneMarkings_, k, &LaneMarking::curveType, v);
}

EdgeListClass* LegEdgeListClass::ExitLaneMarkings(int16_t k)
{
    return ItemFieldPointer(exitLaneMarkings_, k, &LaneMarking::edges);
}

const EdgeListClass* LegEdgeListClass::ExitLaneMarkings(int16_t k) const
{
    return ItemFieldPointer(exitLaneMarkings_, k, &LaneMarking::edges);
}

void LegEdgeListClass::CopyDataTo(LegEdgeListClass& dest) const
{
    CopyDataByValue(*this, dest);
}

void RoundaboutGeometryClass::CopyDataTo(RoundaboutGeometryClass& dest) const
{
    CopyDataByValue(*this, dest);
}

} // namespace tolve
