#include "paths/vpath_generation.h"

#include <algorithm>
#include <vector>

#include "geometry/geometry_path_crossings.h"
#include "paths/arrival_segments.h"
#include "paths/circulating_segments.h"
#include "paths/departure_fitting.h"
#include "paths/segment_join_points.h"

namespace tolve {

namespace {

bool HasApproach(const LegClass& leg) { return leg.legType() == 1 || leg.legType() == 3; }
bool HasDeparture(const LegClass& leg) { return leg.legType() == 2 || leg.legType() == 3; }

std::unique_ptr<EdgeListClass> DepartSegments(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                              int16_t toLeg, int16_t pathType, int16_t& departType)
{
    switch (pathType) {
    case 1:
        return GenerateCALDepartSegments(data, layout, toLeg, departType);
    case 2:
        return GenerateSIILDepartSegments(data, layout, toLeg, departType);
    default:
        return GenerateSIOLDepartSegments(data, layout, toLeg, departType);
    }
}

// Copies entries 1 .. N + 1 of the curve index array into the path. Read
// from the upstream end, no entry names a position past the one after it,
// so that none names a position beyond the last arrival element after
// elements were dropped during the fit.
void CopyArrivalCurveIndex(std::vector<int16_t> curveIndex, VehiclePathClass& path)
{
    for (int k = static_cast<int>(curveIndex.size()) - 2; k >= 1; --k)
        curveIndex[k] = std::min(curveIndex[k], curveIndex[k + 1]);
    path.ResetArrivalCurveIndexList();
    for (std::size_t k = 1; k < curveIndex.size(); ++k) {
        path.AddArrivalCurveIndex();
        path.SetArrivalCurveIndex(static_cast<int16_t>(k), curveIndex[k]);
    }
}

} // namespace

std::unique_ptr<VehiclePathClass> GenerateVPath(const RoundaboutDataClass& data,
                                                const RoundaboutGeometryClass& layout, int16_t fromLeg,
                                                int16_t toLeg, int16_t pathType, UserPrompt* prompt)
{
    const int16_t n = data.NoOfLegs();
    if (fromLeg < 1 || fromLeg > n || toLeg < 1 || toLeg > n)
        return nullptr;
    if (!HasApproach(*data.Leg(fromLeg)) || !HasDeparture(*data.Leg(toLeg)))
        return nullptr;
    if (pathType < 1 || pathType > 3)
        return nullptr;
    // Without a circulating lane there is no reference circle to fit to;
    // without the legs' layout nothing can be fitted.
    if (data.CentreArea().NoOfCirculatingLanes() < 1)
        return nullptr;
    if (layout.LegEdges(fromLeg) == nullptr || layout.LegEdges(toLeg) == nullptr)
        return nullptr;

    VehiclePathClass path;
    int16_t arrivalType = 0;
    std::vector<int16_t> curveIndex(1, 0);
    const std::unique_ptr<EdgeListClass> arrival =
        GenerateArrivalSegments(data, layout, fromLeg, pathType, arrivalType, curveIndex);
    if (!arrival)
        return nullptr;
    arrival->CopyDataTo(path.ArrivalSegments());
    CopyArrivalCurveIndex(curveIndex, path);

    int16_t departType = 0;
    const std::unique_ptr<EdgeListClass> departure = DepartSegments(data, layout, toLeg, pathType, departType);
    if (!departure)
        return nullptr;
    departure->CopyDataTo(path.DepartSegments());

    path.SetFromLeg(fromLeg);
    path.SetToLeg(toLeg);
    path.SetArrivalSegmentType(arrivalType);
    path.SetDepartSegmentType(departType);

    if (!GenerateCirSegments(data, layout, path, pathType, prompt))
        return nullptr;
    // A path whose parts could not be joined up would be drawn and measured
    // from points never set: no path.
    if (!CalcSegmentJoinPoints(data, path))
        return nullptr;
    if (Geometry::IsVehiclePathSelfCrossing(path))
        return nullptr;

    auto result = std::make_unique<VehiclePathClass>();
    path.CopyDataTo(*result);
    return result;
}

} // namespace tolve
