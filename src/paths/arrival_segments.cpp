#include "paths/arrival_segments.h"

namespace tolve {

std::unique_ptr<EdgeListClass> GenerateArrivalSegments(const RoundaboutDataClass& data,
                                                       const RoundaboutGeometryClass& /*layout*/, int16_t fromLeg,
                                                       int16_t /*pathType*/, int16_t& /*segmentType*/,
                                                       std::vector<int16_t>& curveIndex)
{
    const LegClass* leg = data.Leg(fromLeg);
    const int16_t n = leg != nullptr ? leg->NoOfEntReverseCurves() : int16_t{0};
    curveIndex.assign(static_cast<size_t>(n) + 2, 0);
    return nullptr;
}

} // namespace tolve
