#include "geometry/layout_containers.h"

#include "geometry/copy_data.h"

namespace tolve {

void CentreAreaEdgeListClass::CopyDataTo(CentreAreaEdgeListClass& dest) const
{
    CopyDataByValue(*this, dest);
}

int16_t LegEdgeListClass::EntLaneMarkingCurveType(int16_t k) const
{
    const LaneMarking* m = entLaneMarkings_.Item(k);
    return m ? m->curveType : 0;
}

void LegEdgeListClass::SetEntLaneMarkingCurveType(int16_t k, int16_t v)
{
    if (LaneMarking* m = entLaneMarkings_.Item(k))
        m->curveType = v;
}

EdgeListClass* LegEdgeListClass::EntLaneMarkings(int16_t k)
{
    LaneMarking* m = entLaneMarkings_.Item(k);
    return m ? &m->edges : nullptr;
}

const EdgeListClass* LegEdgeListClass::EntLaneMarkings(int16_t k) const
{
    const LaneMarking* m = entLaneMarkings_.Item(k);
    return m ? &m->edges : nullptr;
}

int16_t LegEdgeListClass::ExitLaneMarkingCurveType(int16_t k) const
{
    const LaneMarking* m = exitLaneMarkings_.Item(k);
    return m ? m->curveType : 0;
}

void LegEdgeListClass::SetExitLaneMarkingCurveType(int16_t k, int16_t v)
{
    if (LaneMarking* m = exitLaneMarkings_.Item(k))
        m->curveType = v;
}

EdgeListClass* LegEdgeListClass::ExitLaneMarkings(int16_t k)
{
    LaneMarking* m = exitLaneMarkings_.Item(k);
    return m ? &m->edges : nullptr;
}

const EdgeListClass* LegEdgeListClass::ExitLaneMarkings(int16_t k) const
{
    const LaneMarking* m = exitLaneMarkings_.Item(k);
    return m ? &m->edges : nullptr;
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
